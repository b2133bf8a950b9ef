KPXAlg
1
2
11
_
_
1R1
1N0
