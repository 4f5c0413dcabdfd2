#pragma once
// The cost allocation of a payable title ("Distribuição Financeira"): the lines of
// KORVA_FIN.CUSTO_TITULO_PAGAR that share its value among commitments and cost objects.
// Here are its rules without a window: who may add, change or delete lines, the value a new
// line proposes, the checks of a line's save and delete, the completeness check
// `Verifica_Rateio` and the regeneration from the purchase invoice `GeraCustoTituloPagar`.
// They read the title as the list's dataset holds it; the editor's tab and the line dialog
// show their refusals.
#include <cstdint>
#include <optional>
#include <string>

#include "payables/TituloPagar.h"
#include "platform/core/DateTime.h"
#include "platform/db/DataSet.h"

namespace custos {

// The three actions of the rights check, with the words of their messages.
enum class TAcaoDistribuicao { Adicionar = 0, Alterar = 1, Excluir = 2 };

// `VerificaPermissaoDistribuicao`: the user's right to the action on the title's lines.
std::optional<titulos::TRecusa> VerificaPermissaoDistribuicao(TAcaoDistribuicao acao, db::DataSet& titulo);

// What the title's stored lines add up to (0 without lines) and how many there are.
struct TTotalCusto {
    double total = 0;
    int linhas = 0;
};
TTotalCusto TotalCusto(std::int64_t titulo);

// The value a new line proposes: what is left to allocate of the stored lines, or the
// title's whole value while it has none.
double ValorNovaLinha(db::DataSet& titulo);

// `Verifica_Rateio`: while the editor is editable, on a title of a value not 0 whose species
// requires an allocation, the stored lines must add up to the value to the cent; otherwise
// the refusal names both amounts. Nothing is checked in any other case.
std::optional<titulos::TRecusa> VerificaRateio(db::DataSet& titulo, bool editavel);

// A line as its save sees it: the commitment, the cost object (0 without) and, for a line
// that is changed, what was stored.
struct TLinhaCusto {
    std::int64_t empenho = 0;
    std::int64_t objeto = 0;
    bool nova = true;
    std::int64_t empenhoGravado = 0;
    std::int64_t objetoGravado = 0;
};

// The save rules of a line, in their order; the first refusal ends them. With the unified
// chart of accounts a commitment whose account has no cost centre takes no cost object: the
// rules clear `linha.objeto`, and the caller clears the line's.
std::optional<titulos::TRecusa> ChecaLinhaCusto(db::DataSet& titulo, TLinhaCusto& linha);
// The same where the cleared object does not matter.
inline std::optional<titulos::TRecusa> ChecaLinhaCusto(db::DataSet& titulo, const TLinhaCusto& linha) {
    TLinhaCusto copia = linha;
    return ChecaLinhaCusto(titulo, copia);
}
// The delete rule: the lines of a title from a purchase invoice under cost control stay.
std::optional<titulos::TRecusa> ChecaExclusaoLinhaCusto(db::DataSet& titulo);

// The reminder after a delete: "Atenção! Faltam ..." while something is left to allocate.
std::optional<std::string> AvisoFaltaDistribuir(db::DataSet& titulo);

// The conditions of the regeneration: a title of a purchase invoice without lines, or whose
// value changed from the stored one, issued on or after "Data_Sistema_Custo_NE".
bool DeveGerarCusto(db::DataSet& titulo);
// Has the database regenerate the title's lines from its invoice: the block that commits
// the connection, or inside a transaction already running, the block alone.
void GeraCustoTituloPagar(std::int64_t nota, std::int64_t titulo, core::TDateTime vencimento);
// Has the database fill the lines from a stored allocation table (committing, as the
// regeneration does, unless a transaction someone else runs is open).
void IncluiTabelaRateio(std::int64_t tabela, std::int64_t titulo);

}  // namespace custos
