// The item form's asset-tab grids (PatrimonioGradesItem.h).
#include "purchasing/items/PatrimonioGradesItem.h"

#include <string>
#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Grids.h"
#include "purchasing/invoice/LinhasSql.h"
#include "purchasing/items/PatrimonioGradesItem.sql.h"
#include "shell/GlobalSessao.h"
#include "shell/dialogs/C_PesquisaGlobal2.h"

namespace {

// An inactive dataset is ruled out first, so callers may ask before the grid has been opened. Both
// Edit and Insert count, since a location's cost object can be typed on an existing row or on one
// just appended.
bool GradeEmEdicao(db::DataSet* d) {
    return d->Active() && (d->State() == db::DataSetState::Edit || d->State() == db::DataSetState::Insert);
}

// Binds a grid query's key as an integer. A missing or null field binds 0 rather than null, so the
// query still opens while the item has no key yet.
void ChaveGrade(db::Query* q, const char* nome, db::Field* f) {
    q->ParamByName(nome)->SetDataType(db::FieldType::Integer);
    q->ParamByName(nome)->SetAsInteger(f && !f->IsNull() ? f->AsInteger() : 0);
}

}  // namespace

// The context is moved in and kept for the object's life. It holds raw pointers to the form's
// queries and controls, which this class uses but does not own, so they must outlive it.
TPatrimonioGradesItem::TPatrimonioGradesItem(TContextoPatrimonioGradesItem contexto) : c_(std::move(contexto)) {}

// The item query is fetched through the callback on each call, because the form may make it after
// this object is built. The returned field should not be kept across calls.
db::Field* TPatrimonioGradesItem::Item(const char* nome) const { return c_.item()->FieldByName(nome); }

db::Field* TPatrimonioGradesItem::Nota(const char* nome) const { return c_.notaEntrada->FieldByName(nome); }

void TPatrimonioGradesItem::AbreSeriePlaca() {
    // The SQL texts are loaded on the first opening only; later openings just rebind the key. Only
    // a modify statement is loaded, which matches Q_SeriePlacaBeforeInsert turning inserts down.
    if (c_.Q_SeriePlaca->SQL().Count() == 0) {
        compras::CarregaSql(c_.Q_SeriePlaca->SQL(), PatrimonioGradesItem_sql::Q_SeriePlaca);
        compras::CarregaSql(c_.UPD_SeriePlaca->ModifySQL(), PatrimonioGradesItem_sql::UPD_SeriePlaca_ModifySQL);
    }
    // The query is closed before its key is rebound, so that opening it reads the rows of the item
    // now being edited and not those of the previous one.
    c_.Q_SeriePlaca->Close();
    ChaveGrade(c_.Q_SeriePlaca, "sequencial_item_entrada", Item("SEQUENCIAL_ITEM_ENTRADA"));
    c_.Q_SeriePlaca->Open();
}

void TPatrimonioGradesItem::AbreCiapBem() {
    if (c_.Q_CiapBem->SQL().Count() == 0) {
        compras::CarregaSql(c_.Q_CiapBem->SQL(), PatrimonioGradesItem_sql::Q_CiapBem);
        compras::CarregaSql(c_.upd_CiapBem->ModifySQL(), PatrimonioGradesItem_sql::upd_CiapBem_ModifySQL);
    }
    c_.Q_CiapBem->Close();
    ChaveGrade(c_.Q_CiapBem, "SEQUENCIAL_ITEM_ENTRADA", Item("SEQUENCIAL_ITEM_ENTRADA"));
    // The first instalment falls in the month the invoice came in.
    c_.Q_CiapBem->ParamByName("DATA_AQUISICAO")->SetDataType(db::FieldType::DateTime);
    // The date is taken from the header at each opening, so a changed entry date shows in the
    // months the next time the grid is opened.
    c_.Q_CiapBem->ParamByName("DATA_AQUISICAO")->SetAsDateTime(Nota("DATA_ENTRADA")->AsDateTime());
    c_.Q_CiapBem->Open();
    // The format is set again after each opening. It shows three decimals and puts the minus sign
    // before the currency sign; a result without a VALOR column is simply left alone.
    if (db::Field* v = c_.Q_CiapBem->FindField("VALOR")) v->SetDisplayFormat("R$ ,0.000;-R$ ,0.000");
}

void TPatrimonioGradesItem::AbreLocalizacoes() {
    // This is the one grid with all three update statements, as its rows can be added, changed and
    // deleted by the user.
    if (c_.Q_Localizacao_Bem->SQL().Count() == 0) {
        compras::CarregaSql(c_.Q_Localizacao_Bem->SQL(), PatrimonioGradesItem_sql::Q_LocalizacaoBemGrade);
        compras::CarregaSql(c_.Upd_Localizacao_Bem->InsertSQL(), PatrimonioGradesItem_sql::Upd_Localizacao_Bem_InsertSQL);
        compras::CarregaSql(c_.Upd_Localizacao_Bem->ModifySQL(), PatrimonioGradesItem_sql::Upd_Localizacao_Bem_ModifySQL);
        compras::CarregaSql(c_.Upd_Localizacao_Bem->DeleteSQL(), PatrimonioGradesItem_sql::Upd_Localizacao_Bem_DeleteSQL);
    }
    c_.Q_Localizacao_Bem->Close();
    ChaveGrade(c_.Q_Localizacao_Bem, "sequencial_item_entrada", Item("SEQUENCIAL_ITEM_ENTRADA"));
    c_.Q_Localizacao_Bem->Open();
    // ObjetoCustoLocalizacao writes the looked-up description into this field, so it has to accept
    // writes even though it is there only to be shown.
    if (db::Field* d = c_.Q_Localizacao_Bem->FindField("DESCRICAO")) d->SetReadOnly(false);
}

void TPatrimonioGradesItem::pcPatrimonioChange(ui::Component*) {
    // An invoice in situation 'F' locks the serial numbers and the CIAP values. For the CIAP
    // values an open invoice is not enough: with operation 'A' the column stays read-only as well.
    const bool fechada = Nota("SITUACAO")->AsString() == "F";
    if (c_.pcPatrimonio->ActivePage() == c_.tsSeriePlaca) {
        AbreSeriePlaca();
        // The units are made when the item is stored.
        if (c_.Q_SeriePlaca->IsEmpty() && ItemEmEdicao()) {
            c_.gravaItemPatrimonio();
            AbreSeriePlaca();
        }
        c_.dbgSeriePlaca->SetReadOnly(fechada);
    } else if (c_.pcPatrimonio->ActivePage() == c_.tsCiap) {
        AbreCiapBem();
        c_.cxgCiapVALOR->SetReadOnly(fechada || c_.operacaoPatrimonial() != "T");
    } else if (c_.pcPatrimonio->ActivePage() == c_.tsLocalizacao) {
        AbreLocalizacoes();
    }
}

// Aborting in the before-insert event stops the grid from adding a row, for instance when the user
// moves down past the last one.
void TPatrimonioGradesItem::Q_SeriePlacaBeforeInsert(db::DataSet*) { core::Abort(); }

void TPatrimonioGradesItem::Q_SeriePlacaBeforePost(db::DataSet* DataSet) {
    // The item's key is written on each post, so a unit's row stays tied to the item on the form
    // whatever the row held before.
    DataSet->FieldByName("SEQUENCIAL_ITEM_ENTRADA")->SetAsInteger(Item("SEQUENCIAL_ITEM_ENTRADA")->AsInteger());
}

void TPatrimonioGradesItem::Q_SeriePlacaAfterPost(db::DataSet*) {
    // ApplyUpdates sends the posted row to the database and CommitUpdates then clears it from the
    // cache. In the other order the change would be dropped from the cache before it was sent.
    c_.Q_SeriePlaca->ApplyUpdates();
    c_.Q_SeriePlaca->CommitUpdates();
}

void TPatrimonioGradesItem::Q_CiapBemAfterPost(db::DataSet*) {
    c_.Q_CiapBem->ApplyUpdates();
    c_.Q_CiapBem->CommitUpdates();
}

void TPatrimonioGradesItem::b_AdicionaHistoricoClick(ui::Component*) {
    // The item is saved first, so that the location's row can point to an item that is already
    // stored. Q_Localizacao_BemAfterInsert copies that item's key into the new row.
    if (ItemEmEdicao()) c_.gravaItem();
    if (!c_.Q_Localizacao_Bem->Active()) AbreLocalizacoes();
    if (c_.cxGrid1->Showing() && c_.cxGrid1->CanFocus()) c_.cxGrid1->SetFocus();
    c_.Q_Localizacao_Bem->Append();
}

void TPatrimonioGradesItem::b_ExcluiHistoricoClick(ui::Component*) {
    if (ItemEmEdicao()) c_.gravaItem();
    // The check comes before the question, so the user is never asked to confirm a deletion when
    // there is no row to delete.
    if (!c_.Q_Localizacao_Bem->Active() || c_.Q_Localizacao_Bem->IsEmpty()) return;
    if (ui::MessageDlg("Deseja excluir registro?", ui::mtConfirmation, ui::mbYesNo) != ui::mrYes) return;
    c_.Q_Localizacao_Bem->Delete();
}

void TPatrimonioGradesItem::Q_Localizacao_BemAfterInsert(db::DataSet* DataSet) {
    // The row gets its own key and the item's key as soon as it is appended, so both are in place
    // when the insert statement runs at the post.
    DataSet->FieldByName("ID_LOCALIZACAO_BEM")->SetAsInteger(ProximaSequencia("korva_fis.sq_localizacao_bem"));
    DataSet->FieldByName("SEQUENCIAL_ITEM_ENTRADA")->SetAsInteger(Item("SEQUENCIAL_ITEM_ENTRADA")->AsInteger());
}

void TPatrimonioGradesItem::Q_Localizacao_BemAfterPost(db::DataSet*) {
    c_.Q_Localizacao_Bem->ApplyUpdates();
    c_.Q_Localizacao_Bem->CommitUpdates();
    // The total is checked after the row has been written. A location that exceeds the quantity is
    // therefore already stored when the message appears.
    VerificaQuantidadeLocalizacoes();
}

// An active cost object's description, or null.
void TPatrimonioGradesItem::ObjetoCustoLocalizacao(const std::string& codigo) {
    // The search button can be pressed on a row that is only being browsed, and a field can be set
    // only in edit or insert state.
    if (!GradeEmEdicao(c_.Q_Localizacao_Bem)) c_.Q_Localizacao_Bem->Edit();
    db::Field* objeto = c_.Q_Localizacao_Bem->FieldByName("CODIGO_OBJETO_CUSTO");
    db::Field* descricao = c_.Q_Localizacao_Bem->FieldByName("DESCRICAO");
    std::int64_t chave = 0;
    // Empty text or text that is not an integer clears the code and the description together, so
    // no description is left beside a code that is gone.
    if (codigo.empty() || !core::TryStrToInt64(codigo, chave)) {
        objeto->Clear();
        descricao->Clear();
        return;
    }
    // The code is kept even when the query below finds no active cost object for it; in that case
    // only the description is cleared.
    objeto->SetAsInteger(chave);
    auto q = NovaQuery(PatrimonioGradesItem_sql::Q_ObjetoCustoAtivo);
    q->ParamByName("codigo_objeto_custo")->SetDataType(db::FieldType::Integer);
    q->ParamByName("codigo_objeto_custo")->SetAsInteger(chave);
    q->Open();
    if (q->IsEmpty()) descricao->Clear();
    else descricao->SetAsString(q->Fields(0)->AsString());
}

void TPatrimonioGradesItem::cxGrid1DBTableView1CODIGO_OBJETO_CUSTOPropertiesButtonClick(ui::GridColumn*) {
    if (!c_.Q_Localizacao_Bem->Active()) return;
    std::string texto;
    for (const std::string& l : PatrimonioGradesItem_sql::PesquisaObjetoCustoLocal) texto += l + "\n";
    const Variant v = PesquisaGlobal2().Open(texto, 2, 1, 1, pgWordSearch);
    // A search closed without a choice returns no value, and the row keeps its present cost
    // object.
    if (v.IsNull() || v.IsEmpty()) return;
    ObjetoCustoLocalizacao(v.AsString());
}

void TPatrimonioGradesItem::cxGrid1DBTableView1CODIGO_OBJETO_CUSTOPropertiesValidate(
    ui::GridColumn*, std::string& valor, std::string&, bool&) {
    // Validation on a row that is not being edited is ignored; otherwise ObjetoCustoLocalizacao
    // would put the row into edit by itself.
    if (!GradeEmEdicao(c_.Q_Localizacao_Bem)) return;
    ObjetoCustoLocalizacao(core::Trim(valor));
}

// The locations may not hold more units than the item buys: said, the rows stay.
void TPatrimonioGradesItem::VerificaQuantidadeLocalizacoes() {
    double soma = 0;
    if (c_.Q_Localizacao_Bem->Active() && !c_.Q_Localizacao_Bem->IsEmpty()) {
        // Summing walks the same dataset the grid shows, so the user's row is bookmarked and
        // restored afterwards. Null quantities add nothing.
        const db::Bookmark aqui = c_.Q_Localizacao_Bem->GetBookmark();
        for (c_.Q_Localizacao_Bem->First(); !c_.Q_Localizacao_Bem->Eof(); c_.Q_Localizacao_Bem->Next())
            if (db::Field* q = c_.Q_Localizacao_Bem->FieldByName("QUANTIDADE"); !q->IsNull()) soma += q->AsFloat();
        c_.Q_Localizacao_Bem->GotoBookmark(aqui);
    }
    qtde_objeto = soma;
    // Only an excess is reported here: locations of 3 and 4 against a purchase of 6 give 7 and the
    // message, while 3 and 2 pass silently because rows may still be added.
    // ConfirmaQuantidadeLocalizacoes also asks about a shortfall.
    if (soma > 0 && soma > Item("QUANTIDADE_CONVERSAO")->AsFloat()) {
        ui::MessageDlg("A soma das quantidades não poderá ultrapassar a quantidade Compra do Item da Nota! ", ui::mtError,
                       {ui::mbOK});
        if (c_.cxGrid1->Showing() && c_.cxGrid1->CanFocus()) c_.cxGrid1->SetFocus();
    }
}
