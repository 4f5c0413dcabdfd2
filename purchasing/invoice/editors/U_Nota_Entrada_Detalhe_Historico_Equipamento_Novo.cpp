/*
 * Edits one equipment note of the invoice, tying it to an asset by code. A code typed in DBEdit4
 * and one picked in the global search both end in DBEdit4Exit, which looks it up for this invoice
 * and copies code, id and description into the row. MainTable has to be set from outside before
 * the form is shown. The header query may be null and serves just to give the invoice number.
 */
#include "purchasing/invoice/editors/U_Nota_Entrada_Detalhe_Historico_Equipamento_Novo.h"

#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/ui/Dialogs.h"
#include "purchasing/invoice/HistoricoEquipamentoNota.sql.h"
#include "shell/GlobalSessao.h"
#include "shell/dialogs/C_PesquisaGlobal.h"

TF_Nota_Entrada_Detalhe_Historico_Equipamento_Novo::TF_Nota_Entrada_Detalhe_Historico_Equipamento_Novo(
    ui::Component* AOwner, db::Query* cabecalho)
    : TF_DetailGrid2(AOwner), cabecalho_(cabecalho) {
    CriaComponentes(this);
    TF_DetailGrid2::FormCreate(this);
    FirstTabField = DBEdit4;
}

TF_Nota_Entrada_Detalhe_Historico_Equipamento_Novo* TF_Nota_Entrada_Detalhe_Historico_Equipamento_Novo::Exemplo(
    ui::Component* AOwner) {
    db::Query* linhas = NovaQuery(AOwner, "Q_HistoricoEquip", HistoricoEquipamentoNota_sql::Q_HistoricoEquip);
    linhas->ParamByName("sequencial_nota_entrada")->SetAsInteger(0);
    linhas->Open();
    auto* f = new TF_Nota_Entrada_Detalhe_Historico_Equipamento_Novo(AOwner, nullptr);
    f->MainTable = linhas;
    return f;
}

std::int64_t TF_Nota_Entrada_Detalhe_Historico_Equipamento_Novo::Nota() const {
    // Without a header the lookups are bound to invoice 0, so a form built by Exemplo can still
    // run them.
    return cabecalho_ ? cabecalho_->FieldByName("SEQUENCIAL_NOTA_ENTRADA")->AsInteger() : 0;
}

void TF_Nota_Entrada_Detalhe_Historico_Equipamento_Novo::FormShow(ui::Component* Sender) {
    // Bound at every show, before the base handler runs, so the edits follow whichever MainTable
    // is set at that moment.
    DS_Historico->SetDataSet(MainTable);
    TF_DetailGrid2::FormShow(Sender);
}

void TF_Nota_Entrada_Detalhe_Historico_Equipamento_Novo::DBEdit4KeyDown(ui::Component*, ui::Word& Key,
                                                                        ui::ShiftState) {
    if (Key == ui::VK_F3) b_equipamentoClick(b_equipamento);
}

void TF_Nota_Entrada_Detalhe_Historico_Equipamento_Novo::b_equipamentoClick(ui::Component*) {
    if (DBEdit4->CanFocus()) DBEdit4->SetFocus();
    TF_PesquisaGlobal* p = F_PesquisaGlobal;
    // The search window is shared, so its query is closed and its previous SQL dropped before this
    // text goes in; the parameters can be bound only once the new SQL is there.
    p->Query->Close();
    p->Query->SQL().Clear();
    for (const std::string& l : HistoricoEquipamentoNota_sql::PesquisaBem) p->Query->SQL().Add(l);
    p->Query->ParamByName("sequencial_nota_entrada")->SetAsInteger(Nota());
    p->Query->ParamByName("WordSearch")->SetAsString("%");
    p->ResultField = 1;
    p->WordSearch = true;
    const Variant v = p->Open();
    // A null or empty result leaves the row as it was.
    if (v.IsNull() || v.IsEmpty()) return;
    if (MainTable->State() == db::DataSetState::Browse) MainTable->Edit();
    MainTable->FieldByName("CODIGO_BEM")->SetAsInteger(v.AsInteger());
    // The code alone is not enough: the exit handler validates it and fills ID_BEM and DESCRICAO
    // with the values that belong to it.
    DBEdit4Exit(DBEdit4);
}

void TF_Nota_Entrada_Detalhe_Historico_Equipamento_Novo::DBEdit4Exit(ui::Component*) {
    std::int64_t codigo = 0;
    const std::string texto = core::Trim(DBEdit4->Text());
    // Blank text is looked up as 0 and text that is no number as -1, so "12a" goes through the
    // same query as a real code instead of raising a conversion error.
    if (!texto.empty() && !core::TryStrToInt64(texto, codigo)) codigo = -1;
    auto q = NovaQuery(HistoricoEquipamentoNota_sql::BemPorCodigo);
    q->ParamByName("sequencial_nota_entrada")->SetAsInteger(Nota());
    q->ParamByName("codigo_bem")->SetAsInteger(codigo);
    q->Open();
    // Nothing has been written yet at this point, so a code that isn't found leaves the row's
    // asset fields alone and the focus returns to the edit.
    if (q->IsEmpty()) {
        ui::MessageDlg("Bem Inválido! Não existe lançamento para o mesmo nesta nota !", ui::mtInformation, {ui::mbOK});
        if (DBEdit4->CanFocus()) DBEdit4->SetFocus();
        return;
    }
    if (MainTable->State() == db::DataSetState::Browse) MainTable->Edit();
    MainTable->FieldByName("CODIGO_BEM")->SetAsInteger(q->FieldByName("CODIGO_BEM")->AsInteger());
    MainTable->FieldByName("ID_BEM")->SetAsInteger(q->FieldByName("ID_BEM")->AsInteger());
    MainTable->FieldByName("DESCRICAO")->SetAsString(q->FieldByName("DESCRICAO")->AsString());
}
