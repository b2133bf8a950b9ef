KPXAlg
1
2
1
_
_
1R
1N0
