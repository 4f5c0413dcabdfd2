/*
 * Runs three modal helpers of the title editor that work on a row shared through a data source, so
 * what is typed lands in the tab's own query. The instruction editor opens its controls by the
 * row's state, then checks a typed or searched code through one exit handler, which fills the rest
 * of the row. The remark viewer shows the row's text read-only, and the follow-up dialog ties a
 * date edit to a check box. Nothing here posts the row.
 */
#include "receivables/titles/DialogosAbas.h"

#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Text.h"
#include "platform/core/Utf8.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"
#include "receivables/titles/AbasTitulo.h"
#include "shell/GlobalSessao.h"
#include "shell/dialogs/C_PesquisaGlobal2.h"
#include "shell/dialogs/Dialogos.h"

TF_Titulo_Receber_Novo_Detalhe_Instrucao* F_Titulo_Receber_Novo_Detalhe_Instrucao = nullptr;
TF_Titulo_Receber_Novo_Observacao_Instrucao* F_Titulo_Receber_Novo_Observacao_Instrucao = nullptr;
TF_Acompanhamento_Titulo_Receber* F_Acompanhamento_Titulo_Receber = nullptr;

namespace {

// The colour tells the clerk whether the edit takes input. A caller can pass another closed
// colour, as the complement does with the menu colour.
void Escreve(ui::CustomEdit* e, bool escreve, ui::TColor fechado = ui::clBtnFace) {
    e->SetEnabled(escreve);
    e->SetColor(escreve ? ui::clWindow : fechado);
}

}  // namespace

// ---- the instruction editor ----

TF_Titulo_Receber_Novo_Detalhe_Instrucao::TF_Titulo_Receber_Novo_Detalhe_Instrucao(ui::Component* AOwner,
                                                                                 db::DataSource* instrucoes,
                                                                                 std::function<bool()> tituloNovo)
    : TF_DetailGrid2(AOwner), tituloNovo_(std::move(tituloNovo)) {
    // The controls must exist before the data source is handed to them.
    CriaComponentes(this);
    for (ui::DBEdit* e : {E_Data, DBEdit1, DBEdit2}) e->SetDataSource(instrucoes);
    M_Observacao->SetDataSource(instrucoes);
    T_Descricao->SetDataSource(instrucoes);
    FirstTabField = E_Data;
}

TF_Titulo_Receber_Novo_Detalhe_Instrucao* TF_Titulo_Receber_Novo_Detalhe_Instrucao::Exemplo(ui::Component* AOwner) {
    return new TF_Titulo_Receber_Novo_Detalhe_Instrucao(AOwner, nullptr, {});
}

// The code edit takes the focus when the editor shows again (its show handler).
void TF_Titulo_Receber_Novo_Detalhe_Instrucao::Novo() {
    TF_DetailGrid2::Novo();
}

void TF_Titulo_Receber_Novo_Detalhe_Instrucao::FormShow(ui::Component* Sender) {
    TF_DetailGrid2::FormShow(Sender);
    // Code, date and complement open only while the row is being inserted; an instruction already
    // stored is shown closed. The search button follows the same rule.
    const bool nova = MainTable && MainTable->State() == db::DataSetState::Insert;
    for (ui::CustomEdit* e : std::initializer_list<ui::CustomEdit*>{E_Data, DBEdit1, DBEdit2}) Escreve(e, nova);
    b_instrucao->SetEnabled(nova);
    // The function may be empty, as Exemplo passes it, and calling an empty std::function throws,
    // hence the test before the call. The date comes from the server's clock with its time cut
    // off, not from the workstation.
    if (tituloNovo_ && tituloNovo_()) {
        if (nova) MainTable->FieldByName("DATA")->SetAsDateTime(core::DateOf(DataHoraServidor()));
        Escreve(E_Data, false);
    } else if (!nova || MainTable) {
        Escreve(E_Data, false);
    }
    if (DBEdit1->CanFocus()) DBEdit1->SetFocus();
}

// Works only on a row being inserted, so leaving the edit of a stored instruction changes nothing.
// The code is written to the row first and read back as an integer for the lookup.
void TF_Titulo_Receber_Novo_Detalhe_Instrucao::DBEdit1Exit(ui::Component*) {
    if (!MainTable || MainTable->State() != db::DataSetState::Insert) return;
    db::Field* codigo = MainTable->FieldByName("CODIGO_INSTRUCAO_COBRANCA");
    const std::string texto = core::Trim(DBEdit1->Text());
    if (texto.empty()) {
        MainTable->FieldByName("COMPLEMENTO")->Clear();
        return;
    }
    codigo->SetAsString(texto);
    titulos::TipoInstrucaoTitulo tipo;
    // A returned refusal means the instruction may not be used. An error puts the focus back on
    // the code and returns; any other kind shows its message and aborts. Both leave before the
    // description and complement are touched.
    if (auto r = titulos::LeInstrucaoVisivel(codigo->AsInteger(), UsuarioAtual(), tipo)) {
        if (r->tipo == titulos::RecusaTitulo::Tipo::Erro) {
            ui::MessageDlg(r->mensagem, ui::mtError, {ui::mbOK});
            DBEdit1->SetFocus();
            return;
        }
        ui::MessageDlg(r->mensagem, ui::mtInformation, {ui::mbOK});
        core::Abort();
    }
    // The complement has three outcomes. A type that takes one opens the edit; kind "V" also opens
    // it but fills in "." and makes it read-only; a type without one gets "." and a closed edit.
    if (tipo.temComplemento) {
        Escreve(DBEdit2, true);
        DBEdit2->SetReadOnly(false);
        if (tipo.tipoComplemento == "V") {
            MainTable->FieldByName("COMPLEMENTO")->SetAsString(".");
            DBEdit2->SetReadOnly(true);
        }
    } else {
        MainTable->FieldByName("COMPLEMENTO")->SetAsString(".");
        Escreve(DBEdit2, false, ui::clMenu);
    }
    MainTable->FieldByName("DESCRICAO")->SetAsString(tipo.descricao);
    MainTable->FieldByName("TIPO_COMPLEMENTO")->SetAsString(tipo.tipoComplemento);
}

// The search ends in the same exit handler as typing, so a chosen code goes through the same
// lookup and refusals.
void TF_Titulo_Receber_Novo_Detalhe_Instrucao::b_instrucaoClick(ui::Component*) {
    if (!b_instrucao->Enabled()) return;
    if (DBEdit1->CanFocus()) DBEdit1->SetFocus();
    if (!F_PesquisaGlobal2) dialogs::CriaPesquisasGlobais(ui::Application);
    Variant v = F_PesquisaGlobal2->Open(
        "SELECT descricao \"Descrição\", codigo_instrucao_cobranca \"Código\" FROM KORVA_FIN.Instrucao_Cobranca "
        "WHERE visivel_titulo_receber = 1 AND "
        "korva_fin.pkg_instrucao_cobranca.permissao_usuario(codigo_instrucao_cobranca) = 1",
        2, 1, 1, pgWordSearch);
    // A dialog left without a choice leaves the row as it was.
    if (v.IsNull() || v.IsEmpty()) return;
    MainTable->FieldByName("CODIGO_INSTRUCAO_COBRANCA")->SetAsString(v.AsString());
    // DBEdit1Exit reads the edit's text and not the field, so the text must be set before the
    // call.
    DBEdit1->SetText(v.AsString());
    DBEdit1Exit(DBEdit1);
}

// ---- the remark viewer ----

TF_Titulo_Receber_Novo_Observacao_Instrucao::TF_Titulo_Receber_Novo_Observacao_Instrucao(ui::Component* AOwner,
                                                                                       db::DataSource* instrucoes)
    : TFilter(AOwner) {
    CriaComponentes(this);
    M_Observacao->SetDataSource(instrucoes);
}

TF_Titulo_Receber_Novo_Observacao_Instrucao* TF_Titulo_Receber_Novo_Observacao_Instrucao::Exemplo(ui::Component* AOwner) {
    return new TF_Titulo_Receber_Novo_Observacao_Instrucao(AOwner, nullptr);
}

// With no data source, no dataset or a closed one, the text counts as empty and the window still
// opens. Length is counted in code points, so an accented letter counts once though UTF-8 stores
// it in two bytes: 500 letters show no bar, 501 do.
void TF_Titulo_Receber_Novo_Observacao_Instrucao::MostraObservacao() {
    db::DataSet* d = M_Observacao->DataSource() ? M_Observacao->DataSource()->DataSet() : nullptr;
    const std::string texto = d && d->Active() ? d->FieldByName("OBSERVACAO")->AsString() : std::string();
    M_Observacao->SetScrollBars(core::CodePointCount(texto) <= 500 ? ui::TScrollStyle::ssNone
                                                               : ui::TScrollStyle::ssVertical);
    // The memo is bound to the live row, so read-only keeps the viewer from editing it.
    M_Observacao->SetReadOnly(true);
    ShowModal();
}

void TF_Titulo_Receber_Novo_Observacao_Instrucao::B_OKClick(ui::Component*) { SetModalResult(ui::mrOk); }

// ---- the follow-up dialog ----

TF_Acompanhamento_Titulo_Receber::TF_Acompanhamento_Titulo_Receber(ui::Component* AOwner, db::DataSource* comentarios)
    : TF_DetailGrid5(AOwner) {
    CriaComponentes(this);
    M_Comentario->SetDataSource(comentarios);
    E_Proximo->SetDataSource(comentarios);
}

TF_Acompanhamento_Titulo_Receber* TF_Acompanhamento_Titulo_Receber::Exemplo(ui::Component* AOwner) {
    return new TF_Acompanhamento_Titulo_Receber(AOwner, nullptr);
}

void TF_Acompanhamento_Titulo_Receber::FormShow(ui::Component* Sender) {
    TF_DetailGrid5::FormShow(Sender);
    // The box starts checked when the row already holds a next date; a missing or closed table
    // reads as no date.
    const bool tem = MainTable && MainTable->Active() && !MainTable->FieldByName("DATA_PROX_OCORRENCIA")->IsNull();
    CB_Proximo->SetChecked(tem);
    // Called directly so that the date edit matches the box even when setting the box changed
    // nothing.
    CB_ProximoClick(CB_Proximo);
}

void TF_Acompanhamento_Titulo_Receber::CB_ProximoClick(ui::Component*) {
    // Unchecking keeps a date already typed.
    Escreve(E_Proximo, CB_Proximo->Checked());
}
