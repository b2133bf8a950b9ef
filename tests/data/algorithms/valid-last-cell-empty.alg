KPXAlg
1
2
1
_
_
1N0

