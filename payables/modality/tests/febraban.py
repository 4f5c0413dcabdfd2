#!/usr/bin/env python3
"""Check digits of boleto and collection barcodes by FEBRABAN's published rules, written apart
from the C++ code: the expected codes of CodigoBarrasTest.cpp come from here. Run it to print them."""
def m10(s):
    tot=0; w=2
    for c in reversed(s):
        p=int(c)*w; tot+= p//10+p%10; w=1 if w==2 else 2
    r=tot%10; return 0 if r==0 else 10-r
def m11geral(s):  # boleto general digit
    tot=0; w=2
    for c in reversed(s):
        tot+=int(c)*w; w=2 if w==9 else w+1
    r=tot%11; return 1 if r in (0,1,10) else 11-r
def m11arr(s):
    tot=0; w=2
    for c in reversed(s):
        tot+=int(c)*w; w=2 if w==9 else w+1
    r=tot%11
    if tot<1: return 0
    return 0 if r<=1 else 11-r
def boleto(banco,moeda,fator,valor,livre):
    sem=banco+moeda+fator+valor+livre
    dv=m11geral(sem)
    cod=banco+moeda+str(dv)+fator+valor+livre
    c1=banco+moeda+livre[0:5]; c2=livre[5:15]; c3=livre[15:25]
    linha=c1+str(m10(c1))+c2+str(m10(c2))+c3+str(m10(c3))+str(dv)+fator+valor
    return cod,dv,linha,(m10(c1),m10(c2),m10(c3))
print(boleto('341','9','1000','0000015075','1570000012345678901234567'))
print(boleto('237','9','9999','0000100000','1234567890123456789012345'))
def arr(pref3,valor11,livre):  # pref3 = '8'+segment+valuetype ; position 4 = dv
    sem=pref3+valor11+livre
    mod=10 if pref3[2] in '67' else 11
    dv=m10(sem) if mod==10 else m11arr(sem)
    cod=pref3+str(dv)+valor11+livre
    blocos=[cod[i*11:(i+1)*11] for i in range(4)]
    bl=[b+str(m10(b) if mod==10 else m11arr(b)) for b in blocos]
    return cod,dv,bl
# segment 6 (free field 24-44: company 4 digits at 20-23, date 24-31), value type 6
print(arr('866','00000015075','0001'+'20240320'+'1234567890123'))
# segment 2 value type 8 (mod 11): free field 20-44 date at 20-27
print(arr('828','00000023990','20240415'+'00000000098765432'))
# value type 7 segment 5
print(arr('857','00000001000','20231231'+'11112222333344445'))
# value type 9 segment 1
print(arr('819','00000099999','00001234'+'55556666777788889'))
print('---')
for p,v,l in [('866','00000015075','00010002'+'20240320'+'1234567890123'),
              ('828','00000023990','0043'+'20240415'+'00000000098765432'),
              ('857','00000001000','0101'+'20231231'+'11112222333344445'),
              ('819','00000099999','0077'+'00001234'+'55556666777788889')]:
    r=arr(p,v,l); print(r, len(r[0]))
