#pragma once
// The payable-title record: the defaults of a new title, the checks and derived values
// of a post, what entering edit reads again, who may change a title in approval and the
// emission-date window. They run on the list's dataset (U_Titulo_Pagar.h), whatever
// window drives it, and are called directly by the tests. What a caller hands over (the
// purchase invoice being entered, or the goods return) comes in `TContextoTituloPagar`.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/DateTime.h"
#include "platform/db/DataSet.h"
#include "platform/db/Query.h"

namespace titulos {

// The purchase invoice the entry holds while it adds or changes one of its due dates.
struct TNotaEntrada {
    std::int64_t sequencial = 0;
    std::int64_t empresa = 0;
    std::int64_t fornecedor = 0;  // 0: the invoice has none (then the customer)
    std::int64_t cliente = 0;
    double valorTotal = 0;
    std::int64_t numero = 0;
    std::int64_t categoria = 0;   // SEQUENCIAL_CATEGORIA_ENTRADA
    std::string especie;          // the invoice's ESPECIE
    std::string flag;             // "Adiciona", "AdicionaImpostoRetido" or other
    std::string insereDataVencimentoTitulo;  // empty: the title's due dates start empty
    bool fechada = false;         // closed invoice (or automatic freight titles): values locked
    core::TDateTime entrada = 0;  // the invoice's entry date, the title's emission (0: today)
};

// The goods return a title is made for.
struct TDevolucao {
    std::int64_t empresa = 0;
    std::int64_t cliente = 0;  // written into CODIGO_FORNECEDOR
    double valor = 0;
};

// Who opens the list: the purchase-invoice entry, the goods-returns wizard or neither.
struct TContextoTituloPagar {
    std::optional<TNotaEntrada> nota;
    std::optional<TDevolucao> devolucao;
};

// How a refused check is shown.
enum class TTipoAviso { Erro, Advertencia, Informacao, Atencao };

// A refused post: its message, the box it is shown in and the field the focus goes to
// (empty: none).
struct TRecusa {
    std::string mensagem;
    TTipoAviso tipo = TTipoAviso::Erro;
    std::string foco;
};

// Shows the refusal in a message box of its kind (OK button).
void MostraRecusa(const TRecusa& recusa);

// Posts a cached-updates query's row and applies it in a transaction that joins the caller's
// when one runs (its commit is then the caller's); on a failure the row goes back into edit
// and the error goes on. The returns-mode saves of the title and its lines.
void GravaNaTransacao(db::Query& q);
// Deletes a cached-updates query's current row and applies it in a transaction that joins the
// caller's when one runs; on a failure the cached deletion is undone and the error goes on.
// The returns-mode deletions of the title's lines.
void ExcluiNaTransacao(db::Query& q);

// The database user name as the payables compare it: trimmed, upper case.
std::string UsuarioTitulos();

// The defaults of a row just inserted into `t`, in their order; `empresaDaLista` is the
// code of the current row of the list's company list (0 for "<Todas>"), `hoje` the
// workstation's date.
void NovoTitulo(db::DataSet& t, std::int64_t empresaDaLista, const TContextoTituloPagar& contexto,
                core::TDateTime hoje);

// What the post check needs beyond the row.
struct TChecagemTitulo {
    core::TDateTime hoje = 0;
    bool temLinhasCusto = false;  // the editor's cost-allocation lines hold a row
};

// The checks and derived values before a post, in their order; the first refusal ends
// them (the row keeps what the checks before it derived). A species code that matches no
// species raises EConvertError, as the missing key's conversion would.
std::optional<TRecusa> ChecaTitulo(db::DataSet& t, const TChecagemTitulo& checagem);

// Entering edit: the net value's format, then the approval and the due date as stored.
void AoEditarTitulo(db::DataSet& t);

// The days back an other-expenses title may be dated ("p$dias_emissao_titulo_avulso", 0 without).
int DiasEmissaoAvulso();
// True when the row is being inserted with an origin starting with "D" and the window is set.
bool habilitarDataEmissao(db::DataSet& t);
// The emission-date window's refusal for a new other-expenses title dated outside it.
std::optional<TRecusa> ChecaDataEmissao(db::DataSet& t, core::TDateTime hoje);

// A title without approval and visto opens for change; one with them only when the
// company lets titles in approval be changed (`alteraTituloPagar` not 0).
bool PodeAlterar(db::DataSet& t, int alteraTituloPagar);

// Unlinks the stored title from its purchase invoices at once, in one transaction (joining the
// caller's when one runs): its own invoice key is cleared and its due-date rows deleted.
void DesvinculaNotasEntrada(std::int64_t titulo);

}  // namespace titulos
