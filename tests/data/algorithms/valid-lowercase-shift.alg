KPXAlg
1
2
1
_
_
1r1
1N0
