KPXAlg
2
2
1
_
_
1R2
1N0
1R1

