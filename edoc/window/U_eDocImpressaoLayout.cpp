// The print panel of companies without NF-e (paper notes through their layouts) and the
// commitment term of the load-list view (a document model), the receipts of the notes.
#include <memory>

#include "edoc/reports/AbastecimentoViagem.h"
#include "edoc/reports/CartaFrete.h"
#include "edoc/reports/ImpressaoLayout.h"
#include "edoc/reports/U_eDocImpressaoDocumentos.h"
#include "edoc/reports/U_ImprimeDocumento.h"
#include "edoc/reports/U_eDoc_Impressao_Comprovantes.h"
#include "edoc/window/U_eDoc.h"
#include "edoc/window/U_eDoc.sql.h"
#include "edoc/nfe/EnvioNFe.h"
#include "edoc/nfe/U_eDocNFe.sql.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Dialogs.h"
#include "platform/core/Exceptions.h"
#include "shell/GlobalListas.h"
#include "shell/GlobalSessao.h"
#include "platform/core/Text.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"

// The window's own handler for paper notes: it copies id, number and trimmed situation of each
// ticked note, then prints them through their layouts on the preferred printer.
void TF_eDoc::btnImprimeNotaClick(ui::Component*) {
    db::Query* selecao = selecionarNFe();
    std::vector<TNotaImpressao> notas;
    for (selecao->First(); !selecao->Eof(); selecao->Next())
        notas.push_back({selecao->FieldByName("ID_NOTA_FISCAL")->AsFloat(),
                         selecao->FieldByName("NUMERO_DOCUMENTO")->AsFloat(),
                         core::Trim(selecao->FieldByName("SITUACAO")->AsString())});
    // The grid shows what was printed, with the selection ticked again, also after a failure.
    struct Remarca {
        TF_eDoc& f;
        db::Query& selecao;
        // The grid is refreshed when the handler ends, on success or failure. Nothing may escape a
        // destructor, so a failing refresh is dropped and a print error already under way stays
        // the one reported.
        ~Remarca() {
            try {
                f.remarcarSelecionados(selecao);
            } catch (...) {
            }
        }
    } remarca{*this, *selecao};
    ImprimeNotasPorLayout(this, notas, core::Trim(impressoraPreferida_));
}

void TF_eDoc::btnTermoCompromissoClick(ui::Component*) {
    // The order of the two tests keeps the field from being read on a closed query; either one
    // failing aborts before key list 1 is changed.
    if (!Q_ParametrosVendas->Active() || Q_ParametrosVendas->FieldByName("ID_DOCUMENTO_TERMO_COMPROMISSO")->IsNull())
        core::ShowAndAbort(
            "É necessário parametrizar o documento referente ao Termo de Compromisso nos Parâmetros Comerciais aba "
            "Faturamento. Verifique!");
    const double modelo = Q_ParametrosVendas->FieldByName("ID_DOCUMENTO_TERMO_COMPROMISSO")->AsFloat();
    // Emptied, then filled from the ticked load lists, and only then read by the query.
    LimpaClausulaIn(1);
    selecionarNotasRomaneio();
    auto q = NovaQuery(U_eDoc_sql::RomaneiosTermoCompromisso);
    q->Open();
    // Built as one text with a line per load list, such as "7\r\n9" for two. It stays empty when
    // no row comes back, and the handler ends without creating the window.
    std::string romaneios;
    for (q->First(); !q->Eof(); q->Next())
        romaneios += (romaneios.empty() ? "" : "\r\n") + q->FieldByName("SEQUENCIAL_ROMANEIO")->AsString();
    if (romaneios.empty()) return;
    std::unique_ptr<TF_ImprimeDocumento> w(new TF_ImprimeDocumento(this));
    F_ImprimeDocumento = w.get();
    // Destroyed before w, so the global pointer never points at a deleted window, even if the
    // document fails.
    struct Libera {
        ~Libera() { F_ImprimeDocumento = nullptr; }
    } libera;
    w->ImprimeDocumentoSemTela({{"SEQUENCIAL_ROMANEIO", romaneios}}, modelo);
}

void TF_eDoc::btnComprovanteClick(ui::Component*) {
    db::Query* selecao = selecionarNFe();
    std::vector<TNotaComprovante> notas;
    for (selecao->First(); !selecao->Eof(); selecao->Next()) {
        // The id serves twice: it goes into the record and it asks whether this note's documents
        // carry fiscal value.
        const double id = selecao->FieldByName("ID_NOTA_FISCAL")->AsFloat();
        notas.push_back({id, selecao->FieldByName("NUMERO_DOCUMENTO")->AsString(),
                         core::Trim(selecao->FieldByName("SITUACAO")->AsString()),
                         int(selecao->FieldByName("FORMA_EMISSAO")->AsInteger()),
                         GeraDocumentoSemValidadeFiscal(id) != 0});
    }
    ImprimeComprovantes(this, notas);
}

// ---------------------------------------------------------------- CT-e documents

namespace {

// The action buttons off for the run, on again whatever happens.
struct BotoesDocumentos {
    TF_eDoc& f;
    // Locks on construction and unlocks in the destructor, so an error in the report cannot leave
    // the buttons off.
    explicit BotoesDocumentos(TF_eDoc& janela) : f(janela) { f.habilitaBotoesNFe(false, false); }
    ~BotoesDocumentos() { f.habilitaBotoesNFe(true, false); }
};

}  // namespace

void TF_eDoc::imprimeCartaFrete(bool imprimir) {
    BotoesDocumentos botoes(*this);
    // Called for its selection alone; the freight letters receive only the print or preview
    // option.
    cte->selecionar();
    TOpcoesCartaFrete opcoes;
    opcoes.imprimir = imprimir;
    ImprimeCartaFreteSelecao(opcoes);
}

void TF_eDoc::previewAbastecimentoViagem(bool imprimir) {
    // The list is cleared before the selection is read, so a failure there leaves no ids of an
    // earlier report behind.
    LimpaClausulaIn(5);
    try {
        db::Query* selecao = cte->selecionar();
        for (selecao->First(); !selecao->Eof(); selecao->Next())
            InsereClausulaIn(5, Variant(selecao->FieldByName("ID_CTE")->AsFloat()));
    } catch (const core::EAbort&) {
        throw;
    } catch (const std::exception&) {
        // An empty selection finds no fuel order, which the report says.
    }
    BotoesDocumentos botoes(*this);
    ImprimeAbastecimentoViagem(imprimir);
}

void TF_eDoc::documentosCTe() {
    // List 16 carries the ticked CT-e to the dialog. It is filled before the dialog is created.
    LimpaClausulaIn(16);
    try {
        db::Query* selecao = cte->selecionar();
        for (selecao->First(); !selecao->Eof(); selecao->Next())
            InsereClausulaIn(16, Variant(selecao->FieldByName("ID_CTE")->AsFloat()));
    } catch (const core::EAbort&) {
        throw;
    } catch (const std::exception&) {
        // The dialog then offers nothing.
    }
    {
        std::unique_ptr<TF_eDocImpressaoDocumentos> d(new TF_eDocImpressaoDocumentos(
            this, {[this](bool imprimir) { imprimeCartaFrete(imprimir); },
                   [this](bool imprimir) { previewAbastecimentoViagem(imprimir); }, nullptr}));
        F_eDocImpressaoDocumentos = d.get();
        // Resets the global pointer before the dialog itself is destroyed, as locals die in
        // reverse order.
        struct Limpa {
            ~Limpa() { F_eDocImpressaoDocumentos = nullptr; }
        } limpa;
        d->ShowModal();
    }
    // Follows the closing of the dialog in every case except an abort or error that leaves the
    // method earlier.
    edoc::cte::geraNotaEntradaCartaFrete();
}

// ---------------------------------------------------------------- cancelling printed notes

void TF_eDoc::cancelarNotaImpressa(std::int64_t id_nota) {
    // Reads the cancellation date and reason stored for the note; both are passed on below, the
    // reason trimmed.
    auto q = NovaQuery(U_eDocNFe_sql::Q_Cancelamento);
    q->ParamByName("ID_NOTA_FISCAL")->SetAsInteger(id_nota);
    q->Open();
    // Opened before the two writes, so the cancellation record and the note's new state are
    // committed together.
    db::Transaction transacao(*q->Database());
    edoc::nfe::registrarCancelamentoNFe(id_nota, q->FieldByName("DATA_CANCELAMENTO_NFE")->AsFloat(),
                                        core::Trim(q->FieldByName("JUSTIFICATIVA_CANCELAMENTO")->AsString()));
    auto u = NovaQuery(U_eDoc_sql::SetarNotaImpressaCancelada);
    u->ParamByName("ID_NOTA_FISCAL")->SetAsInteger(id_nota);
    // The affected row count is the test: 1 means the note was printed and is now cancelled, while
    // 0 throws before Commit is reached.
    u->ExecSQL();
    // Only a printed note is cancelled here: anything else would be told as done and not be.
    if (u->RowsAffected() != 1)
        throw core::Exception("Atenção! A Nota " + q->FieldByName("NUMERO_DOCUMENTO")->AsString() +
                              " não está impressa e não foi cancelada.");
    transacao.Commit();
}

// The second flag keeps documents and receipts usable when the rest is off: false with true leaves
// just those two on. Cancelling by form also needs the load-list tab to be the active page.
void TF_eDoc::habilitaControlesImpressao(bool habilitar, bool habilitarCasoException) {
    btnCancelaIntegral->SetEnabled(habilitar);
    btnDocumentosImpressao->SetEnabled(habilitar || habilitarCasoException);
    btnComprovante->SetEnabled(habilitar || habilitarCasoException);
    btnCancelaFormulario->SetEnabled(habilitar && PageControl1->ActivePage() == TabSheetRomaneio);
}

// The selection is checked and the clerk asked before anything is locked or reset, so a refusal or
// a "no" leaves the window as it was. pImprime goes unchanged to gerenciaCancelamento.
void TF_eDoc::cancelarImpressao(int pImprime) {
    db::Query* selecao = selecionarNFe();
    verificaSelecaoCancelamento(*selecao);
    if (ui::MessageDlg("Deseja realmente Cancelar esta(s) Nota(s)?", ui::mtConfirmation, {ui::mbYes, ui::mbNo}) !=
        ui::mrYes)
        return;
    // Created before the controls are switched off, so they come back on every later exit. The
    // active page is looked at again at that moment.
    struct Habilita {
        TF_eDoc& f;
        ~Habilita() { f.habilitaControlesImpressao(true, false); }
    } habilita{*this};
    // These data are shared and outlive a run, so the reason, the confirmation and the per-note
    // entries are reset; otherwise an earlier confirmation could count for these notes.
    TDadosCancelamento& dados = DadosCancelamento();
    dados.justificativa.clear();
    dados.confirmado = false;
    dados.recepcaoPorNota.clear();
    dados.destinoPorNota.clear();
    habilitaControlesImpressao(false, false);
    try {
        gerenciaCancelamento(*selecao, pImprime);
        // The flag was set to false above, so true here means this run was confirmed. The
        // cancellation group appears only then, and only on the NF-e tab.
        if (dados.confirmado && TabSheetNFe->TabVisible()) {
            GroupCancelamento->SetHeight(50);
            GroupCancelamento->SetVisible(true);
        }
    } catch (const core::EAbort&) {
        throw;
    } catch (const std::exception& e) {
        // The notes are ticked again before the error is logged, so the clerk sees the message
        // with the same selection. An abort skips this and goes to the caller.
        remarcarSelecionados(*selecao);
        exibirLog("", ui::clRed);
        exibirLog(e.what(), ui::clRed);
    }
}

// Whole cancellation passes 0 and cancellation by form passes 1; the two buttons differ in nothing
// else.
void TF_eDoc::btnCancelaIntegralClick(ui::Component*) { cancelarImpressao(0); }
void TF_eDoc::btnCancelaFormularioClick(ui::Component*) { cancelarImpressao(1); }
