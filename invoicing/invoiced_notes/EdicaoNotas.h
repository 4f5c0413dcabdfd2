#pragma once
// The changing actions of the invoiced-note list without their dialogs: the audit lines,
// the checks that refuse an action, and each action's writing step, whole in one
// transaction on "Data_Base" (an error rolls all of it back and passes on). The windows
// ask the clerk and call these; tests call them alone.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/DateTime.h"

namespace notas_faturadas {

// ---- audit lines --------------------------------------------------------------------------

enum class TAcaoNota { Inclusao, Alteracao, Exclusao, Cancelamento, Gravacao, Liberacao };

// The one line an action leaves in the audit log, with the server's date as "dd/mm/yyyy".
std::string TextoAuditoria(TAcaoNota acao, const std::string& nota, const std::string& total,
                           const std::string& usuario, core::TDateTime data);
// The action word the log records it under.
std::string PalavraAuditoria(TAcaoNota acao);
// Records the line for the list ("F_Nota_Faturada"); commits the session, so it is never
// called inside an action's transaction.
void RegistraAuditoria(TAcaoNota acao, const std::string& nota, const std::string& total);

// ---- the list's rows: a new note and the checks before a row is saved -------------------

// The number a hand-added FRIG or SOAP note gets: one above the highest of its series.
std::int64_t ProximoNumeroSerie(const std::string& serie);
// "Sim"/"Não" for the bank slip ("CO") and the trade bill ("CA") of the order's collection.
struct TCobrancaNota {
    std::string boleto = "Não", duplicata = "Não";
};
TCobrancaNota CobrancaDoPedido(std::int64_t pedido);
// Whether the order is sold through a representative whose commission is of composition "R"
// and who is the customer itself (its note takes the editor's payment condition).
bool RepresentanteEOCliente(std::int64_t pedido, std::int64_t cliente);
// Why a row may not be saved, none when it may: a fiscal seal another printed note carries
// (only when editing a note, with seals in use) and an order that is not the load list's
// (order 0 of a hand-added FRIG or SOAP note included).
struct TGravacaoNota {
    std::int64_t nota = 0, romaneio = 0;
    std::optional<std::int64_t> pedido;  // none while the note has no order at all
    bool inserindo = false;
    int utilizaSeloFiscal = 0;
    std::string seloFiscal;
};
std::optional<std::string> RecusaGravacao(const TGravacaoNota& g);

// ---- freight bills -------------------------------------------------------------------------

// The freight button's caption: "Gerar CTRC" while a live note of the load list has no
// freight bill, else "CTRC".
std::string LegendaFrete(std::int64_t romaneio);

// ---- "Liberar Notas" ----------------------------------------------------------------------

// Key 0 becomes the selection and its printed notes go back to "G", numbered 1000 above
// their print; the others stay as they are. Returns how many notes were released.
std::int64_t LiberaNotas(const std::vector<std::int64_t>& notas);

// ---- "Alterar Obs" ------------------------------------------------------------------------

// The memo's text over the selected notes' body remarks (or after them, with a blank, when
// `acrescentar`); only notes still in "G" change.
void AtualizaObservacao(const std::vector<std::int64_t>& notas, const std::string& texto, bool acrescentar);

// ---- cancellation -------------------------------------------------------------------------

// The message that stops the cancellation before the dialog (a production emitter of the
// electronic invoice cancels there), none otherwise.
std::optional<std::string> RecusaCancelamento(int utilizaNfe, int tipoAmbiente, int tipoEmissor);

struct TCancelamento {
    std::int64_t nota = 0, pedido = 0, empresa = 0;
    std::string situacao;       // the note's, as listed
    std::string ramo;           // the company's line of business
    std::string calculo;        // calculo_faturamento
    std::int64_t marchant = 0;  // the load list's marchant orders
    std::string distribuir;     // "C": a distributed load
    std::string motivo;         // at most 40 characters
    bool reimprimir = false;    // a new note for reprinting

    // Through the sales package (P) and a distributed load (L).
    bool PeloPacote() const;
    bool Distribuida() const { return marchant > 0 || distribuir == "C"; }
};
// A new note for reprinting may be asked only for a printed note, not with METODO_B or H.
bool PodeReimprimir(const std::string& situacao, const std::string& calculo);
// The reason on the note, the package's cancellation (P), the batches freed (L without a
// reprint) and the order cancelled when no valid note of it remains (always without P
// nor L): one transaction.
void CancelaNota(const TCancelamento& c);

// ---- "&Desfazer" --------------------------------------------------------------------------

// The invoicing of one order of the load list taken back, in one transaction.
void DesfazFaturamento(std::int64_t romaneio, std::int64_t pedido);

// ---- delete -------------------------------------------------------------------------------

struct TExclusao {
    std::int64_t nota = 0, romaneio = 0;
    bool frigSoap = false;  // the note's company is "FRIG" or "SOAP"
    bool marchant = false;  // the load list is marchant or distributed
};
// A FRIG or SOAP note takes its loaded rows and receivable titles with it, a marchant load's
// batches given to its items are free again; then the note goes with its items and their
// weighed boxes, its NF-e in typing is cancelled and its order, left without a valid note,
// is open again. An NF-e the authority has, or a FRIG or SOAP note's title received,
// refuses in words. All or nothing.
void ExcluiNota(const TExclusao& e);
// A note saved without a number goes again with its items, their weighed boxes and the
// order batches given to them, all or nothing; a numbered note is left as it is.
void ExcluiNotaSemNumero(std::int64_t nota);

}  // namespace notas_faturadas
