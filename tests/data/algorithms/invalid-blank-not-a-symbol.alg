KPXAlg
1
2
1
_
0
1R1
1N0
