KPXAlg
1
2
1
_
_
1R2
1N0
