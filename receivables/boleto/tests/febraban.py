#!/usr/bin/env python3
"""Works out boleto bar codes and typed lines from the banks' published layouts, apart from
the C++ component, to give its tests their expected values.  Run: python3 febraban.py"""
from datetime import date


def mod10(s):
    total, peso = 0, 2
    for c in reversed(s):
        p = int(c) * peso
        total += p // 10 + p % 10
        peso = 1 if peso == 2 else 2
    return (10 - total % 10) % 10


def soma11(s, pesos):
    return sum(int(c) * pesos[i % len(pesos)] for i, c in enumerate(reversed(s)))


def geral(s43):
    d = 11 - soma11(s43, [2, 3, 4, 5, 6, 7, 8, 9]) % 11
    return 1 if d in (0, 10, 11) else d


def fator(d):
    dias = (d - date(1997, 10, 7)).days
    return dias if dias <= 9999 else (dias - 10000) % 9000 + 1000


def barras(banco, venc, centavos, livre):
    assert len(livre) == 25, livre
    s = banco + "9" + "%04d" % fator(venc) + "%010d" % centavos + livre
    return s[:4] + str(geral(s)) + s[4:]


def linha(b):
    livre = b[19:]
    c1 = b[:4] + livre[:5]
    c2 = livre[5:15]
    c3 = livre[15:]
    n = c1 + str(mod10(c1)) + c2 + str(mod10(c2)) + c3 + str(mod10(c3)) + b[4] + b[5:19]
    return "%s.%s %s.%s %s.%s %s %s" % (n[:5], n[5:10], n[10:15], n[15:21], n[21:26], n[26:32], n[32], n[33:])


def z(v, n):
    return str(v).zfill(n)


# Itau, portfolio 109: portfolio, number, DAC(agency account portfolio number), agency,
# account, DAC(agency account), 000. Portfolios 126, 131, 146, 150 and 168 take the number's
# DAC over portfolio and number only; 107, 122, 142, 143, 196 and 198 have another field
# (see gbTituloTest.cpp) and are not worked here.
def itau(agencia, conta, carteira, nn):
    assert z(carteira, 3) not in ("107", "122", "142", "143", "196", "198"), carteira
    if z(carteira, 3) in ("126", "131", "146", "150", "168"):
        dac_nn = mod10(z(carteira, 3) + z(nn, 8))
    else:
        dac_nn = mod10(z(agencia, 4) + z(conta, 5) + z(carteira, 3) + z(nn, 8))
    dac_ct = mod10(z(agencia, 4) + z(conta, 5))
    return z(carteira, 3) + z(nn, 8) + str(dac_nn) + z(agencia, 4) + z(conta, 5) + str(dac_ct) + "000", dac_nn


# Sicoob: portfolio(1) agency(4) modality(2) client(7) number(7)+digit instalment(3);
# digit over agency(4) client(10) number(7) with weights 3197 from the left.
def sicoob(agencia, cliente, nn, carteira="1", modalidade="01", parcela="001"):
    s = z(agencia, 4) + z(cliente, 10) + z(nn, 7)
    pesos = [3, 1, 9, 7]
    r = sum(int(c) * pesos[i % 4] for i, c in enumerate(s)) % 11
    dv = 0 if r <= 1 else 11 - r
    return carteira + z(agencia, 4) + modalidade + z(cliente, 7) + z(nn, 7) + str(dv) + parcela, dv


# Santander: 9, beneficiary code(7), number(12)+digit, IOF 0, portfolio(3).
def santander(codigo, nn, carteira):
    r = soma11(z(nn, 12), [2, 3, 4, 5, 6, 7, 8, 9]) % 11
    dv = 0 if r <= 1 else 11 - r
    return "9" + z(codigo, 7) + z(nn, 12) + str(dv) + "0" + z(carteira, 3), dv


# Caixa SIGCB: beneficiary(6)+digit, number 17 (2 constants + 15) spread, field digit.
def dv11_caixa(s):
    d = 11 - soma11(s, [2, 3, 4, 5, 6, 7, 8, 9]) % 11
    return 0 if d > 9 else d


def caixa(beneficiario, nn15, registrada=True):
    nn = ("1" if registrada else "2") + "4" + z(nn15, 15)
    ben = z(beneficiario, 6)
    livre24 = ben + str(dv11_caixa(ben)) + nn[2:5] + nn[0] + nn[5:8] + nn[1] + nn[8:17]
    return livre24 + str(dv11_caixa(livre24)), dv11_caixa(nn)


# Banco do Brasil, 7-digit agreement: 000000 agreement(7) number(10) portfolio(2).
def bb7(convenio, nn, carteira):
    return "000000" + z(convenio, 7) + z(nn, 10) + z(carteira, 2)


# Banco do Brasil, 6-digit agreement: agreement(6) number(5) agency(4) account(8) portfolio(2).
def bb6(convenio, nn, agencia, conta, carteira):
    return z(convenio, 6) + z(nn, 5) + z(agencia, 4) + z(conta, 8) + z(carteira, 2)


def bradesco(agencia, carteira, nn, conta):
    return z(agencia, 4) + z(carteira, 2) + z(nn, 11) + z(conta, 7) + "0"


if __name__ == "__main__":
    casos = [
        ("001 conv7", "001", date(2024, 4, 12), 22145, bb7("1234567", 12, 17), ""),
        ("001 conv6", "001", date(2024, 4, 12), 150000, bb6("123456", 7, "1234", "56789", 18), ""),
        ("033", "033", date(2024, 4, 12), 98765, *santander("1234567", 1, 101)),
        ("104", "104", date(2024, 4, 12), 31000, *caixa("123456", 25)),
        ("237", "237", date(2025, 3, 10), 22145, bradesco("1234", 9, 1, "67890"), ""),
        ("341", "341", date(2024, 4, 12), 22145, *itau("0057", "12345", 109, 12345678)),
        ("756", "756", date(2025, 2, 22), 100000, *sicoob("4133", "1234567", 21)),
        ("341 2050", "341", date(2050, 1, 1), 1, *itau("1500", "00123", 109, 1)),
    ]
    for nome, banco, venc, cent, livre, dv in casos:
        b = barras(banco, venc, cent, livre)
        print(nome, "dv", dv, "livre", livre)
        print("   ", b)
        print("   ", linha(b))
    for d in (date(2025, 2, 21), date(2025, 2, 22), date(2049, 11, 14), date(2050, 1, 1)):
        print(d, fator(d))
