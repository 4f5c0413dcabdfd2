#pragma once
// The editor's side of a title's modality lines: the title's wallet value, the defaults of a
// new line and the checks a line passes before it is stored (in their order), as functions
// over the line and what the editor knows of the title. The editor's line query runs them at
// its events and shows the refusal; the tests call them directly.
#include <optional>
#include <string>
#include <string_view>

#include "payables/TituloPagar.h"

namespace modalidade {

// A line as the rules read and write it, by column: "" reads a null or empty column.
class TLinha {
public:
    virtual ~TLinha() = default;
    virtual std::string Texto(std::string_view coluna) const = 0;
    virtual double Numero(std::string_view coluna) const = 0;  // 0 for null
    virtual void Escreve(std::string_view coluna, const std::string& valor) = 0;
    virtual void Limpa(std::string_view coluna) = 0;
};

// What the save checks read beside the line.
struct TContextoGravacao {
    // Of the title: VALOR, VALOR_ABERTO, VALOR_ATUALIZADO, VALOR_LIQUIDO.
    double valor = 0, valorAberto = 0, valorAtualizado = 0, valorLiquido = 0;
    // The stored lines: VALOR_TOTAL and VALOR_MODALIDADE_BAIXADA of the totals (0 without lines).
    double totalLinhas = 0, totalBaixado = 0;
    // A line being changed: the VALOR it has stored.
    std::optional<double> valorGravado;
    std::string leiaute;             // the paying bank's remittance layout (the window's)
    bool validarCnpjCpf = false;     // installation setting "validar_cnpj_cpf" = 1
};

// The checks in their order; the first refusal, with the control to focus ("VALOR" for
// the value edit, "DESCRICAO_MODALIDADE" for the form's list). Before a refusal the checks
// may already have changed the line (the padded account type, the Bradesco check digits),
// as the window keeps them.
std::optional<titulos::TRecusa> ChecaLinhaModalidade(TLinha& linha, const TContextoGravacao& c);

// The favoured party's document, when the installation asks for it.
std::optional<titulos::TRecusa> ValidaFavorecido(const TLinha& linha, bool validarCnpjCpf);
bool CpfValido(std::string_view cpf);
bool CnpjValido(std::string_view cnpj);

// The value a new line proposes: the title's updated value less what the open lines cover.
double ValorNovaLinha(double valorAtualizado, double totalLinhas, double totalBaixado);

// The wallet value and the add button, each time the lines are read.
struct TCarteira {
    bool adiciona = false;                 // the add button is enabled (unless the invoice is closed)
    std::optional<double> valorCarteira;   // VALOR_CARTEIRA to write; none: left as stored
};
// `liquido`: the title's net value today; `pagoFora`: paid outside the lines; `lancado` and
// `rejeitado`: VALOR_TOTAL_LANCADO and VALOR_TOTAL_REJEITADO; `temLinhas`; `aberto`: no DATA_BAIXA.
TCarteira ValorCarteira(double liquido, double pagoFora, double lancado, double rejeitado, bool temLinhas, bool aberto);

}  // namespace modalidade
