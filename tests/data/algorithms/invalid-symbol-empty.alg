KPXAlg
1
2

_
_
1R1
1N0
