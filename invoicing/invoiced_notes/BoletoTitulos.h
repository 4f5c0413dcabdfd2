#pragma once
// The bank-slip window's rules without a window: the checks of a print on pre-printed forms,
// which bank's layout prints the selection, and the title query handed to the layout.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/DateTime.h"

namespace db {
class Query;
}

namespace boletos_nota {

// One row of the window's list as the print sees it.
struct TLinhaBoleto {
    std::int64_t notaSaida = 0;  // SEQUENCIAL_NOTA_SAIDA
    std::int64_t banco = 0;      // the title's bank
    bool selecionada = false;
};

struct TPedidoImpressao {
    std::int64_t primeiro = 0, confirmacao = 0;  // "Nro. 1º Boleto" and its confirmation
    bool frigSoap = false;                 // the company's line of business is FRIG or SOAP
    std::int64_t bancoDigitado = 0;        // the bank edit; 0: every bank
    std::vector<TLinhaBoleto> linhas;
};

enum class Recusa { SemNumero, NaoConfere, NumeroInvalido, SemNota, DoisBancos };
struct TRecusa {
    Recusa motivo;
    std::string texto;
};

// The first refusal of the print, in the window's order; nothing when it may print.
std::optional<TRecusa> RecusaImpressao(const TPedidoImpressao& p);
// The bank whose layout prints: the typed one, else the one bank of the selected rows.
std::int64_t BancoDoLayout(const TPedidoImpressao& p);
// The chosen invoices, in list order.
std::vector<std::int64_t> NotasSelecionadas(const TPedidoImpressao& p);

// The title query of the layouts from the window's design text: the chosen invoices (through
// key 0 of KORVA.CLAUSULA_IN, or the comma list `clausula`), the order by title number and
// its parameters. Left closed: the layout opens it.
void PreparaTitulos(db::Query& q, const std::vector<std::string>& sqlBase, bool chave0, const std::string& clausula,
                    std::int64_t primeiro, std::int64_t banco, core::TDateTime dataBase);

}  // namespace boletos_nota
