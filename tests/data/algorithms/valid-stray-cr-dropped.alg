KPXAlg
1
2
1
_
_
1R1
1N0
