KPXAlg
1
2
1
_
_
1R1
1N0

