KPXAlg
2
3
1
+
_
_
1R1
1R1
_L2
_N0


