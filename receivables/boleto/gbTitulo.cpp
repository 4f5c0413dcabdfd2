// The boleto component: the banks' rules for the nosso número, the free field, the barcode
// and the typed line, and the slip drawn as a PDF.
#include "receivables/boleto/gbTitulo.h"

#include <cmath>
#include <initializer_list>

#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/print/Barcode.h"
#include "platform/print/InteractivePolicy.h"
#include "platform/print/PdfCanvas.h"
#include "platform/print/PrintSession.h"
#include "shell/GlobalDigitos.h"

namespace boleto {
namespace {

std::string Digitos(const std::string& s) {
    std::string d;
    for (char c : s)
        if (c >= '0' && c <= '9') d += c;
    return d;
}

// The digits of `s` right-aligned in `n` places; a longer number does not fit its field.
std::string CampoNumerico(const std::string& s, std::size_t n, const char* nome) {
    std::string d = Digitos(s);
    while (d.size() > n && d.front() == '0') d.erase(0, 1);
    if (d.size() > n)
        throw core::Exception("O campo " + std::string(nome) + " do boleto (" + s + ") tem mais de " +
                              std::to_string(n) + " dígitos.");
    return std::string(n - d.size(), '0') + d;
}

// The general digit of the barcode: modulus 11, weights 2 to 9 from the right; 0, 10 and 11
// become 1.
int DigitoGeral(const std::string& semDigito) {
    int soma = 0, peso = 2;
    for (std::size_t i = semDigito.size(); i-- > 0;) {
        soma += (semDigito[i] - '0') * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int d = 11 - soma % 11;
    return (d == 0 || d == 10 || d == 11) ? 1 : d;
}

// Modulus 11 over weights 2 to 9 from the right: the sum's remainder.
int Resto11(const std::string& s) {
    int soma = 0, peso = 2;
    for (std::size_t i = s.size(); i-- > 0;) {
        soma += (s[i] - '0') * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    return soma % 11;
}

std::string Dig(int d) { return std::to_string(d); }

// Banco do Brasil. A 7-digit agreement: the nosso número is the agreement and a 10-digit
// sequence, free field "000000" + those 17 digits + portfolio; no digit. A 6-digit agreement:
// the agreement and a 5-digit sequence; a 4-digit one: the agreement and a 7-digit sequence;
// either way 11 digits, free field those 11 + agency + account (8) + portfolio, and a digit
// printed beside it. A number already carrying its agreement (17 or 11 digits) is taken whole.
int DigitosConvenioBB(const TgbTitulo& t) {
    const std::size_t n = Digitos(t.NossoNumero).size();
    if (n == 17) return 7;
    std::string c = Digitos(t.Cedente.CodigoConvenio);
    while (!c.empty() && c.front() == '0') c.erase(0, 1);
    if (n == 11) return c.size() <= 4 && !c.empty() ? 4 : 6;
    return c.size() <= 4 && !c.empty() ? 4 : c.size() <= 6 ? 6 : 7;
}
std::string NossoNumeroBB(const TgbTitulo& t) {
    const std::string n = Digitos(t.NossoNumero);
    switch (DigitosConvenioBB(t)) {
        case 4:
            return n.size() == 11 ? n
                                  : CampoNumerico(t.Cedente.CodigoConvenio, 4, "convênio") +
                                        CampoNumerico(t.NossoNumero, 7, "nosso número");
        case 6:
            return n.size() == 11 ? n
                                  : CampoNumerico(t.Cedente.CodigoConvenio, 6, "convênio") +
                                        CampoNumerico(t.NossoNumero, 5, "nosso número");
        default:
            return n.size() == 17 ? n
                                  : CampoNumerico(t.Cedente.CodigoConvenio, 7, "convênio") +
                                        CampoNumerico(t.NossoNumero, 10, "nosso número");
    }
}
// The 11-digit number's digit: modulus 11 with the weights 9 down to 2 from the right, the
// remainder itself, "X" for 10.
std::string DigitoBB(const TgbTitulo& t) {
    if (DigitosConvenioBB(t) == 7) return "";
    const std::string n = NossoNumeroBB(t);
    int soma = 0, peso = 9;
    for (std::size_t i = n.size(); i-- > 0;) {
        soma += (n[i] - '0') * peso;
        peso = peso == 2 ? 9 : peso - 1;
    }
    const int r = soma % 11;
    return r == 10 ? "X" : Dig(r);
}
std::string LivreBB(const TgbTitulo& t) {
    const TContaBancaria& c = t.Cedente.ContaBancaria;
    if (DigitosConvenioBB(t) != 7)
        return NossoNumeroBB(t) + CampoNumerico(c.CodigoAgencia, 4, "agência") +
               CampoNumerico(c.NumeroConta, 8, "conta") + CampoNumerico(t.Carteira, 2, "carteira");
    return "000000" + NossoNumeroBB(t) + CampoNumerico(t.Carteira, 2, "carteira");
}

// Bradesco: 11 digits, the digit modulus 11 in base 7 over portfolio and number ("P" for a
// remainder of 1); free field agency + portfolio + number + account + "0".
std::string NossoNumeroBradesco(const TgbTitulo& t) { return CampoNumerico(t.NossoNumero, 11, "nosso número"); }
std::string DigitoBradesco(const TgbTitulo& t) {
    const std::string n = CampoNumerico(t.Carteira, 2, "carteira") + NossoNumeroBradesco(t);
    int soma = 0, peso = 2;
    for (std::size_t i = n.size(); i-- > 0;) {
        soma += (n[i] - '0') * peso;
        peso = peso == 7 ? 2 : peso + 1;
    }
    const int r = soma % 11;
    if (r == 0) return "0";
    if (r == 1) return "P";
    return std::to_string(11 - r);
}
std::string LivreBradesco(const TgbTitulo& t) {
    const TContaBancaria& c = t.Cedente.ContaBancaria;
    return CampoNumerico(c.CodigoAgencia, 4, "agência") + CampoNumerico(t.Carteira, 2, "carteira") +
           NossoNumeroBradesco(t) + CampoNumerico(c.NumeroConta, 7, "conta") + "0";
}

// Santander: the number in 12 digits, its digit modulus 11 (remainders 0 and 1 give 0); free
// field "9" + beneficiary code (7) + number and digit + IOF "0" + portfolio (3).
std::string NossoNumeroSantander(const TgbTitulo& t) { return CampoNumerico(t.NossoNumero, 12, "nosso número"); }
std::string DigitoSantander(const TgbTitulo& t) {
    const int r = Resto11(NossoNumeroSantander(t));
    return Dig(r <= 1 ? 0 : 11 - r);
}
std::string LivreSantander(const TgbTitulo& t) {
    return "9" + CampoNumerico(t.Cedente.CodigoCedente, 7, "código do beneficiário") + NossoNumeroSantander(t) +
           DigitoSantander(t) + "0" + CampoNumerico(t.Carteira, 3, "carteira");
}

// Caixa (SIGCB): the nosso número has 17 digits, the registration constant (1 registered,
// 2 not) and the issuer constant 4 ahead of a 15-digit sequence; free field beneficiary (6)
// and its digit, the number spread in three pieces with the two constants between them, and
// the field's own digit. Digits: 11 minus the remainder, above 9 gives 0.
int DigitoCaixa(const std::string& s) {
    const int d = 11 - Resto11(s);
    return d > 9 ? 0 : d;
}
std::string NossoNumeroCaixa(const TgbTitulo& t) {
    if (Digitos(t.NossoNumero).size() == 17) return Digitos(t.NossoNumero);
    return std::string(t.CobrancaRegistrada == 0 ? "2" : "1") + "4" + CampoNumerico(t.NossoNumero, 15, "nosso número");
}
std::string DigitoNossoCaixa(const TgbTitulo& t) { return Dig(DigitoCaixa(NossoNumeroCaixa(t))); }
std::string LivreCaixa(const TgbTitulo& t) {
    const std::string b = CampoNumerico(t.Cedente.CodigoCedente, 6, "código do beneficiário");
    const std::string n = NossoNumeroCaixa(t);
    const std::string l = b + Dig(DigitoCaixa(b)) + n.substr(2, 3) + n.substr(0, 1) + n.substr(5, 3) + n.substr(1, 1) +
                          n.substr(8, 9);
    return l + Dig(DigitoCaixa(l));
}

// Itaú: portfolio (3), number (8), the number's digit, agency (4), account (5), the
// account's digit (modulus 10 over agency and account) and "000". The number's digit is
// modulus 10 over agency, account, portfolio and number; for the portfolios 126, 131, 146,
// 150 and 168 over portfolio and number only. The portfolios 107, 122, 142, 143, 196 and 198
// carry the client's own number instead of the agency and account: portfolio, number, the
// document's number (7), the client code (5), their digit (modulus 10 over those 23) and "0".
bool CarteiraItauEm(const TgbTitulo& t, std::initializer_list<const char*> carteiras) {
    const std::string c = CampoNumerico(t.Carteira, 3, "carteira");
    for (const char* k : carteiras)
        if (c == k) return true;
    return false;
}
std::string NossoNumeroItau(const TgbTitulo& t) {
    return CampoNumerico(t.Carteira, 3, "carteira") + "/" + CampoNumerico(t.NossoNumero, 8, "nosso número");
}
std::string DigitoItau(const TgbTitulo& t) {
    const TContaBancaria& c = t.Cedente.ContaBancaria;
    const std::string carteiraNumero = CampoNumerico(t.Carteira, 3, "carteira") + CampoNumerico(t.NossoNumero, 8, "nosso número");
    if (CarteiraItauEm(t, {"126", "131", "146", "150", "168"})) return Dig(DigitoModulo10e11(carteiraNumero, 10));
    return Dig(DigitoModulo10e11(
        CampoNumerico(c.CodigoAgencia, 4, "agência") + CampoNumerico(c.NumeroConta, 5, "conta") + carteiraNumero, 10));
}
std::string LivreItau(const TgbTitulo& t) {
    const TContaBancaria& c = t.Cedente.ContaBancaria;
    const std::string carteiraNumero = CampoNumerico(t.Carteira, 3, "carteira") + CampoNumerico(t.NossoNumero, 8, "nosso número");
    if (CarteiraItauEm(t, {"107", "122", "142", "143", "196", "198"})) {
        const std::string s = carteiraNumero + CampoNumerico(t.NumeroDocumento, 7, "número do documento") +
                              CampoNumerico(t.Cedente.CodigoCedente, 5, "código do cliente");
        return s + Dig(DigitoModulo10e11(s, 10)) + "0";
    }
    const std::string agencia = CampoNumerico(c.CodigoAgencia, 4, "agência"),
                      conta = CampoNumerico(c.NumeroConta, 5, "conta");
    return carteiraNumero + DigitoItau(t) + agencia + conta + Dig(DigitoModulo10e11(agencia + conta, 10)) + "000";
}

// Sicoob: the number in 7 digits, its digit over agency (4), client code (10) and number
// with the weights 3, 1, 9, 7 from the left (remainders 0 and 1 give 0); free field portfolio
// (1), agency, modality "01", client code (7), number and digit, instalment (3).
std::string NossoNumeroSicoob(const TgbTitulo& t) { return CampoNumerico(t.NossoNumero, 7, "nosso número"); }
std::string DigitoSicoob(const TgbTitulo& t) {
    const std::string s = CampoNumerico(t.Cedente.ContaBancaria.CodigoAgencia, 4, "agência") +
                          CampoNumerico(t.Cedente.CodigoCedente, 10, "código do cliente") + NossoNumeroSicoob(t);
    static const int pesos[] = {3, 1, 9, 7};
    int soma = 0;
    for (std::size_t i = 0; i < s.size(); ++i) soma += (s[i] - '0') * pesos[i % 4];
    const int r = soma % 11;
    return Dig(r <= 1 ? 0 : 11 - r);
}
std::string LivreSicoob(const TgbTitulo& t) {
    return CampoNumerico(t.Carteira, 1, "carteira") +
           CampoNumerico(t.Cedente.ContaBancaria.CodigoAgencia, 4, "agência") + "01" +
           CampoNumerico(t.Cedente.CodigoCedente, 7, "código do cliente") + NossoNumeroSicoob(t) + DigitoSicoob(t) +
           CampoNumerico(t.Parcela.empty() ? "1" : t.Parcela, 3, "parcela");
}

// HSBC without registration (CNR), from the bank's CNR layout: free field the beneficiary
// code (7), the bank number (13, the document code without its three computed digits), the
// due date in the Julian form (day of the year in three digits and the year's last digit) and
// the product code "2". The printed number adds those three digits: the first modulus 11 over
// the 13 digits, the identifier type 4 (due date, beneficiary and document bound together),
// and the second modulus 11 over the sum of the 15 digits so far, the beneficiary code and the
// due date as ddmmyy. Modulus 11 with the weights 2 to 9 from the right, 11 minus the
// remainder, 0 for the remainders 0 and 1. Registered HSBC collection (CSB) has no rule here.
std::string NossoNumeroHsbc(const TgbTitulo& t) { return CampoNumerico(t.NossoNumero, 13, "nosso número"); }
void ExigeHsbcSemRegistro(const TgbTitulo& t) {
    if (t.CobrancaRegistrada != 0)
        throw core::Exception("Não há regra de código de barras para a cobrança registrada do banco 399.");
    if (t.DataVencimento == 0)
        throw core::Exception("O boleto do banco 399 sem registro precisa da data de vencimento.");
}
int DigitoHsbc(const std::string& s) {
    const int r = Resto11(s);
    return r <= 1 ? 0 : 11 - r;
}
std::string DigitoNossoHsbc(const TgbTitulo& t) {
    ExigeHsbcSemRegistro(t);
    if (t.TipoIdentificadorBoleto != 4)
        throw core::Exception("Não há regra para o tipo identificador " + std::to_string(t.TipoIdentificadorBoleto) +
                              " do nosso número do banco 399.");
    const std::string n = NossoNumeroHsbc(t);
    const std::string primeiro = n + Dig(DigitoHsbc(n)) + "4";
    // The three terms add as numbers; 15 + 7 + 6 digits fit in 64 bits.
    const long long soma = std::stoll(primeiro) +
                           std::stoll(CampoNumerico(t.Cedente.CodigoCedente, 7, "código do cedente")) +
                           std::stoll(core::FormatDateTime("ddmmyy", t.DataVencimento));
    return primeiro.substr(13) + Dig(DigitoHsbc(std::to_string(soma)));
}
std::string LivreHsbc(const TgbTitulo& t) {
    ExigeHsbcSemRegistro(t);
    // The Julian date is the due date's own, worked out here so that a value left from
    // another title never reaches the bars.
    const core::TDateTime v = std::floor(t.DataVencimento);
    const int dia = static_cast<int>(v - core::EncodeDate(core::YearOf(v), 1, 1)) + 1;
    return CampoNumerico(t.Cedente.CodigoCedente, 7, "código do cedente") + NossoNumeroHsbc(t) +
           CampoNumerico(std::to_string(dia), 3, "data juliana") + std::to_string(core::YearOf(v) % 10) + "2";
}

// A payer's document as the slip prints it: a company's CNPJ in its 14 digits (the windows
// hand it padded to 15) as 00.000.000/0000-00, a person's CPF as 000.000.000-00; a text that
// is neither is printed as it came.
std::string DocumentoImpresso(const TPessoa& p) {
    if (p.TipoInscricao == TTipoInscricao::tiOutro) return p.NumeroCPFCGC;
    const std::size_t n = p.TipoInscricao == TTipoInscricao::tiPessoaJuridica ? 14 : 11;
    std::string d = Digitos(p.NumeroCPFCGC);
    while (d.size() > n && d.front() == '0') d.erase(0, 1);
    if (d.empty() || d.size() > n) return p.NumeroCPFCGC;
    d = std::string(n - d.size(), '0') + d;
    if (n == 14)
        return d.substr(0, 2) + "." + d.substr(2, 3) + "." + d.substr(5, 3) + "/" + d.substr(8, 4) + "-" + d.substr(12);
    return d.substr(0, 3) + "." + d.substr(3, 3) + "." + d.substr(6, 3) + "-" + d.substr(9);
}

std::string DataImpressa(core::TDateTime d) { return d == 0 ? "" : core::FormatDateTime("dd/mm/yyyy", d); }
std::string Dinheiro(const core::Currency& v) { return core::FormatFloat("#,##0.00", v.ToDouble()); }

}  // namespace

const std::vector<TRegraBanco>& Regras() {
    static const std::vector<TRegraBanco> regras{
        {"001", "9", NossoNumeroBB, DigitoBB, LivreBB},
        {"033", "7", NossoNumeroSantander, DigitoSantander, LivreSantander},
        {"104", "0", NossoNumeroCaixa, DigitoNossoCaixa, LivreCaixa},
        {"237", "2", NossoNumeroBradesco, DigitoBradesco, LivreBradesco},
        {"341", "7", NossoNumeroItau, DigitoItau, LivreItau},
        {"399", "9", NossoNumeroHsbc, DigitoNossoHsbc, LivreHsbc},
        {"756", "0", NossoNumeroSicoob, DigitoSicoob, LivreSicoob},
    };
    return regras;
}

const TRegraBanco& Regra(const std::string& codigoBanco) {
    const std::string codigo = CampoNumerico(codigoBanco.empty() ? "0" : codigoBanco, 3, "banco");
    for (const TRegraBanco& r : Regras())
        if (codigo == r.codigo) return r;
    throw core::Exception("Não há regra de código de barras para o banco " + core::Trim(codigoBanco) + ".");
}

std::string FatorVencimento(core::TDateTime vencimento) {
    if (vencimento == 0) return "0000";
    const long dias =
        std::lround(std::floor(vencimento) - core::EncodeDate(1997, 10, 7));
    const long fator = dias <= 9999 ? dias : (dias - 10000) % 9000 + 1000;
    return CampoNumerico(std::to_string(fator), 4, "fator de vencimento");
}

TEndereco EnderecoBoleto(const std::string& rua, const std::string& cep, const std::string& bairro,
                         const std::string& cidade, const std::string& uf) {
    TEndereco e;
    e.Rua = rua;
    e.CEP = core::Copy(cep, 1, 8);
    e.Bairro = bairro;
    e.Cidade = cidade;
    e.Estado = core::Copy(uf, 1, 2);
    return e;
}

std::string CarteiraBoleto(int banco, bool temImpressao, const std::string& impressao, bool registrada,
                           bool tipoCobrancaZero, const std::string& metodoFaturamento, const std::string& carteira) {
    if (temImpressao) {
        if (banco == 741) return "19";
        if (banco == 399 && tipoCobrancaZero) return registrada ? "CSB" : "CNR";
        return impressao;
    }
    if (banco == 453) return "CS-46";
    if (banco == 422 && metodoFaturamento == "METODO_H") return "02";
    if (banco == 399) return registrada ? "CSB" : "CNR";
    if (banco == 741) return "19";
    return carteira;
}

TgbTitulo::TgbTitulo() = default;

std::string TgbTitulo::NossoNumeroImpresso() const {
    const TRegraBanco& r = Regra(Cedente.ContaBancaria.Banco.Codigo);
    const std::string d = r.digito(*this);
    return r.nossoNumero(*this) + (d.empty() ? "" : "-" + d);
}

std::string TgbTitulo::DigitoNossoNumero() const { return Regra(Cedente.ContaBancaria.Banco.Codigo).digito(*this); }

std::string TgbTitulo::CampoLivre() const { return Regra(Cedente.ContaBancaria.Banco.Codigo).campoLivre(*this); }

std::string TgbTitulo::CodigoBarras() const {
    const TRegraBanco& r = Regra(Cedente.ContaBancaria.Banco.Codigo);
    // The amount in cents: the slips carry whole cents.
    const std::int64_t centavos = (ValorDocumento.Raw() + (ValorDocumento.Raw() >= 0 ? 50 : -50)) / 100;
    const std::string semDigito = std::string(r.codigo) + "9" + FatorVencimento(DataVencimento) +
                                  CampoNumerico(std::to_string(centavos), 10, "valor") + r.campoLivre(*this);
    return semDigito.substr(0, 4) + std::to_string(DigitoGeral(semDigito)) + semDigito.substr(4);
}

std::string TgbTitulo::LinhaDigitavelNumeros() const {
    const std::string b = CodigoBarras();
    const std::string livre = b.substr(19);
    const std::string c1 = b.substr(0, 4) + livre.substr(0, 5);
    const std::string c2 = livre.substr(5, 10);
    const std::string c3 = livre.substr(15, 10);
    auto dv = [](const std::string& s) { return std::to_string(DigitoModulo10e11(s, 10)); };
    return c1 + dv(c1) + c2 + dv(c2) + c3 + dv(c3) + b.substr(4, 1) + b.substr(5, 14);
}

std::string TgbTitulo::LinhaDigitavel() const {
    const std::string n = LinhaDigitavelNumeros();
    return n.substr(0, 5) + "." + n.substr(5, 5) + " " + n.substr(10, 5) + "." + n.substr(15, 6) + " " +
           n.substr(21, 5) + "." + n.substr(26, 6) + " " + n.substr(32, 1) + " " + n.substr(33);
}

// One A4 page: the payer's receipt on top, the compensation form below with the bars.
std::string TgbTitulo::Pdf() const {
    const TRegraBanco& r = Regra(Cedente.ContaBancaria.Banco.Codigo);
    const std::string linha = LinhaDigitavel();
    const std::string barras = CodigoBarras();
    print::PdfCanvas c;
    c.AddPage(595, 842);
    const print::PdfFont rotulo{core::Font::Family::Helvetica, false, false, 6},
        texto{core::Font::Family::Helvetica, false, false, 9}, forte{core::Font::Family::Helvetica, true, false, 11};
    const double x = 30, w = 535;
    const std::string banco = std::string(r.codigo) + "-" + r.digitoBanco;
    const TContaBancaria& conta = Cedente.ContaBancaria;
    const std::string agencia = conta.CodigoAgencia + (conta.DigitoAgencia.empty() ? "" : "-" + conta.DigitoAgencia) +
                                " / " + conta.NumeroConta + (conta.DigitoConta.empty() ? "" : "-" + conta.DigitoConta);
    auto caixa = [&](double cx, double cy, double cw, const std::string& nome, const std::string& valor) {
        c.Rect(cx, cy, cw, 22);
        c.Text(cx + 2, cy + 1, nome, rotulo);
        c.Text(cx + 2, cy + 10, valor, texto);
    };
    auto ficha = [&](double y, bool compensacao) {
        c.Text(x, y, banco, forte);
        c.Text(x + 70, y, compensacao ? linha : "Recibo do Sacado", forte);
        if (!compensacao && !Layout.empty()) c.Text(x + 400, y, Layout, rotulo);
        y += 16;
        caixa(x, y, 400, "Local de pagamento", LocalPagamento);
        caixa(x + 400, y, w - 400, "Vencimento",
              DataVencimento == 0 ? "Contra apresentação" : DataImpressa(DataVencimento));
        y += 22;
        caixa(x, y, 400, "Cedente", Cedente.Nome);
        caixa(x + 400, y, w - 400, "Agência / Código cedente", agencia);
        y += 22;
        caixa(x, y, 80, "Data do documento", DataImpressa(DataDocumento));
        caixa(x + 80, y, 110, "Nº do documento", NumeroDocumento);
        caixa(x + 190, y, 60, "Espécie doc.", EspecieDocumento == TEspecieDocumento::edRecibo ? "RC"
                                                 : EspecieDocumento == TEspecieDocumento::edFatura ? "FAT" : "DM");
        caixa(x + 250, y, 40, "Aceite", AceiteDocumento == TAceite::adSim ? "S" : "N");
        caixa(x + 290, y, 110, "Data processamento", DataImpressa(DataProcessamento));
        caixa(x + 400, y, w - 400, "Nosso número", NossoNumeroImpresso());
        y += 22;
        caixa(x, y, 130, "Carteira", Carteira);
        caixa(x + 130, y, 270, "Parcela", Parcela);
        caixa(x + 400, y, w - 400, "(=) Valor do documento", Dinheiro(ValorDocumento));
        y += 22;
        c.Rect(x, y, 400, 88);
        c.Text(x + 2, y + 1, "Instruções (texto de responsabilidade do cedente)", rotulo);
        double iy = y + 10;
        if (ValorDesconto.Raw() != 0)
            c.Text(x + 2, (iy += 10) - 10,
                   "Desconto de R$ " + Dinheiro(ValorDesconto) + " até " + DataImpressa(DataDesconto), texto);
        if (ValorMoraJuros.Raw() != 0)
            c.Text(x + 2, (iy += 10) - 10, "Mora diária de R$ " + Dinheiro(ValorMoraJuros), texto);
        for (const std::string& l : Instrucoes)
            if (iy < y + 84) c.Text(x + 2, (iy += 10) - 10, l, texto);
        caixa(x + 400, y, w - 400, "(-) Desconto / Abatimento",
              DescontoAbatimento.Raw() != 0 ? Dinheiro(DescontoAbatimento) : "");
        caixa(x + 400, y + 22, w - 400, "(+) Mora / Multa", "");
        caixa(x + 400, y + 44, w - 400, "(=) Valor cobrado", "");
        y += 88;
        c.Rect(x, y, w, 40);
        c.Text(x + 2, y + 1, "Sacado", rotulo);
        c.Text(x + 40, y + 2, Sacado.Nome + "  " + DocumentoImpresso(Sacado), texto);
        c.Text(x + 40, y + 13, Sacado.Endereco.Rua + " - " + Sacado.Endereco.Bairro, texto);
        c.Text(x + 40, y + 24, Sacado.Endereco.CEP + " - " + Sacado.Endereco.Cidade + " - " + Sacado.Endereco.Estado,
               texto);
        if (!SacadoAvalista.Nome.empty())
            c.Text(x + 300, y + 24, "Sacador/Avalista: " + SacadoAvalista.Nome, rotulo);
        return y + 40;
    };
    double y = ficha(40, false);
    c.Line(x, y + 20, x + w, y + 20, 0.3);
    y = ficha(y + 40, true);
    print::DrawBarcode(c, print::EncodeBarcode(print::Symbology::Interleaved2of5, barras), x, y + 10, 290, 36);
    c.Text(x + 300, y + 40, "Autenticação mecânica - Ficha de Compensação", rotulo);
    return c.Bytes();
}

std::string TgbTitulo::GerarPDF(const std::string& operacao, const std::string& origem, std::vector<std::string>& mensagem) {
    std::string pdf;
    return GerarPDF(operacao, origem, mensagem, pdf);
}

std::string TgbTitulo::GerarPDF(const std::string&, const std::string&, std::vector<std::string>& mensagem,
                                std::string& pdf) {
    pdf = Pdf();
    mensagem = Instrucoes;
    std::string nome = "Tit" + NossoNumero + NumeroDocumento + Digitos(core::FormatDateTime("dd/mm/yyyy hh:nn:ss", core::Now()));
    for (char& ch : nome)
        if (ch == '/' || ch == '\\' || ch == '.' || static_cast<unsigned char>(ch) < 32) ch = '-';
    return print::WritePrivateFile(nome, ".pdf", pdf);
}

void TgbTitulo::Imprimir() {
    const std::string pdf = Pdf();
    print::Session().Sink()->DeliverPdf(pdf, "Boleto " + NumeroDocumento, {});
    impressos_++;
}

}  // namespace boleto
