/*
 * Decides whether a modality line may be stored and works out the amounts the editor proposes,
 * without touching a database or a window. ChecaLinhaModalidade is the entry: it runs PorBanco,
 * which leads to the Pix and favoured-party checks, then compares amounts, then applies rules tied
 * to the paying bank and the form. The first refusal ends the run, and an empty result lets the
 * line pass. The line is also written to on the way, so the order of the steps decides what a
 * refused line has already had changed. ValorNovaLinha and ValorCarteira are plain arithmetic on
 * the totals handed in.
 */
#include "payables/modality/LinhaModalidade.h"

#include <algorithm>
#include <cctype>

#include "platform/core/Decimal.h"
#include "platform/core/Text.h"
#include "shell/GlobalDigitos.h"

namespace modalidade {

namespace {

using titulos::TRecusa;
using titulos::TTipoAviso;

// A warning may name the control to focus; Erro always leaves that name empty.
TRecusa Aviso(std::string m, std::string foco = {}) { return {std::move(m), TTipoAviso::Advertencia, std::move(foco)}; }
TRecusa Erro(std::string m) { return {std::move(m), TTipoAviso::Erro, {}}; }

// The modality read as a number ("05" is 5); a code that is not one is no number of the lists.
int FormaNumero(const std::string& forma) {
    // The empty test is needed because all_of is true for an empty range, and std::stoi throws on
    // text without a number.
    if (forma.empty() || !std::all_of(forma.begin(), forma.end(), [](unsigned char ch) { return std::isdigit(ch); }))
        return -1;
    return std::stoi(forma);
}
bool NumeroEm(int n, std::initializer_list<int> lista) { return std::find(lista.begin(), lista.end(), n) != lista.end(); }

// A null bank reads as 0, which matches none of the bank codes tested here.
int Banco(const TLinha& l, std::string_view coluna) { return int(l.Numero(coluna)); }

// Two decimals half to even, as the total check rounds.
double DuasCasasPar(double v) {
    // Rounds on decimal digits, with a tie going to the even neighbour: 0.125 becomes 0.12 and
    // 0.375 becomes 0.38.
    core::detail::DecimalRec r = core::DecimalDigitsOf(v);
    core::detail::RoundToDecimals(r, 2, core::detail::RoundMode::HalfEven);
    return core::detail::ToDouble(r);
}

// Turns "1" into "01" and "2" into "02". Other values stay, so running it again on a padded line
// changes nothing.
void PadTipoConta(TLinha& l) {
    const std::string t = l.Texto("TIPO_CONTA");
    if (t == "1" || t == "2") l.Escreve("TIPO_CONTA", "0" + t);
}

const char* kChaveSemValor = "O tipo de chave está marcado, necessário informar a chave pix.";
const char* kEmail = "O padrão do Tipo Chave E-mail está incorreto\r\nFavor verificar.";
const char* kCpfCnpj = "Tipo Chave CPF/CNPJ precisa conter 11 ou 14 caracteres!\r\nFavor verificar.";

// Only types "02" and "03" have a format to meet; any other type, or none, passes here and is left
// to the required-field tests in ChecaPix.
std::optional<TRecusa> ChaveMalFormada(const TLinha& l) {
    const std::string tipo = l.Texto("TIPO_CHAVE");
    const std::string chave = l.Texto("CHAVE_PIX");
    if (tipo == "02" && chave.find('@') == std::string::npos) return Erro(kEmail);
    if (tipo == "03") {
        const size_t n = core::Trim(chave).size();
        if (n != 11 && n != 14) return Erro(kCpfCnpj);
    }
    return std::nullopt;
}

// Applies only to banks 237 and 341 with forms "45" and "47"; every other pair passes untouched.
// It takes the line as writable because the account type is padded on the way.
std::optional<TRecusa> ChecaPix(TLinha& l, int banco, const std::string& forma) {
    auto vazio = [&l](const char* c) { return l.Texto(c).empty(); };
    if (banco == 237 && forma == "45") {
        // Must come before the format check: a type "02" with no key would otherwise be refused
        // for its missing "@" instead of for the missing key.
        if (!vazio("TIPO_CHAVE") && vazio("CHAVE_PIX")) return Aviso(kChaveSemValor);
        if (auto r = ChaveMalFormada(l)) return r;
        PadTipoConta(l);
        if (vazio("TIPO_CHAVE") || vazio("CHAVE_PIX") || vazio("TIPO_CONTA") || vazio("FINALIDADE_DOC"))
            return Aviso("Os Campos: Tipo de Chave, Chave Pix, Tipo de Conta e Tipo de serviço são obrigatórios para a "
                         "modalidade 45.\r\nFavor Verificar!");
    } else if (banco == 237 && forma == "47") {
        PadTipoConta(l);
        if (vazio("PIX_QRCODE") || vazio("TIPO_CONTA") || vazio("FINALIDADE_DOC"))
            return Aviso("Os Campos: Pix QR-CODE, Tipo de Conta e Tipo de serviço são obrigatórios para a modalidade "
                         "47.\r\nFavor Verificar!");
    } else if (banco == 341 && forma == "45") {
        if (!vazio("TIPO_CHAVE") && vazio("CHAVE_PIX")) return Aviso(kChaveSemValor);
        // Padded before the key's format is checked, so for this bank a line refused for a
        // malformed key already has its account type changed.
        PadTipoConta(l);
        if (auto r = ChaveMalFormada(l)) return r;
        if (vazio("TIPO_CHAVE") || vazio("CHAVE_PIX") || vazio("FINALIDADE_DOC"))
            return Aviso("Os Campos: Tipo de Chave, Chave Pix e Tipo de serviço são obrigatórios para a modalidade "
                         "45.\r\nFavor Verificar!");
    } else if (banco == 341 && forma == "47") {
        PadTipoConta(l);
        if (vazio("PIX_QRCODE") || vazio("FINALIDADE_DOC"))
            return Aviso("Os Campos: Pix QR-CODE e Tipo de serviço são obrigatórios para a modalidade 47.\r\nFavor "
                         "Verificar!");
    }
    return std::nullopt;
}

// Rule 1: per paying bank, the favoured-party check where the form pays a party.
std::optional<TRecusa> PorBanco(TLinha& l, const TContextoGravacao& c) {
    const int banco = Banco(l, "CODIGO_BANCO_MODALIDADE");
    const std::string forma = l.Texto("MODALIDADE_PAGAMENTO");
    // A form that is not a number becomes -1, which is in none of the lists below, so banks 1,
    // 275, 409 and 341 still check the favoured party for it.
    const int n = FormaNumero(forma);
    bool favorecido = false;
    switch (banco) {
    case 237:
        if (auto r = ChecaPix(l, banco, forma)) return r;
        favorecido = true;
        break;
    // This bank decides by the purpose column, not by the form.
    case 399: favorecido = l.Texto("FINALIDADE_DOC") != "22"; break;
    case 1: favorecido = !NumeroEm(n, {11, 16, 17, 18, 21, 22, 23, 24}); break;
    case 275: favorecido = !NumeroEm(n, {16, 17, 18, 22, 23, 24, 25, 26, 27}); break;
    case 409: favorecido = !NumeroEm(n, {5, 6, 7}); break;
    case 341:
        // The favoured party is checked before the Pix fields here, while bank 237 does it the
        // other way round; this decides which refusal the user sees first when both fail.
        if (!NumeroEm(n, {16, 17, 18, 19, 22, 25, 27, 28}))
            if (auto r = ValidaFavorecido(l, c.validarCnpjCpf)) return r;
        return ChecaPix(l, banco, forma);
    default: break;
    }
    if (favorecido) return ValidaFavorecido(l, c.validarCnpjCpf);
    return std::nullopt;
}

std::optional<TRecusa> ChecaBoleto(const TLinha& l) {
    if (l.Texto("CODIGO_BARRA_BOLETO").empty())
        return Erro("Atenção! É obrigatório o preenchimento do código de barras. Por favor verique.");
    // A date is missing when its text is empty or its numeric value is 0.
    auto semData = [&l](const char* c) { return l.Texto(c).empty() || l.Numero(c) == 0; };
    if (semData("DATA_VENCIMENTO_BOLETO"))
        return Erro("Atenção! É obrigatório o preenchimento da data vencimento Por favor verique.");
    if (semData("DATA_PAGAMENTO_BOLETO"))
        return Erro("Atenção! É obrigatório o preenchimento da data pagamento Por favor verique.");
    return std::nullopt;
}

// True for empty text as well, so the callers test the length first.
bool SoDigitos(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](unsigned char ch) { return std::isdigit(ch); });
}

}  // namespace

// Each check digit comes from the digits before it, weighted 10 down to 2 and then 11 down to 2.
// For 12345678909 the first sum is 210, and 2100 % 11 is 10, which becomes 0; the second is 255,
// and 2550 % 11 is 9. Both match the ending 09.
bool CpfValido(std::string_view cpf) {
    if (cpf.size() != 11 || !SoDigitos(cpf)) return false;
    // Needed because eleven equal digits satisfy the arithmetic: for all ones, 540 % 11 and 650 %
    // 11 are both 1.
    if (std::all_of(cpf.begin(), cpf.end(), [&cpf](char ch) { return ch == cpf[0]; })) return false;
    for (int d = 9; d <= 10; ++d) {
        int soma = 0;
        for (int i = 0; i < d; ++i) soma += (cpf[size_t(i)] - '0') * (d + 1 - i);
        // The last % 10 turns a remainder of 10 into the digit 0.
        const int resto = soma * 10 % 11 % 10;
        if (resto != cpf[size_t(d)] - '0') return false;
    }
    return true;
}

// For 11222333000181 the first sum is 102, remainder 3, digit 8; the second is 120, remainder 10,
// digit 1. Both match the ending 81. The caller must strip the mask, since anything but 14 digits
// fails.
bool CnpjValido(std::string_view cnpj) {
    if (cnpj.size() != 14 || !SoDigitos(cnpj)) return false;
    // Fourteen zeros would pass the arithmetic, as both sums and both digits are 0.
    if (std::all_of(cnpj.begin(), cnpj.end(), [&cnpj](char ch) { return ch == cnpj[0]; })) return false;
    static const int p1[] = {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    static const int p2[] = {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    for (int d = 12; d <= 13; ++d) {
        int soma = 0;
        for (int i = 0; i < d; ++i) soma += (cnpj[size_t(i)] - '0') * (d == 12 ? p1[i] : p2[i]);
        const int resto = soma % 11;
        // Remainders 0 and 1 give digit 0, because 11 less either of them would not fit in one
        // digit.
        const int digito = resto < 2 ? 0 : 11 - resto;
        if (digito != cnpj[size_t(d)] - '0') return false;
    }
    return true;
}

std::optional<TRecusa> ValidaFavorecido(const TLinha& l, bool validarCnpjCpf) {
    if (!validarCnpjCpf) return std::nullopt;
    const std::string nome = core::Trim(l.Texto("RAZAO_SOCIAL_FAVORECIDO"));
    const std::string doc = core::Trim(l.Texto("CNPJ_CPF_FAVORECIDO"));
    // A line that names no favoured party at all passes; once either the name or the document is
    // filled in, the document must be valid.
    if (nome.empty() && doc.empty()) return std::nullopt;
    // The validators read the digits of the document as typed with its mask.
    std::string digitos;
    for (char ch : doc)
        if (std::isdigit(static_cast<unsigned char>(ch))) digitos += ch;
    // Every person type other than "J", an empty one included, is checked as a CPF.
    if (l.Texto("TIPO_PESSOA_FAVORECIDO") == "J") {
        if (doc.empty() || !CnpjValido(digitos)) return Erro("CNPJ do Favorecido inválido !");
    } else if (doc.empty() || !CpfValido(digitos)) {
        return Erro("CPF do Favorecido inválido !");
    }
    return std::nullopt;
}

std::optional<TRecusa> ChecaLinhaModalidade(TLinha& l, const TContextoGravacao& c) {
    // 1. Per paying bank.
    if (auto r = PorBanco(l, c)) return r;
    // 2. The boleto grid's fields are copied by the window before the post.
    // 3. The lines may not pay more than the title's net value.
    const double total = c.valorGravado ? c.totalLinhas - c.totalBaixado - *c.valorGravado + l.Numero("VALOR")
                                        : c.totalLinhas - c.totalBaixado + l.Numero("VALOR");
    // Both sides are rounded, so binary residue cannot refuse a line that pays exactly the net
    // value; equal amounts pass.
    if (DuasCasasPar(c.valorLiquido) < DuasCasasPar(total))
        return Aviso("O valor a pagar não pode ser maior que o valor do título!", "VALOR");
    // 4. The boleto's value is one of the title's values.
    const int fornecedor = Banco(l, "CODIGO_BANCO_FORNECEDOR");
    // A null or zero document value skips the comparison, and so does supplier bank 33.
    const double documento = core::RoundDecimal(l.Numero("VALOR_DOCUMENTO"), 2);
    if (fornecedor != 33 && documento > 0) {
        // Rounded in the same way as the document value, which is what lets std::find compare them
        // by exact equality.
        const double valores[] = {core::RoundDecimal(c.valor, 2), core::RoundDecimal(c.valorAberto, 2),
                                  core::RoundDecimal(c.valorAtualizado, 2)};
        if (std::find(std::begin(valores), std::end(valores), documento) == std::end(valores))
            return Aviso("Atenção! O valor aberto do título é diferente do valor contido na linha digitável do Boleto. "
                         "Verifique!",
                         "DESCRICAO_MODALIDADE");
    }
    const std::string forma = l.Texto("MODALIDADE_PAGAMENTO");
    // 5. Bradesco's own boleto: its account is digits only, and the check digits are its.
    if (fornecedor == 237 && forma == "31") {
        const std::string conta = l.Texto("CONTA_CORRENTE_FORNECEDOR");
        if (conta.find_first_of(".-") != std::string::npos)
            return Aviso("Atenção! A Conta Corrente informada(" + conta +
                         ") possui caracteres especiais. Verifique o cadastro de Entidades!");
        // Computed only after the account has passed the test for dots and dashes; the digits
        // overwrite whatever the line held.
        l.Escreve("DIGITO_AGENCIA_FORNECEDOR", DigitoContaBradesco(l.Texto("CODIGO_AGENCIA_FORNECEDOR")));
        l.Escreve("DIGITO_CONTA_FORNECEDOR", DigitoContaBradesco(conta));
    }
    // 6. The paying bank.
    if (l.Texto("CODIGO_BANCO_MODALIDADE").empty()) return Erro("É necessário informar o Banco! ");
    // 7. Forms that pay between accounts of the same bank, or of different ones.
    const int banco = Banco(l, "CODIGO_BANCO_MODALIDADE");
    // With supplier bank 237, form "01" is refused here because it needs both accounts at 399;
    // with supplier bank 399, form "03" is refused because it needs different banks.
    if (banco == 399) {
        if (FormaNumero(forma) >= 0 && (forma == "01" || forma == "02" || forma == "05" || forma == "07" ||
                                        forma == "34" || forma == "30") && fornecedor != banco)
            return Aviso("Atenção! Esta modalidade de pagamento só é permitida entre contas do mesmo banco");
        if ((forma == "03" || forma == "31") && fornecedor == banco)
            return Aviso("Atenção! Esta modalidade de pagamento só é permitida entre contas de bancos diferentes");
    } else if (banco == 409 && (forma == "02" || forma == "03" || forma == "04") && fornecedor != 409) {
        return Aviso("Atenção! Esta modalidade de pagamento só é permitida entre contas do banco 409-Unibanco!.");
    }
    // 8. Santander sends a barcode only with its boleto and bills forms.
    if (banco == 33 && forma != "11" && forma != "30" && forma != "31") l.Limpa("CODIGO_BARRA_BOLETO");
    // 9. Bradesco CNAB 240 and Sicoob: the boleto's bank, and a bill needs its barcode and dates.
    if (banco == 237 && c.leiaute == "CNAB 240") {
        // Only an empty bank is filled in; one already on the line is kept.
        if (l.Texto("CODIGO_BANCO").empty()) l.Escreve("CODIGO_BANCO", l.Texto("CODIGO_BANCO_MODALIDADE"));
        if (forma == "11")
            if (auto r = ChecaBoleto(l)) return r;
    } else if (banco == 756) {
        // PorBanco has no case for this bank, so its favoured party is checked here.
        if (auto r = ValidaFavorecido(l, c.validarCnpjCpf)) return r;
        if (l.Texto("CODIGO_BANCO").empty()) l.Escreve("CODIGO_BANCO", l.Texto("CODIGO_BANCO_MODALIDADE"));
        if (forma == "11")
            if (auto r = ChecaBoleto(l)) return r;
        // Comes after the last possible refusal, so a refused line keeps these columns.
        if (forma != "16")
            for (const char* col : {"NUMERO_REFERENCIA_TRIBUTO", "CODIGO_PARAMETRO_PAG_INSS",
                                    "DESCRICAO_PARAMETRO_PAG_INSS", "ID_PARAMETRO_PAGAMENTO_INSS"})
                l.Limpa(col);
    }
    return std::nullopt;
}

// With an updated value of 1000, lines of 600 and 100 of them settled, the proposal is 1000 - (600
// - 100) = 500.
double ValorNovaLinha(double valorAtualizado, double totalLinhas, double totalBaixado) {
    return core::DecimalValue(valorAtualizado - (totalLinhas - totalBaixado));
}

// With a net value of 1000, 200 paid outside, 500 launched and 100 rejected, 800 is available and
// 800 - (500 - 100) = 400 remains, so adding is allowed and the wallet value is 400.
TCarteira ValorCarteira(double liquido, double pagoFora, double lancado, double rejeitado, bool temLinhas, bool aberto) {
    const double disponivel = core::DecimalValue(liquido - pagoFora);
    const double resto = core::DecimalValue(disponivel - (lancado - rejeitado));
    TCarteira c;
    c.adiciona = resto > 0;
    // A settled title still reports whether a remainder exists, but its wallet value is left as
    // stored.
    if (!aberto) return c;
    // Without lines the whole available amount goes to the wallet, never below zero. With lines
    // and nothing available, no value is returned and the stored one stays.
    if (!temLinhas) c.valorCarteira = std::max(disponivel, 0.0);
    else if (disponivel > 0) c.valorCarteira = std::max(resto, 0.0);
    return c;
}

}  // namespace modalidade
