// The MDF-e tab (TAbaMDFe): the load lists of a period whose notes are all authorised,
// with the state of their manifest; generating the manifest of one of them and handing
// the manifests of the ticked ones to the document manager.
#include "invoicing/workbench/U_FaturamentoMDFe.h"

#include <memory>

#include "edoc/window/U_eDoc.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "shell/U_Global.h"

namespace {

// Position of the custom period in comboPeriodoMDfe, counted from 0, so the seventh entry.
// Reordering the combo's entries requires changing it here, as both the refresh and the closing of
// the combo depend on it.
constexpr int kPeriodoPersonalizado = 6;

}  // namespace

TAbaMDFe::TAbaMDFe(ui::Component* dono, ui::WinControl* aba, TContextoAbaMDFe contexto)
    : dono_(dono), contexto_(std::move(contexto)) {
    CriaComponentes(this, dono, aba);
}

void TAbaMDFe::Q_MDFeAfterOpen(db::DataSet* d) {
    // An outer-joined key may be empty: only the selection is ever posted, in the cache.
    for (int i = 0; i < d->FieldCount(); ++i) d->Fields(i)->SetRequired(false);
    // FindField gives null for a column the query does not bring, so the format is applied only
    // when the column is there. Negatives appear in parentheses: -1234.5 as (1,234.50), in the
    // separators of the locale.
    if (auto* v = d->FindField("TOTAL_VALOR_MERCADORIA_TRANSP")) v->SetDisplayFormat(",0.00;(,0.00)");
    if (auto* p = d->FindField("TOTAL_PESO_BRUTO_CARGA")) p->SetDisplayFormat(",0.000;(,0.000)");
}

// ---- the refresh ------------------------------------------------------------------------

void TAbaMDFe::Atualiza() {
    // Only the custom period needs confirming. A refusal aborts before the query is closed, so the
    // rows already on screen stay.
    if (comboPeriodoMDfe->ItemIndex() == kPeriodoPersonalizado &&
        !contexto_.confirmaPeriodo(DataIniMDFe, DataFimMDFe, Q_MDFe))
        core::Abort();
    // Must come before the dates are read: it is handed the chosen period and both date boxes,
    // which feed the parameters below.
    contexto_.aplicaPeriodo(comboPeriodoMDfe->ItemIndex(), DataIniMDFe, DataFimMDFe);
    Q_MDFe->Close();
    Q_MDFe->ParamByName("data_inicial")->SetAsDate(core::DateOf(DataIniMDFe->Date()));
    Q_MDFe->ParamByName("data_final")->SetAsDate(core::DateOf(DataFimMDFe->Date()));
    Q_MDFe->ParamByName("codigo_empresa")->SetAsInteger(contexto_.empresa());
    // Each situation goes to the query as a 1 or 0 of its own, so any combination of boxes can be
    // asked for.
    Q_MDFe->ParamByName("ABERTO")->SetAsInteger(cbMDFeAbertos->Checked() ? 1 : 0);
    Q_MDFe->ParamByName("EMITIDO")->SetAsInteger(cbMDFeEmitidos->Checked() ? 1 : 0);
    Q_MDFe->ParamByName("DENEGADO")->SetAsInteger(cbMDFeDenegados->Checked() ? 1 : 0);
    Q_MDFe->ParamByName("CANCELADO")->SetAsInteger(cbMDFeCancelados->Checked() ? 1 : 0);
    Q_MDFe->ParamByName("ENCERRADO")->SetAsInteger(cbMDFeEncerrados->Checked() ? 1 : 0);
    Q_MDFe->ParamByName("SEM_MDFE")->SetAsInteger(cbSemMDFe->Checked() ? 1 : 0);
    Q_MDFe->Open();
}

void TAbaMDFe::comboPeriodoMDfeCloseUp(ui::Component*) {
    // Choosing the custom period only shows the date boxes and waits: the dates are still to be
    // typed, so no refresh is made yet.
    if (comboPeriodoMDfe->ItemIndex() == kPeriodoPersonalizado) {
        pnDataMDFe->SetVisible(true);
        if (DataIniMDFe->CanFocus()) DataIniMDFe->SetFocus();
        return;
    }
    pnDataMDFe->SetVisible(false);
    if (comboPeriodoMDfe->CanFocus()) comboPeriodoMDfe->SetFocus();
    // The refresh is asked of the workbench through the callback, not made by calling Atualiza
    // directly.
    contexto_.atualiza();
}

// The six boxes only ask for a refresh; their new state is read by Atualiza when it fills the
// parameters.
void TAbaMDFe::cbMDFeAbertosPropertiesChange(ui::Component*) { contexto_.atualiza(); }
void TAbaMDFe::cbMDFeEmitidosPropertiesChange(ui::Component*) { contexto_.atualiza(); }
void TAbaMDFe::cbMDFeDenegadosPropertiesChange(ui::Component*) { contexto_.atualiza(); }
void TAbaMDFe::cbMDFeCanceladosPropertiesChange(ui::Component*) { contexto_.atualiza(); }
void TAbaMDFe::cbMDFeEncerradosPropertiesChange(ui::Component*) { contexto_.atualiza(); }
void TAbaMDFe::cbSemMDFePropertiesChange(ui::Component*) { contexto_.atualiza(); }

// ---- selection ----------------------------------------------------------------------------

int TAbaMDFe::QuantidadeMDFeSelecionados() {
    int n = 0;
    const int linhas = grdMDFeDBTableView1->RowCount();
    // Counts what the grid shows as ticked, by comparing the cell text with the column's checked
    // value. A row the grid does not list is not counted.
    for (int i = 0; i < linhas; ++i)
        if (grdMDFeDBTableView1->CellText(i, DBTVSelecao) == DBTVSelecao->ValueChecked()) ++n;
    return n;
}

// The rows as the grid shows them, each reached by its bookmark, the current row kept.
void TAbaMDFe::MarcaRomaneiosMDFe(int valor) {
    // A valor of 1 ticks every displayed row, 0 clears it and a negative one inverts it. With no
    // rows there is no current position to keep, so it leaves at once.
    if (!Q_MDFe->Active() || Q_MDFe->IsEmpty()) return;
    db::Bookmark atual = Q_MDFe->GetBookmark();
    const std::vector<db::Bookmark> linhas = grdMDFeDBTableView1->DisplayRows();
    db::Field* selecao = Q_MDFe->FieldByName("SELECAO");
    // Keeps the grid from following the cursor through every row; it must be undone on each way
    // out, which is the job of restaura.
    Q_MDFe->DisableControls();
    auto restaura = [&] {
        // An edit left open by an error is cancelled first, because moving to another row would
        // try to post it again. Controls are enabled last, once the original row is current.
        if (Q_MDFe->State() == db::DataSetState::Edit) Q_MDFe->Cancel();
        Q_MDFe->GotoBookmark(atual);
        Q_MDFe->EnableControls();
    };
    try {
        for (db::Bookmark linha : linhas) {
            Q_MDFe->GotoBookmark(linha);
            // When inverting, 1 becomes 0 and anything else becomes 1; an empty selection reads as
            // 0 and so becomes ticked.
            int nova = valor < 0 ? (selecao->AsInteger() == 1 ? 0 : 1) : valor;
            // Rows already at the wanted value are not edited. An empty one is still written when
            // clearing, so it ends as 0 and not null.
            if (!selecao->IsNull() && selecao->AsInteger() == nova) continue;
            Q_MDFe->Edit();
            selecao->SetAsInteger(nova);
            Q_MDFe->Post();
        }
    } catch (...) {
        // The position and controls are put back before the error goes on to the caller.
        restaura();
        throw;
    }
    restaura();
}

void TAbaMDFe::InverteSelecaoMDFe() { MarcaRomaneiosMDFe(-1); }

// The three buttons share one routine: 1 ticks all, 0 clears all and the inversion passes -1.
void TAbaMDFe::SpeedButton11Click(ui::Component*) { MarcaRomaneiosMDFe(1); }
void TAbaMDFe::SpeedButton10Click(ui::Component*) { MarcaRomaneiosMDFe(0); }
void TAbaMDFe::SpeedButton9Click(ui::Component*) { InverteSelecaoMDFe(); }

// ---- generating a manifest ------------------------------------------------------------------

void TAbaMDFe::btnGerarMDFeClick(ui::Component*) {
    // Exactly one ticked load list is required; none and more than one each have their own
    // message, and both stop before anything is written.
    int selecionados = QuantidadeMDFeSelecionados();
    if (selecionados == 0) {
        ui::MessageDlg("Não foi selecionado um Romaneio para gerar o MDFe.", ui::mtWarning, {ui::mbOK});
        core::Abort();
    }
    if (selecionados > 1) {
        ui::MessageDlg("É permitido selecionar apenas 1 romaneio para gerar o MDFe.", ui::mtWarning, {ui::mbOK});
        core::Abort();
    }
    if (!Q_MDFe->IsEmpty()) {
        Q_MDFe->DisableControls();
        // The checks in the loop leave through Abort, so the controls are enabled by a destructor,
        // which runs on that path as well as at the normal end.
        struct Reativa {
            db::Query* q;
            ~Reativa() { q->EnableControls(); }
        } reativa{Q_MDFe};
        const std::vector<db::Bookmark> linhas = grdMDFeDBTableView1->DisplayRows();
        for (int i = 0; i < int(linhas.size()); ++i) {
            if (grdMDFeDBTableView1->CellText(i, DBTVSelecao) != DBTVSelecao->ValueChecked()) continue;
            // The key of the row itself, never parsed back from the text on screen.
            db::Value romaneio;
            grdMDFeDBTableView1->ReadRecord(linhas[size_t(i)],
                                            [&] { romaneio = Q_MDFe->FieldByName("SEQUENCIAL_ROMANEIO")->Value(); });
            // The ticked row need not be the current one. Making it current is what lets the field
            // reads below refer to the chosen load list.
            Q_MDFe->Locate("SEQUENCIAL_ROMANEIO", romaneio);
            // A load list that already has a manifest key is refused, so a second one is not
            // generated for it.
            if (!Q_MDFe->FieldByName("ID_MDFE")->IsNull()) {
                ui::MessageDlg("Para gerar o MDFe o Romaneio deve estar com a situação \"Sem MDFe\".", ui::mtWarning,
                               {ui::mbOK});
                core::Abort();
            }
            // With this flag at 0 the manifest is issued in the name of the load list's company,
            // so a carrier registered for that company must exist. With any other value the lookup
            // is skipped.
            if (Q_MDFe->FieldByName("GERAR_CONHECIMENTO_TRANSPORTE")->AsInteger() == 0) {
                auto q = NovaQuery(U_FaturamentoMDFe_sql::TransportadoraDaEmpresa);
                q->ParamByName("codigo_empresa")->SetAsInteger(contexto_.empresa());
                q->Open();
                if (q->IsEmpty()) {
                    ui::MessageDlg("Não é possível gerar o MDFe porque a transportadora \"" +
                                       Q_MDFe->FieldByName("CODIGO_TRANSPORTADORA")->AsString() + " - " +
                                       Q_MDFe->FieldByName("NOME_TRANSPORTADORA")->AsString() +
                                       "\" está configurada para gerar o MDFe em nome da Empresa do Romaneio e não "
                                       "foi encontrada uma transportadora com o mesmo CNPJ cadastrado.",
                                   ui::mtWarning, {ui::mbOK});
                    core::Abort();
                }
            }
            auto gera = NovaQuery(U_FaturamentoMDFe_sql::GeraMDFeRomaneio);
            gera->ParamByName("seq_romaneio")->SetAsInteger(Q_MDFe->FieldByName("SEQUENCIAL_ROMANEIO")->AsInteger());
            gera->ExecSQL();
            // The count above guarantees a single ticked row, so the remaining rows need not be
            // visited.
            break;
        }
    }
    ui::MessageDlg("Operação concluída.", ui::mtInformation, {ui::mbOK});
    // Reloads the list, so that the load list appears with the state of its new manifest.
    contexto_.atualiza();
}

// ---- handing manifests to the document manager ------------------------------------------------

void TAbaMDFe::b_eDocMDFeClick(ui::Component*) {
    if (QuantidadeMDFeSelecionados() == 0) {
        ui::MessageDlg("Selecione um romaneio para continuar!", ui::mtWarning, {ui::mbOK});
        core::Abort();
    }
    // Key list 16 carries the chosen manifests to the document manager. It is emptied first, or
    // keys from an earlier click would go along.
    LimpaClausulaIn(16);
    const std::vector<db::Bookmark> linhas = grdMDFeDBTableView1->DisplayRows();
    for (int i = 0; i < int(linhas.size()); ++i) {
        if (grdMDFeDBTableView1->CellText(i, DBTVSelecao) != DBTVSelecao->ValueChecked()) continue;
        db::Value id;
        grdMDFeDBTableView1->ReadRecord(linhas[size_t(i)], [&] { id = Q_MDFe->FieldByName("ID_MDFE")->Value(); });
        // One ticked row without a manifest stops the whole hand-off. With three ticked and the
        // third at fault, two keys are already in the list, but the window is not opened and the
        // next click empties it.
        if (id.IsNull()) {
            ui::MessageDlg(
                "Para continuar todos os romaneios selecionados devem estar com situação diferente de \"Sem MDFe\".",
                ui::mtWarning, {ui::mbOK});
            core::Abort();
        }
        // The key keeps its numeric kind, whole or floating, as the database field delivered it.
        InsereClausulaIn(16, id.IsInteger() ? Variant(id.Integer()) : Variant(id.Float()));
    }
    // Created only after every ticked row has passed, so the key list is complete when
    // gerenciarMDFe runs.
    ui::CreateForm<TF_eDoc>(dono_, F_eDoc);
    struct Libera {
        ~Libera() { ui::FreeAndNil(F_eDoc); }
    } libera;
    F_eDoc->gerenciarMDFe();
    // Reached only when gerenciarMDFe returns without an error. The window is freed after this
    // callback, when the function ends.
    contexto_.eDocFechado();
}

// ---- row colours ------------------------------------------------------------------------------

void TAbaMDFe::grdMDFeDBTableView1CustomDrawCell(ui::Component*, ui::GridColumn*, ui::CellStyle& Style) {
    // Black is the fallback for a situation that none of the cases below recognises.
    Style.fontColor = ui::clBlack;
    std::string situacao = Q_MDFe->FieldByName("SITUACAO_MDFE")->AsString();
    // The colours come from the fonts of the filter boxes, which thus serve as the legend of the
    // grid: changing a box's font changes its rows too. D and P share the colour of the open ones.
    if (situacao == "D" || situacao == "P") Style.fontColor = cbMDFeAbertos->Font().Color;
    else if (situacao == "A") Style.fontColor = cbMDFeEmitidos->Font().Color;
    else if (situacao == "G") Style.fontColor = cbMDFeDenegados->Font().Color;
    else if (situacao == "C") Style.fontColor = cbMDFeCancelados->Font().Color;
    else if (situacao == "E") Style.fontColor = cbMDFeEncerrados->Font().Color;
    else if (Q_MDFe->FieldByName("ID_MDFE")->IsNull()) Style.fontColor = cbSemMDFe->Font().Color;
    // Comes last because a selected row must override the colour of its situation, to stay
    // readable on the selection background.
    if (grdMDFeDBTableView1->RowDrawnSelected(Q_MDFe->GetBookmark())) {
        Style.fontColor = ui::clWhite;
        Style.color = 6956042;
    }
}
