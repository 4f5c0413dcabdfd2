#include "payables/modality/CodigoBarras.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/FormatSettings.h"
#include "shell/GlobalDigitos.h"

namespace modalidade {

namespace {
// Characters [de, ate] of the line, counted from 1, as far as the line goes.
std::string_view Trecho(std::string_view s, size_t de, size_t ate) {
    if (de < 1 || de > s.size() || ate < de) return {};
    return s.substr(de - 1, std::min(ate, s.size()) - de + 1);
}

bool Digitos(std::string_view s) { return s.find_first_not_of("0123456789") == std::string_view::npos; }

// The modulus of a collection barcode's check digits: 10 for value-type digit 6 or 7.
int Modulo(std::string_view codigo) { return codigo.size() > 2 && (codigo[2] == '6' || codigo[2] == '7') ? 10 : 11; }

int Digito(char c) { return c >= '0' && c <= '9' ? c - '0' : 0; }

// The date at the head of the free field, when it is one from the issue on; else 0.
core::TDateTime DataNoCodBar(std::string_view codigo, core::TDateTime emissao) {
    const size_t de = codigo.size() > 1 && codigo[1] == '6' ? 24 : 20;
    const std::string_view data = Trecho(codigo, de, de + 7);
    if (data.size() != 8 || !Digitos(data)) return 0;
    const auto numero = [&](size_t p, size_t n) {
        int v = 0;
        for (char c : data.substr(p, n)) v = v * 10 + (c - '0');
        return v;
    };
    core::TDateTime dia = 0;
    if (!core::TryEncodeDate(numero(0, 4), numero(4, 2), numero(6, 2), dia)) return 0;
    return dia >= static_cast<double>(static_cast<long long>(emissao)) ? dia : 0;
}
}  // namespace

std::string LinhaDigitavelParaCodBar(std::string_view linha) {
    // Barcode: bank and currency (1-4), general digit (33), due factor and value (34-47),
    // then the free field that the three blocks of the line carry (5-9, 11-20, 22-31).
    std::string cod;
    cod += Trecho(linha, 1, 4);
    cod += Trecho(linha, 33, 33);
    cod += Trecho(linha, 34, 47);
    cod += Trecho(linha, 5, 9);
    cod += Trecho(linha, 11, 20);
    cod += Trecho(linha, 22, 31);
    return cod;
}

std::optional<std::string> ChecaCodigoBoleto(std::string_view texto, bool linhaDigitavel) {
    if (linhaDigitavel) {
        if (texto.size() > 47) return "Atenção! Quantidade de dígitos da Linha Digitável Incorreta!";
        bool ok = false;
        try {
            ok = ValidaLinhaDigitavel(texto);
        } catch (const core::EConvertError&) {
        }
        // The general digit is the line's fourth: a wrong one, or a factor or value typed
        // wrong under it, fails the barcode the line stands for.
        if (ok) try {
                ok = ValidaCodigoBarras(LinhaDigitavelParaCodBar(texto));
            } catch (const core::EConvertError&) {
                ok = false;
            }
        if (!ok) return "Atenção! Linha Digitável Incorreta!\nDac´s da Linha Digitável não conferem!";
        return std::nullopt;
    }
    if (texto.size() > 44) return "Atenção! Quantidade de dígitos do Código de Barra Incorreta!";
    bool ok = false;
    try {
        ok = ValidaCodigoBarras(texto);
    } catch (const core::EConvertError&) {
    }
    if (!ok) return "Atenção! Código de Barra Incorreto!\nDígito verificador do Código de Barras não confere!";
    return std::nullopt;
}

core::TDateTime VencimentoDoFator(std::string_view fator, core::TDateTime referencia) {
    if (fator.size() != 4 || !Digitos(fator)) return 0;
    const int n = (fator[0] - '0') * 1000 + (fator[1] - '0') * 100 + (fator[2] - '0') * 10 + (fator[3] - '0');
    if (n == 0) return 0;
    const core::TDateTime antigo = core::EncodeDate(1997, 10, 7) + n;
    if (n < 1000) return antigo;  // only the first cycle had them
    const core::TDateTime novo = core::EncodeDate(2025, 2, 22) + (n - 1000);
    const double dia = static_cast<double>(static_cast<long long>(referencia));
    return std::abs(novo - dia) < std::abs(antigo - dia) ? novo : antigo;
}

std::string MensagemCodBarCurto(int posicaoMaxima, size_t tamanho) {
    return "Atenção! Quantidade de dígitos do Código de Barra é insuficiente para a parametrização desse banco!\n"
           "Existem campos parametrizados que vão até a posição " +
           std::to_string(posicaoMaxima) + " e o código de barras informado possui apenas " + std::to_string(tamanho) +
           " posições.";
}

TCorteBoleto CortaCodBarBoleto(std::string_view texto, const std::vector<TCampoLeiaute>& campos,
                               const std::vector<std::string>& colunasDecimais) {
    TCorteBoleto corte;
    for (const TCampoLeiaute& c : campos) corte.posicaoMaxima = std::max(corte.posicaoMaxima, c.posicao + c.tamanho - 1);
    if (campos.empty()) return corte;
    if (texto.size() < static_cast<size_t>(std::max(corte.posicaoMaxima, 0))) {
        corte.erro = MensagemCodBarCurto(corte.posicaoMaxima, texto.size());
        return corte;
    }
    const auto decimal = [&](const std::string& nome) {
        return std::find(colunasDecimais.begin(), colunasDecimais.end(), nome) != colunasDecimais.end();
    };
    const auto numero = [&](const std::string& nome, std::string_view digitos, core::Currency& v) {
        if (core::Currency::TryParse(digitos, core::Settings().DecimalSeparator, v)) return true;
        corte.erro = "Atenção! O trecho \"" + std::string(digitos) + "\" do campo " + nome +
                     " não é um número válido!\nVerifique o código de barras e a parametrização desse banco.";
        return false;
    };
    for (const TCampoLeiaute& c : campos) {
        if (c.nome.empty()) continue;
        const std::string_view peca =
            c.posicao < 1 || c.tamanho < 1 ? std::string_view() : Trecho(texto, size_t(c.posicao), size_t(c.posicao + c.tamanho - 1));
        auto it = std::find_if(corte.valores.begin(), corte.valores.end(),
                               [&](const TValorCortado& v) { return v.nome == c.nome; });
        if (it == corte.valores.end()) {
            TValorCortado v{c.nome, decimal(c.nome) || c.nome == "VALOR_DOCUMENTO", {}, std::string(peca)};
            if (v.decimal) {
                if (!numero(c.nome, peca, v.valor)) return {corte.posicaoMaxima, corte.erro, {}};
                // The amount comes in cents.
                if (c.nome == "VALOR_DOCUMENTO") v.valor /= 100;
            }
            corte.valores.push_back(std::move(v));
            continue;
        }
        if (it->decimal) {
            const std::string junto = core::FormatCurr("0.##", it->valor) + std::string(peca);
            if (!numero(c.nome, junto, it->valor)) return {corte.posicaoMaxima, corte.erro, {}};
        } else {
            it->texto += peca;
        }
    }
    return corte;
}

std::optional<std::string> DecodificaCodBarFEBRABAN(std::string_view texto, core::TDateTime emissao,
                                                     TCodBarFEBRABAN& codigo) {
    codigo = TCodBarFEBRABAN{};
    if (texto.size() > 44) return "Atenção! Quantidade de dígitos do Código de Barra Incorreta!";
    codigo.codigoBarra = std::string(texto);
    std::string* blocos[] = {&codigo.linhaDigitavelBloco1, &codigo.linhaDigitavelBloco2, &codigo.linhaDigitavelBloco3,
                             &codigo.linhaDigitavelBloco4};
    for (size_t i = 0; i < 4; ++i) *blocos[i] = std::string(Trecho(texto, 11 * i + 1, 11 * i + 11));
    const std::string_view valor = Trecho(texto, 5, 15);
    core::Currency v;
    if (!valor.empty() && Digitos(valor) && core::Currency::TryParse(valor, ',', v)) codigo.Valor = v / 100;
    codigo.DataVencimento = DataNoCodBar(texto, emissao);
    const int modulo = Modulo(texto);
    const std::string semDigito = std::string(Trecho(texto, 1, 3)) + std::string(Trecho(texto, 5, 44));
    if (texto.size() < 4 || DigitoModulo10e11(semDigito, modulo) != Digito(texto[3]))
        return "Atenção! Dígito Verificador não confere!";
    for (std::string* b : blocos) *b += std::to_string(DigitoModulo10e11(*b, modulo));
    return std::nullopt;
}

bool VencimentoNoCodBar(std::string_view codigo, core::TDateTime emissao) {
    return codigo.size() == 44 && DataNoCodBar(codigo, emissao) > 0;
}

TErroBloco ChecaBlocoLinhaDigitavel(std::string_view bloco, std::string_view bloco1) {
    if (bloco.size() != 12) return TErroBloco::Tamanho;
    if (bloco1.size() < 12) return TErroBloco::Bloco1;
    if (DigitoModulo10e11(bloco.substr(0, 11), Modulo(bloco1)) != Digito(bloco[11])) return TErroBloco::Digito;
    return TErroBloco::Nenhum;
}

std::string MensagemBloco(TErroBloco erro) {
    switch (erro) {
        case TErroBloco::Tamanho:
            return "Atenção! O Bloco da Linha digitável deverá conter 12 dígitos. Por favor verifique.";
        case TErroBloco::Bloco1:
            return "Atenção! O Bloco 1 deve ser preenchido antes de preencher os demais blocos. Por favor verifique.";
        case TErroBloco::Digito:
            return "Atenção! Dígito Verificardo não confere!";
        case TErroBloco::Nenhum:
            break;
    }
    return {};
}

}  // namespace modalidade
