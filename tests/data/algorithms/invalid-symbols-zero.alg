KPXAlg
1
0
1
_
_
1R1
1N0
