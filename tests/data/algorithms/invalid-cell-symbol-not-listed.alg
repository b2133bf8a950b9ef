KPXAlg
1
2
1
_
_
aR1
1N0
