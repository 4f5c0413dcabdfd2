/*
 * Keeps the grid of suspension processes of one purchase item's retention and writes its changes
 * through cached updates. The item, type and company given to the constructor bind the query on
 * each showing, and the item and type are stamped on each new row. Adding appends a row and goes
 * straight to the process search, whose result fills the process columns or, when nothing is
 * chosen, cancels the row. A post is checked first and then applied to the database, and leaving
 * the form posts a row with pending changes before the base form closes.
 */
#include "purchasing/items/U_Nota_Entrada_Detalhe_Item_Processos.h"

#include "platform/core/Decimal.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/Dialogs.h"
#include "purchasing/invoice/LinhasSql.h"
#include "purchasing/items/U_Nota_Entrada_Detalhe_Item_Processos.sql.h"
#include "shell/GlobalSessao.h"
#include "shell/dialogs/C_PesquisaGlobal5.h"

TF_Nota_Entrada_Detalhe_Item_Processos* F_Nota_Entrada_Detalhe_Item_Processos = nullptr;

namespace {

// True while a row is open for editing or insertion; the handlers ask this before Post, Cancel or
// Edit, which depend on that state.
bool EditandoOuInserindo(db::DataSet* d) {
    return d->State() == db::DataSetState::Edit || d->State() == db::DataSetState::Insert;
}

}  // namespace

TF_Nota_Entrada_Detalhe_Item_Processos::TF_Nota_Entrada_Detalhe_Item_Processos(ui::Component* AOwner,
                                                                               std::int64_t pSequencialItemEntrada,
                                                                               std::string pTipo,
                                                                               std::int64_t pCodigoEmpresa)
    : TF_Single_Form5(AOwner),
      FSequencialItemEntrada(pSequencialItemEntrada),
      FTipo(std::move(pTipo)),
      FCodigoEmpresa(pCodigoEmpresa) {
    // The components must exist before the lines below load SQL into them and attach handlers.
    CriaComponentes(this);
    compras::CarregaSql(updItemProcesso->InsertSQL(), U_Nota_Entrada_Detalhe_Item_Processos_sql::updItemProcesso_InsertSQL);
    compras::CarregaSql(updItemProcesso->ModifySQL(), U_Nota_Entrada_Detalhe_Item_Processos_sql::updItemProcesso_ModifySQL);
    compras::CarregaSql(updItemProcesso->DeleteSQL(), U_Nota_Entrada_Detalhe_Item_Processos_sql::updItemProcesso_DeleteSQL);
    B_Sair->OnClick = [this](ui::Component* s) { B_SairClick(s); };
    Sair1->OnClick = [this](ui::Component* s) { B_SairClick(s); };
    // The grid column hands over a column, while the handler takes a component, so the grid is
    // passed in its place; the handler ignores it.
    grdProcessosItemEntradaDBTableView1Column1->OnButtonClick = [this](ui::GridColumn*) {
        grdProcessosItemEntradaDBTableView1Column1PropertiesButtonClick(grdProcessosItemEntrada);
    };
}

void TF_Nota_Entrada_Detalhe_Item_Processos::FormShow(ui::Component*) {
    // Closed first so that a second showing binds the parameters afresh and rereads the rows
    // instead of keeping the earlier result.
    qryItemProcesso->Close();
    qryItemProcesso->ParamByName("sequencial_item_entrada")->SetDataType(db::FieldType::Integer);
    qryItemProcesso->ParamByName("sequencial_item_entrada")->SetAsInteger(FSequencialItemEntrada);
    qryItemProcesso->ParamByName("codigo_empresa")->SetDataType(db::FieldType::Integer);
    qryItemProcesso->ParamByName("codigo_empresa")->SetAsInteger(FCodigoEmpresa);
    qryItemProcesso->ParamByName("tipo")->SetDataType(db::FieldType::String);
    qryItemProcesso->ParamByName("tipo")->SetAsString(FTipo);
    qryItemProcesso->Open();
}

void TF_Nota_Entrada_Detalhe_Item_Processos::qryItemProcessoAfterOpen(db::DataSet* DataSet) {
    // 20 digits in groups of 7, 2, 4, 1, 2 and 4, kept without the dots.
    DataSet->FieldByName("NUMERO_PROCESSO")->SetEditMask("9999999\\.99\\.9999\\.9\\.99\\.9999;0;_");
    DataSet->FieldByName("VALOR")->SetDisplayFormat("R$ ,0.00");
}

void TF_Nota_Entrada_Detalhe_Item_Processos::qryItemProcessoAfterInsert(db::DataSet* DataSet) {
    // The key is drawn from the sequence as soon as the row is inserted, so a row cancelled
    // afterwards leaves a gap in the numbering.
    DataSet->FieldByName("ID_ITEM_ENTRADA_PROCESSO")->SetAsInteger(ProximaSequencia("KORVA_MAT.SQ_ITEM_ENTRADA_PROCESSO"));
    // Item and type repeat the values the query was opened with, so the new row belongs to the
    // same list when it is read again.
    DataSet->FieldByName("SEQUENCIAL_ITEM_ENTRADA")->SetAsInteger(FSequencialItemEntrada);
    DataSet->FieldByName("TIPO")->SetAsString(FTipo);
}

void TF_Nota_Entrada_Detalhe_Item_Processos::qryItemProcessoBeforePost(db::DataSet* DataSet) {
    db::Field* valor = DataSet->FieldByName("VALOR");
    // Null, zero and negative all count as no value. The post is stopped only when a process
    // number is present too: a row with number and value 0 is refused, while one with neither gets
    // through.
    const bool semValor = valor->IsNull() || valor->AsFloat() <= 0;
    if (semValor && !DataSet->FieldByName("NUMERO_PROCESSO")->AsString().empty()) {
        ui::MessageDlg("O valor retido não foi informado", ui::mtError, {ui::mbOK});
        core::Abort();
    }
}

void TF_Nota_Entrada_Detalhe_Item_Processos::qryItemProcessoAfterPost(db::DataSet*) {
    // ApplyUpdates sends the cached change to the database and CommitUpdates then drops it from
    // the cache. The order matters: if applying raises, the change is still pending.
    qryItemProcesso->ApplyUpdates();
    qryItemProcesso->CommitUpdates();
}

// Walks the open dataset itself, so the current row is moved and the cursor ends past the last
// one. A closed query gives 0.
double TF_Nota_Entrada_Detalhe_Item_Processos::valorTotalDosProcessos() {
    double total = 0;
    if (!qryItemProcesso->Active()) return total;
    qryItemProcesso->First();
    while (!qryItemProcesso->Eof()) {
        db::Field* valor = qryItemProcesso->FieldByName("VALOR");
        // Rounding at each step keeps binary fractions from piling up: 0.10 + 0.20 is held as 0.30
        // before the next value is added. Null values are skipped.
        if (!valor->IsNull()) total = core::RoundDecimal(total + valor->AsFloat(), 2);
        qryItemProcesso->Next();
    }
    return total;
}

void TF_Nota_Entrada_Detalhe_Item_Processos::b_add_obj_custo_empenhoClick(ui::Component*) {
    // A row still open is posted first. If its check aborts the post, neither the append nor the
    // search below is reached.
    if (EditandoOuInserindo(qryItemProcesso)) qryItemProcesso->Post();
    qryItemProcesso->Append();
    grdProcessosItemEntradaDBTableView1Column1PropertiesButtonClick(grdProcessosItemEntrada);
}

void TF_Nota_Entrada_Detalhe_Item_Processos::grdProcessosItemEntradaDBTableView1Column1PropertiesButtonClick(
    ui::Component*) {
    const Variant v = PesquisaGlobal5().Open(compras::TextoSql(U_Nota_Entrada_Detalhe_Item_Processos_sql::PesquisaProcesso), 1, 2,
                                             1, pgWordSearch);
    // Nothing chosen drops the open row: the one just appended by the add button, or the unsaved
    // changes of an existing row. A row merely being browsed stays as it is.
    if (v.IsNull() || v.IsEmpty()) {
        if (EditandoOuInserindo(qryItemProcesso)) qryItemProcesso->Cancel();
        return;
    }
    // A row reached by the add button is already in insertion; an existing one has to be put in
    // edit before its fields can be set.
    if (!EditandoOuInserindo(qryItemProcesso)) qryItemProcesso->Edit();
    const std::int64_t processo = v.AsInteger();
    qryItemProcesso->FieldByName("ID_REINF_PROCESSO_SUSPENSAO")->SetAsInteger(processo);
    auto q = NovaQuery(U_Nota_Entrada_Detalhe_Item_Processos_sql::Q_Suspensao);
    q->ParamByName("id")->SetDataType(db::FieldType::Integer);
    q->ParamByName("id")->SetAsInteger(processo);
    q->Open();
    for (const char* campo : {"NUMERO_PROCESSO", "CODIGO_TIPO_PROCESSO", "DESCRICAO_TIPO_PROCESSO", "CODIGO_SUSPENSAO",
                              "CODIGO_INDICATIVO_SUSPENSAO", "DESCRICAO_INDICATIVO_SUSPENSAO", "DATA_DECISAO"}) {
        db::Field* destino = qryItemProcesso->FieldByName(campo);
        // The copied columns may be read-only in the dataset, so each is unlocked before it is
        // cleared or set.
        destino->SetReadOnly(false);
        // A column without a source value is cleared, so nothing of a previously chosen process
        // remains beside the new id.
        if (q->IsEmpty() || q->FieldByName(campo)->IsNull()) destino->Clear();
        else destino->SetValue(q->FieldByName(campo)->Value());
    }
}

void TF_Nota_Entrada_Detalhe_Item_Processos::b_exc_obj_custo_empenhoClick(ui::Component*) {
    if (qryItemProcesso->IsEmpty()) return;
    qryItemProcesso->Delete();
    if (grdProcessosItemEntrada->Showing() && grdProcessosItemEntrada->CanFocus()) grdProcessosItemEntrada->SetFocus();
}

void TF_Nota_Entrada_Detalhe_Item_Processos::B_SairClick(ui::Component* Sender) {
    // An open row without changes is not posted. When the post is aborted by the value check, the
    // base close below is not reached and the form stays open.
    if (EditandoOuInserindo(qryItemProcesso) && qryItemProcesso->Modified()) qryItemProcesso->Post();
    TF_Single_Form5::B_SairClick(Sender);
}
