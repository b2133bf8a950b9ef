KPXAlg
