// The asset tab's grids: the serial and plate numbers of the item's assets (a row per unit,
// made by the item's storing), its CIAP instalments by month (their values typed only on an
// operation 'T' of an open invoice), and the item's asset locations by cost object, each row
// written at once.
#include <string>
#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/db/Field.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Grids.h"
#include "purchasing/invoice/LinhasSql.h"
#include "purchasing/items/PatrimonioGradesItem.sql.h"
#include "purchasing/items/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "shell/GlobalSessao.h"
#include "shell/dialogs/C_PesquisaGlobal2.h"

namespace {

bool GradeEmEdicao(db::DataSet* d) {
    return d->Active() && (d->State() == db::DataSetState::Edit || d->State() == db::DataSetState::Insert);
}

void ChaveGrade(db::Query* q, const char* nome, db::Field* f) {
    q->ParamByName(nome)->SetDataType(db::FieldType::Integer);
    q->ParamByName(nome)->SetAsInteger(f && !f->IsNull() ? f->AsInteger() : 0);
}

}  // namespace

void TF_Nota_Entrada_Detalhe_Item_Novo::AbreSeriePlaca() {
    if (Q_SeriePlaca->SQL().Count() == 0) {
        compras::CarregaSql(Q_SeriePlaca->SQL(), PatrimonioGradesItem_sql::Q_SeriePlaca);
        compras::CarregaSql(UPD_SeriePlaca->ModifySQL(), PatrimonioGradesItem_sql::UPD_SeriePlaca_ModifySQL);
    }
    Q_SeriePlaca->Close();
    ChaveGrade(Q_SeriePlaca, "sequencial_item_entrada", Item("SEQUENCIAL_ITEM_ENTRADA"));
    Q_SeriePlaca->Open();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::AbreCiapBem() {
    if (Q_CiapBem->SQL().Count() == 0) {
        compras::CarregaSql(Q_CiapBem->SQL(), PatrimonioGradesItem_sql::Q_CiapBem);
        compras::CarregaSql(upd_CiapBem->ModifySQL(), PatrimonioGradesItem_sql::upd_CiapBem_ModifySQL);
    }
    Q_CiapBem->Close();
    ChaveGrade(Q_CiapBem, "SEQUENCIAL_ITEM_ENTRADA", Item("SEQUENCIAL_ITEM_ENTRADA"));
    // The first instalment falls in the month the invoice came in.
    Q_CiapBem->ParamByName("DATA_AQUISICAO")->SetDataType(db::FieldType::DateTime);
    Q_CiapBem->ParamByName("DATA_AQUISICAO")->SetAsDateTime(Nota("DATA_ENTRADA")->AsDateTime());
    Q_CiapBem->Open();
    if (db::Field* v = Q_CiapBem->FindField("VALOR")) v->SetDisplayFormat("R$ ,0.000;-R$ ,0.000");
}

void TF_Nota_Entrada_Detalhe_Item_Novo::AbreLocalizacoes() {
    if (Q_Localizacao_Bem->SQL().Count() == 0) {
        compras::CarregaSql(Q_Localizacao_Bem->SQL(), PatrimonioGradesItem_sql::Q_LocalizacaoBemGrade);
        compras::CarregaSql(Upd_Localizacao_Bem->InsertSQL(), PatrimonioGradesItem_sql::Upd_Localizacao_Bem_InsertSQL);
        compras::CarregaSql(Upd_Localizacao_Bem->ModifySQL(), PatrimonioGradesItem_sql::Upd_Localizacao_Bem_ModifySQL);
        compras::CarregaSql(Upd_Localizacao_Bem->DeleteSQL(), PatrimonioGradesItem_sql::Upd_Localizacao_Bem_DeleteSQL);
    }
    Q_Localizacao_Bem->Close();
    ChaveGrade(Q_Localizacao_Bem, "sequencial_item_entrada", Item("SEQUENCIAL_ITEM_ENTRADA"));
    Q_Localizacao_Bem->Open();
    if (db::Field* d = Q_Localizacao_Bem->FindField("DESCRICAO")) d->SetReadOnly(false);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::pcPatrimonioChange(ui::Component*) {
    const bool fechada = Nota("SITUACAO")->AsString() == "F";
    if (pcPatrimonio->ActivePage() == tsSeriePlaca) {
        AbreSeriePlaca();
        // The units are made when the item is stored.
        if (Q_SeriePlaca->IsEmpty() && ItemEmEdicao()) {
            GravaItemPatrimonio(true);
            AbreSeriePlaca();
        }
        dbgSeriePlaca->SetReadOnly(fechada);
    } else if (pcPatrimonio->ActivePage() == tsCiap) {
        AbreCiapBem();
        cxgCiapVALOR->SetReadOnly(fechada || vOperacaoControlePatrimonial != "T");
    } else if (pcPatrimonio->ActivePage() == tsLocalizacao) {
        AbreLocalizacoes();
    }
}

void TF_Nota_Entrada_Detalhe_Item_Novo::Q_SeriePlacaBeforeInsert(db::DataSet*) { core::Abort(); }

void TF_Nota_Entrada_Detalhe_Item_Novo::Q_SeriePlacaBeforePost(db::DataSet* DataSet) {
    DataSet->FieldByName("SEQUENCIAL_ITEM_ENTRADA")->SetAsInteger(Item("SEQUENCIAL_ITEM_ENTRADA")->AsInteger());
}

void TF_Nota_Entrada_Detalhe_Item_Novo::Q_SeriePlacaAfterPost(db::DataSet*) {
    Q_SeriePlaca->ApplyUpdates();
    Q_SeriePlaca->CommitUpdates();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::Q_CiapBemAfterPost(db::DataSet*) {
    Q_CiapBem->ApplyUpdates();
    Q_CiapBem->CommitUpdates();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::b_AdicionaHistoricoClick(ui::Component*) {
    if (ItemEmEdicao()) GravaItemAgora();
    if (!Q_Localizacao_Bem->Active()) AbreLocalizacoes();
    if (cxGrid1->Showing() && cxGrid1->CanFocus()) cxGrid1->SetFocus();
    Q_Localizacao_Bem->Append();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::b_ExcluiHistoricoClick(ui::Component*) {
    if (ItemEmEdicao()) GravaItemAgora();
    if (!Q_Localizacao_Bem->Active() || Q_Localizacao_Bem->IsEmpty()) return;
    if (ui::MessageDlg("Deseja excluir registro?", ui::mtConfirmation, ui::mbYesNo) != ui::mrYes) return;
    Q_Localizacao_Bem->Delete();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::Q_Localizacao_BemAfterInsert(db::DataSet* DataSet) {
    DataSet->FieldByName("ID_LOCALIZACAO_BEM")->SetAsInteger(ProximaSequencia("korva_fis.sq_localizacao_bem"));
    DataSet->FieldByName("SEQUENCIAL_ITEM_ENTRADA")->SetAsInteger(Item("SEQUENCIAL_ITEM_ENTRADA")->AsInteger());
}

void TF_Nota_Entrada_Detalhe_Item_Novo::Q_Localizacao_BemAfterPost(db::DataSet*) {
    Q_Localizacao_Bem->ApplyUpdates();
    Q_Localizacao_Bem->CommitUpdates();
    VerificaQuantidadeLocalizacoes();
}

// An active cost object's description, or null.
void TF_Nota_Entrada_Detalhe_Item_Novo::ObjetoCustoLocalizacao(const std::string& codigo) {
    if (!GradeEmEdicao(Q_Localizacao_Bem)) Q_Localizacao_Bem->Edit();
    db::Field* objeto = Q_Localizacao_Bem->FieldByName("CODIGO_OBJETO_CUSTO");
    db::Field* descricao = Q_Localizacao_Bem->FieldByName("DESCRICAO");
    std::int64_t chave = 0;
    if (codigo.empty() || !core::TryStrToInt64(codigo, chave)) {
        objeto->Clear();
        descricao->Clear();
        return;
    }
    objeto->SetAsInteger(chave);
    auto q = NovaQuery(PatrimonioGradesItem_sql::Q_ObjetoCustoAtivo);
    q->ParamByName("codigo_objeto_custo")->SetDataType(db::FieldType::Integer);
    q->ParamByName("codigo_objeto_custo")->SetAsInteger(chave);
    q->Open();
    if (q->IsEmpty()) descricao->Clear();
    else descricao->SetAsString(q->Fields(0)->AsString());
}

void TF_Nota_Entrada_Detalhe_Item_Novo::cxGrid1DBTableView1CODIGO_OBJETO_CUSTOPropertiesButtonClick(ui::GridColumn*) {
    if (!Q_Localizacao_Bem->Active()) return;
    std::string texto;
    for (const std::string& l : PatrimonioGradesItem_sql::PesquisaObjetoCustoLocal) texto += l + "\n";
    const Variant v = PesquisaGlobal2().Open(texto, 2, 1, 1, pgWordSearch);
    if (v.IsNull() || v.IsEmpty()) return;
    ObjetoCustoLocalizacao(v.AsString());
}

void TF_Nota_Entrada_Detalhe_Item_Novo::cxGrid1DBTableView1CODIGO_OBJETO_CUSTOPropertiesValidate(
    ui::GridColumn*, std::string& valor, std::string&, bool&) {
    if (!GradeEmEdicao(Q_Localizacao_Bem)) return;
    ObjetoCustoLocalizacao(core::Trim(valor));
}

// The locations may not hold more units than the item buys: said, the rows stay.
void TF_Nota_Entrada_Detalhe_Item_Novo::VerificaQuantidadeLocalizacoes() {
    double soma = 0;
    if (Q_Localizacao_Bem->Active() && !Q_Localizacao_Bem->IsEmpty()) {
        const db::Bookmark aqui = Q_Localizacao_Bem->GetBookmark();
        for (Q_Localizacao_Bem->First(); !Q_Localizacao_Bem->Eof(); Q_Localizacao_Bem->Next())
            if (db::Field* q = Q_Localizacao_Bem->FieldByName("QUANTIDADE"); !q->IsNull()) soma += q->AsFloat();
        Q_Localizacao_Bem->GotoBookmark(aqui);
    }
    qtde_objeto = soma;
    if (soma > 0 && soma > Item("QUANTIDADE_CONVERSAO")->AsFloat()) {
        ui::MessageDlg("A soma das quantidades não poderá ultrapassar a quantidade Compra do Item da Nota! ", ui::mtError,
                       {ui::mbOK});
        if (cxGrid1->Showing() && cxGrid1->CanFocus()) cxGrid1->SetFocus();
    }
}
