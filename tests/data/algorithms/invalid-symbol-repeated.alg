KPXAlg
1
2
1
1
_
1R1
1N0
