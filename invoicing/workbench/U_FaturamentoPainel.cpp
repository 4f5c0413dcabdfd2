// The billing-date control and the fiscal-document dashboard of the workbench: the day's
// state for the chosen company and date, opening and closing it through the database's
// package, the eight counters of the day's notes and the list behind each. Its
// components are in U_FaturamentoPainel.form, its statements in U_FaturamentoPainel.sql.
#include "invoicing/workbench/U_FaturamentoPainel.h"

#include <string>
#include <vector>

#include "invoicing/workbench/U_DocumentosInconsistentes.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "shell/GlobalSessao.h"

namespace {

// The blocks of the documents list each counter switches on (the others are off).
struct Blocos {
    // Compared as whole text with the code a click passes, so "C", "CO" and "COA" never match one
    // another.
    const char* codigo;
    std::vector<std::string> blocos;
};
// The full set that is switched off before a counter's own blocks go on. A block used in kBlocos
// must be listed here too, or the other counters' lists would not have it switched off.
const std::vector<std::string> kTodosBlocos{
    "CRITERIO-DATA-SAIDA",           "CRITERIO-EMISSAO-NORMAL", "CRITERIO-FATURADO",
    "CRITERIO-FATURADO-02",          "CRITERIO-AUTORIZADO",     "CRITERIO-DIGITACAO",
    "CRITERIO-PROCESSAMENTO",        "CRITERIO-CONTINGENCIA",   "CRITERIO-CONTINGENCIA-ANTERIORES",
    "CRITERIO-EMISSAO-CONTINGENCIA", "CRITERIO-DENEGADO",       "CRITERIO-CANCELADA"};
// "F" is the base pair, and "A", "DI", "P", "D" and "C" each add one block to it. "CO" swaps the
// normal-emission block for the two contingency ones and adds processing; "COA" is "CO" with the
// earlier-days block in place of the exit date.
const Blocos kBlocos[] = {
    {"F", {"CRITERIO-DATA-SAIDA", "CRITERIO-EMISSAO-NORMAL"}},
    {"A", {"CRITERIO-DATA-SAIDA", "CRITERIO-EMISSAO-NORMAL", "CRITERIO-AUTORIZADO"}},
    {"DI", {"CRITERIO-DATA-SAIDA", "CRITERIO-EMISSAO-NORMAL", "CRITERIO-DIGITACAO"}},
    {"P", {"CRITERIO-DATA-SAIDA", "CRITERIO-EMISSAO-NORMAL", "CRITERIO-PROCESSAMENTO"}},
    {"CO", {"CRITERIO-DATA-SAIDA", "CRITERIO-CONTINGENCIA", "CRITERIO-EMISSAO-CONTINGENCIA", "CRITERIO-PROCESSAMENTO"}},
    {"COA",
     {"CRITERIO-CONTINGENCIA-ANTERIORES", "CRITERIO-CONTINGENCIA", "CRITERIO-EMISSAO-CONTINGENCIA",
      "CRITERIO-PROCESSAMENTO"}},
    {"D", {"CRITERIO-DATA-SAIDA", "CRITERIO-EMISSAO-NORMAL", "CRITERIO-DENEGADO"}},
    {"C", {"CRITERIO-DATA-SAIDA", "CRITERIO-EMISSAO-NORMAL", "CRITERIO-CANCELADA"}},
};

}  // namespace

// The context is stored first because both BeforeOpen handlers read the company from it. The
// components are built next, so that the queries exist when the handlers are attached. The
// handlers capture this object, so it must stay in place for as long as the queries can be opened.
void TFaturamentoPainel::Cria(ui::Component* dono, ui::WinControl* pai, Contexto contexto) {
    contexto_ = std::move(contexto);
    CriaComponentes(this, dono, pai);
    Q_Painel->BeforeOpen = [this](db::DataSet* d) { Q_PainelBeforeOpen(d); };
    Q_ControleDataFaturamento->BeforeOpen = [this](db::DataSet* d) { Q_ControleDataFaturamentoBeforeOpen(d); };
}

// ---- state and counters ------------------------------------------------------------------

void TFaturamentoPainel::Q_ControleDataFaturamentoBeforeOpen(db::DataSet*) {
    // Bound at each opening, so a close and reopen is enough to pick up a changed date or company.
    Q_ControleDataFaturamento->ParamByName("DATA_FATURAMENTO")->SetAsDate(edtDataFaturamentoControle->Date());
    Q_ControleDataFaturamento->ParamByName("CODIGO_EMPRESA")->SetAsInteger(contexto_.empresa());
}

void TFaturamentoPainel::Q_PainelBeforeOpen(db::DataSet*) {
    Q_Painel->ParamByName("DATA_FATURAMENTO")->SetAsDate(edtDataFaturamentoControle->Date());
    Q_Painel->ParamByName("CODIGO_EMPRESA")->SetAsInteger(contexto_.empresa());
}

// Re-reads the counters only; the day's state has its own query and refresh.
void TFaturamentoPainel::Atualiza() {
    Q_Painel->Close();
    Q_Painel->Open();
}

void TFaturamentoPainel::AtualizaSituacao() {
    Q_ControleDataFaturamento->Close();
    Q_ControleDataFaturamento->Open();
    // A day without a control row gives an empty state, which takes the last branch below: label
    // hidden, opening allowed, closing not.
    std::string situacao =
        Q_ControleDataFaturamento->IsEmpty() ? "" : Q_ControleDataFaturamento->FieldByName("SITUACAO")->AsString();
    if (situacao == "A") {
        pnl_EtiquetaSituacaoFat->SetVisible(true);
        pnl_EtiquetaSituacaoFat->SetColor(ui::clGreen);
        pnl_EtiquetaSituacaoFat->SetCaption("ABERTO");
    } else if (situacao == "F") {
        pnl_EtiquetaSituacaoFat->SetVisible(true);
        pnl_EtiquetaSituacaoFat->SetColor(ui::clGray);
        pnl_EtiquetaSituacaoFat->SetCaption("FECHADO");
    } else {
        pnl_EtiquetaSituacaoFat->SetVisible(false);
    }
    // Anything but "A" can be opened, so a closed day ("F") can be reopened. Exactly one of the
    // two buttons is enabled at a time.
    btn_abrir->SetEnabled(situacao != "A");
    btn_Fechar->SetEnabled(situacao == "A");
}

void TFaturamentoPainel::edtDataFaturamentoControleChange(ui::Component*) {
    Atualiza();
    AtualizaSituacao();
}

void TFaturamentoPainel::btnAtualizarClick(ui::Component*) { Atualiza(); }

// The timer leaves the state label and the buttons alone; they change with the date or through
// opening and closing.
void TFaturamentoPainel::TMR_PainelTimer(ui::Component*) { Atualiza(); }

// ---- opening and closing the billing day --------------------------------------------------

namespace {

// The package's refusal as the user reads it.
void MostraErro(const std::exception& e) {
    ui::MessageDlg("Erro: " + MensagemErroPacote(e.what()), ui::mtInformation, {ui::mbOK});
}

}  // namespace

// Opens or closes the chosen day through the package; its refusal is shown, and the
// panel shows what the database holds.
void TFaturamentoPainel::ExecutaDataFaturamento(const std::vector<std::string>& procedimento) {
    try {
        auto q = NovaQuery(procedimento);
        q->ParamByName("CODIGO_EMPRESA")->SetAsInteger(contexto_.empresa());
        q->ParamByName("DATA_FATURAMENTO")->SetAsDate(edtDataFaturamentoControle->Date());
        q->ExecSQL();
        // Reached only when the package accepted the call. After a refusal the label and buttons
        // keep what the caller's refresh showed just before.
        AtualizaSituacao();
    } catch (const core::EAbort&) {
        // Caught ahead of the general handler so that an abort goes on to the caller without an
        // error message.
        throw;
    } catch (const std::exception& e) {
        MostraErro(e);
    }
}

void TFaturamentoPainel::btn_abrirClick(ui::Component*) {
    if (ui::MessageDlg("Deseja Abrir o Faturamento do dia " + edtDataFaturamentoControle->Text() + "?",
                       ui::mtConfirmation, {ui::mbYes, ui::mbNo}) != ui::mrYes)
        return;
    // Refreshed before the call, so that the panel is current even if the package refuses. The
    // state read here does not stop the call; the decision is left to the package.
    AtualizaSituacao();
    Atualiza();
    ExecutaDataFaturamento(U_FaturamentoPainel_sql::ABRIR_DATA_FATURAMENTO);
}

void TFaturamentoPainel::btn_FecharClick(ui::Component*) {
    if (ui::MessageDlg("Deseja Fechar o Faturamento do dia " + edtDataFaturamentoControle->Text() + "?",
                       ui::mtConfirmation, {ui::mbYes, ui::mbNo}) != ui::mrYes)
        return;
    AtualizaSituacao();
    Atualiza();
    auto contingencia =
        NovaQuery(U_FaturamentoPainel_sql::NOTA_CONTINGENCIA);
    contingencia->ParamByName("DATA_FATURAMENTO")->SetAsDate(edtDataFaturamentoControle->Date());
    contingencia->ParamByName("CODIGO_EMPRESA")->SetAsInteger(contexto_.empresa());
    contingencia->Open();
    // The second question comes only when the count is above zero: with 0 the day goes straight to
    // closing, with 3 the user must answer Yes first. Any other answer leaves the day as it was.
    if (contingencia->FieldByName("NOTA_CONTINGENCIA")->AsInteger() > 0 &&
        ui::MessageDlg("Encontramos notas em contingência que não foram transmitidas ainda. Deseja continuar?",
                       ui::mtConfirmation, {ui::mbYes, ui::mbNo}) != ui::mrYes)
        return;
    ExecutaDataFaturamento(U_FaturamentoPainel_sql::FECHAR_DATA_FATURAMENTO);
}

// ---- the list behind a counter --------------------------------------------------------------

void TFaturamentoPainel::ExibeNotasPainel(const std::string& codigo) {
    // Created without an owner, so the guard below is what frees it.
    ui::CreateForm<TF_DocumentosInconsistentes>(
        nullptr, F_DocumentosInconsistentes,
        contexto_.exibeNotas);
    struct Libera {
        // Runs on every way out, including the return on an empty list and an exception from the
        // query, and clears the global pointer as well.
        ~Libera() { ui::FreeAndNil(F_DocumentosInconsistentes); }
    } libera;
    db::Query* q = F_DocumentosInconsistentes->Q_DocumentosInconsistentes;
    q->Close();
    // Everything goes off first, so only the chosen counter's blocks remain. For "A" that leaves
    // exit date, normal emission and authorized; a code missing from kBlocos would leave them all
    // off.
    AtivaBlocosSQL(q, kTodosBlocos, false);
    for (const Blocos& b : kBlocos)
        if (codigo == b.codigo) AtivaBlocosSQL(q, b.blocos, true);
    q->ParamByName("DATA_FATURAMENTO")->SetAsDate(edtDataFaturamentoControle->Date());
    q->ParamByName("CODIGO_EMPRESA")->SetAsInteger(contexto_.empresa());
    q->Open();
    // The form is already built at this point but is never shown for an empty list.
    if (q->IsEmpty()) {
        ui::MessageDlg("Sem dados para exibir!", ui::mtInformation, {ui::mbOK});
        return;
    }
    F_DocumentosInconsistentes->ShowModal();
}

// The code passed by each click must be one of those in kBlocos, since that match alone selects
// the criteria.
void TFaturamentoPainel::DBTXT_FaturadasClick(ui::Component*) { ExibeNotasPainel("F"); }
void TFaturamentoPainel::DBTXT_AutorizadasClick(ui::Component*) { ExibeNotasPainel("A"); }
void TFaturamentoPainel::DBTXT_DigitacaoClick(ui::Component*) { ExibeNotasPainel("DI"); }
void TFaturamentoPainel::DBTXT_ProcessamentoClick(ui::Component*) { ExibeNotasPainel("P"); }
void TFaturamentoPainel::DBTXT_ContingenciaClick(ui::Component*) { ExibeNotasPainel("CO"); }
void TFaturamentoPainel::DBTXT_AnterioresClick(ui::Component*) { ExibeNotasPainel("COA"); }
void TFaturamentoPainel::DBTXT_DenegadasClick(ui::Component*) { ExibeNotasPainel("D"); }
void TFaturamentoPainel::DBTXT_CanceladasClick(ui::Component*) { ExibeNotasPainel("C"); }
