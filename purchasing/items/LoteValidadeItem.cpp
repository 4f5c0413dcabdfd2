#include "purchasing/items/LoteValidadeItem.h"

#include <string>
#include <utility>
#include <vector>

#include "platform/core/Decimal.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Grids.h"
#include "purchasing/ValoresCampo.h"
#include "purchasing/invoice/LinhasSql.h"
#include "purchasing/items/LoteValidadeItem.sql.h"
#include "shell/GlobalSessao.h"
#include "shell/dialogs/C_PesquisaGlobal.h"

namespace {

// The grid's columns a refusal or an exit names.
constexpr int kColunaQuantidade = 4, kColunaValidade = 5, kColunaLoteFabrica = 6, kColunaGerminacao = 9;

bool LoteEmEdicao(db::DataSet* d) {
    return d->Active() && (d->State() == db::DataSetState::Edit || d->State() == db::DataSetState::Insert);
}

void ParamChaveLote(db::Query* q, const char* nome, std::int64_t v) {
    q->ParamByName(nome)->SetDataType(db::FieldType::Integer);
    q->ParamByName(nome)->SetAsInteger(v);
}

void EscreveLote(db::DataSet* d, const char* campo, db::Field* origem) {
    db::Field* destino = d->FieldByName(campo);
    destino->SetReadOnly(false);
    if (origem->IsNull()) destino->Clear();
    else destino->SetValue(origem->Value());
}

}  // namespace

TLoteValidadeItem::TLoteValidadeItem(ui::Component* dono, ui::WinControl* pagina, TContextoLoteValidadeItem contexto)
    : contexto_(std::move(contexto)) {
    CriaComponentes(this, dono, pagina);
    compras::CarregaSql(Upd_LoteValidade->InsertSQL(), LoteValidadeItem_sql::Upd_LoteValidade_InsertSQL);
    compras::CarregaSql(Upd_LoteValidade->ModifySQL(), LoteValidadeItem_sql::Upd_LoteValidade_ModifySQL);
    compras::CarregaSql(Upd_LoteValidade->DeleteSQL(), LoteValidadeItem_sql::Upd_LoteValidade_DeleteSQL);
}

void TLoteValidadeItem::AbreLotes() {
    Q_LoteValidade->Close();
    ParamChaveLote(Q_LoteValidade, "SEQUENCIAL_ITEM_ENTRADA", compras::ChaveDoCampo(Item("SEQUENCIAL_ITEM_ENTRADA")));
    Q_LoteValidade->Open();
}

void TLoteValidadeItem::ReabreTotalLote() {
    Q_TotalLote->Close();
    ParamChaveLote(Q_TotalLote, "SEQUENCIAL_ITEM_ENTRADA", compras::ChaveDoCampo(Item("SEQUENCIAL_ITEM_ENTRADA")));
    Q_TotalLote->Open();
}

double TLoteValidadeItem::TotalDoItem(std::int64_t sequencialItem) {
    Q_TotalLote->Close();
    ParamChaveLote(Q_TotalLote, "SEQUENCIAL_ITEM_ENTRADA", sequencialItem);
    Q_TotalLote->Open();
    db::Field* f = Q_TotalLote->FieldByName("QUANTIDADE");
    return f ? f->AsFloat() : 0;
}

void TLoteValidadeItem::Q_TotalLoteAfterOpen(db::DataSet* DataSet) {
    if (db::Field* f = DataSet->FindField("QUANTIDADE")) f->SetDisplayFormat("###,###,##0.000");
}

void TLoteValidadeItem::PaginaMostrada() {
    const std::string situacao = Nota("SITUACAO")->AsString();
    if (Item("UTILIZA_LOTE_VALIDADE")->AsString() != "S" ||
        Nota("TRANSFERENCIA")->AsFloat() != 0 || situacao == "C" || situacao == "R")
        return;
    DBGrid2->SetEnabled(true);
    if (Nota("ORIGEM")->AsString() != "R")
        for (ui::Button* b : {b_AdicionaLote, b_ModificaLote, b_ExcluiLote}) b->SetEnabled(true);
    AbreLotes();
    if (!Q_LoteValidade->IsEmpty()) return;
    auto gera = NovaQuery(LoteValidadeItem_sql::GeraLoteValidade);
    ParamChaveLote(gera.get(), "sequencial_item", compras::ChaveDoCampo(Item("SEQUENCIAL_ITEM_ENTRADA")));
    ParamChaveLote(gera.get(), "codigo_material", compras::ChaveDoCampo(Item("CODIGO_MATERIAL")));
    gera->ExecSQL();
    AbreLotes();
    ReabreTotalLote();
    if (!Q_LoteValidade->IsEmpty() && DBGrid2->Showing() && DBGrid2->CanFocus()) {
        DBGrid2->SetFocus();
        DBGrid2->SetSelectedIndex(0);
    }
}

double TLoteValidadeItem::QuantidadeProdutosMaterial() {
    auto q = NovaQuery(LoteValidadeItem_sql::Q_QuantidadeProdutosMaterial);
    ParamChaveLote(q.get(), "CODIGO_MATERIAL", compras::ChaveDoCampo(Item("CODIGO_MATERIAL")));
    q->Open();
    return q->IsEmpty() ? 0 : q->Fields(0)->AsFloat();
}

void TLoteValidadeItem::b_AdicionaLoteClick(ui::Component*) {
    ClickAdiciona() = true;
    if (!ItemEmEdicao()) return;
    contexto_.gravaItem();
    Q_LoteValidade->SetTag(1);
    TF_PesquisaGlobal& dialogo = PesquisaGlobal();
    // A material also sold by the unit offers only its other packings.
    const std::vector<std::string>& pesquisa = QuantidadeProdutosMaterial() <= 1
                                                   ? LoteValidadeItem_sql::PesquisaProdutoLote
                                                   : LoteValidadeItem_sql::PesquisaProdutoLoteOutraUnidade;
    db::Query* consulta = dialogo.Query;
    consulta->Close();
    compras::CarregaSql(consulta->SQL(), pesquisa);
    ParamChaveLote(consulta, "material", compras::ChaveDoCampo(Item("CODIGO_MATERIAL")));
    dialogo.ResultField = 1;
    dialogo.WordSearch = true;
    const Variant escolha = dialogo.Open();
    if (!escolha.IsNull() && !escolha.IsEmpty() && !escolha.AsString().empty()) {
        auto produto = NovaQuery(LoteValidadeItem_sql::Q_ProdutoLote);
        produto->ParamByName("codigo_produto")->SetDataType(db::FieldType::String);
        produto->ParamByName("codigo_produto")->SetAsString(escolha.AsString());
        ParamChaveLote(produto.get(), "material", compras::ChaveDoCampo(Item("CODIGO_MATERIAL")));
        produto->Open();
        if (!produto->IsEmpty()) {
            if (!Q_LoteValidade->Active()) AbreLotes();
            const std::int64_t lote = ProximaSequencia("korva_mat.sq_lote_validade");
            Q_LoteValidade->Last();
            Q_LoteValidade->Append();
            Q_LoteValidade->FieldByName("SEQUENCIAL_ITEM_ENTRADA")
                ->SetAsInteger(compras::ChaveDoCampo(Item("SEQUENCIAL_ITEM_ENTRADA")));
            Q_LoteValidade->FieldByName("ID_LOTE_VALIDADE")->SetAsInteger(lote);
            for (const char* campo : {"SEQUENCIAL_PRODUTO", "CODIGO_PRODUTO", "DESCRICAO"})
                EscreveLote(Q_LoteValidade, campo, produto->FieldByName(campo));
            Q_LoteValidade->FieldByName("QUANTIDADE")->SetAsFloat(0);
            Q_LoteValidade->Post();
            // The clerk's own edits of the new batch are checked again.
            ClickAdiciona() = false;
            AbreLotes();
            Q_LoteValidade->Locate("ID_LOTE_VALIDADE", db::Value(lote));
            if (DBGrid2->Showing() && DBGrid2->CanFocus()) DBGrid2->SetFocus();
        }
    }
    if (Q_LoteValidade->Active() && !Q_LoteValidade->IsEmpty() && DBGrid2->Showing() && DBGrid2->CanFocus()) {
        DBGrid2->SetFocus();
        DBGrid2->SetSelectedIndex(kColunaQuantidade);
    }
}

void TLoteValidadeItem::b_ModificaLoteClick(ui::Component*) {
    ClickAdiciona() = false;
    if (Q_LoteValidade->Active() && !Q_LoteValidade->IsEmpty()) Q_LoteValidade->Edit();
}

void TLoteValidadeItem::b_ExcluiLoteClick(ui::Component*) {
    if (!Q_LoteValidade->Active() || Q_LoteValidade->IsEmpty()) return;
    if (ui::MessageDlg("Deseja excluir registro?", ui::mtConfirmation, ui::mbYesNo) != ui::mrYes) return;
    Q_LoteValidade->Delete();
    ReabreTotalLote();
}

void TLoteValidadeItem::Adiciona2Click(ui::Component*) {
    if (b_AdicionaLote->Enabled()) b_AdicionaLoteClick(b_AdicionaLote);
}

void TLoteValidadeItem::Exclui2Click(ui::Component*) {
    if (b_ExcluiLote->Enabled()) b_ExcluiLoteClick(b_ExcluiLote);
}

void TLoteValidadeItem::DBGrid2ColExit(ui::Component*, ui::GridColumn* Column) {
    if (!Q_LoteValidade->Active() || Q_LoteValidade->IsEmpty()) core::Abort();
    const int coluna = Column ? Column->Index() : -1;
    if (coluna == kColunaLoteFabrica || coluna == kColunaGerminacao) {
        if (Q_LoteValidade->FieldByName("CODIGO_PRODUTO")->IsNull()) {
            Q_LoteValidade->Delete();
            core::Abort();
        }
        if (LoteEmEdicao(Q_LoteValidade)) Q_LoteValidade->Post();
        return;
    }
    if ((coluna == kColunaQuantidade || coluna == kColunaValidade) && Q_LoteValidade->State() == db::DataSetState::Edit &&
        !Q_LoteValidade->FieldByName("DATA_VALIDADE")->IsNull() && !Q_LoteValidade->FieldByName("QUANTIDADE")->IsNull() &&
        !Q_LoteValidade->FieldByName("NUMERO_LOTE_FABRICA")->IsNull())
        Q_LoteValidade->Post();
}

void TLoteValidadeItem::Q_LoteValidadeAfterOpen(db::DataSet* DataSet) {
    if (db::Field* f = DataSet->FindField("DATA_VALIDADE")) f->SetEditMask("!99/99/0000;1;_");
    if (db::Field* f = DataSet->FindField("QUANTIDADE")) f->SetDisplayFormat("###,###,##0.000");
}

void TLoteValidadeItem::Q_LoteValidadeBeforeInsert(db::DataSet* DataSet) {
    // The grid's own append below the last row makes no batch until a batch was added.
    if (DataSet->Tag() == 0) core::Abort();
}

void TLoteValidadeItem::RecusaLote(const char* texto, int coluna) {
    ui::MessageDlg(texto, ui::mtError, {ui::mbOK});
    // Moving to the column is no exit of the one left: that would post the refused row again.
    auto saida = std::move(DBGrid2->OnColExit);
    DBGrid2->OnColExit = nullptr;
    DBGrid2->SetSelectedIndex(coluna);
    DBGrid2->OnColExit = std::move(saida);
    core::Abort();
}

void TLoteValidadeItem::Q_LoteValidadeBeforePost(db::DataSet* DataSet) {
    if (!ClickAdiciona()) {
        db::Field* quantidade = DataSet->FieldByName("QUANTIDADE");
        db::Field* validade = DataSet->FieldByName("DATA_VALIDADE");
        if (quantidade->IsNull() || quantidade->AsFloat() == 0)
            RecusaLote("Quantidade do Lote não pode ser zero! ", kColunaQuantidade);
        if (validade->IsNull()) RecusaLote("Data de Validade não pode ser nula! ", kColunaValidade);
        if (DataSet->FieldByName("NUMERO_LOTE_FABRICA")->IsNull())
            RecusaLote("Número do Lote não pode ser nulo! ", kColunaLoteFabrica);
        if (validade->AsDateTime() <= DataHoraServidor())
            RecusaLote("Data de Validade tem que ser maior que a Data Atual !", kColunaValidade);
    }
    if (DataSet->FieldByName("SEQUENCIAL_ITEM_ENTRADA")->IsNull()) {
        ui::MessageDlg("Sequencial Item Entrada não pode ser nulo !", ui::mtError, {ui::mbOK});
        core::Abort();
    }
}

void TLoteValidadeItem::Q_LoteValidadeAfterPost(db::DataSet* DataSet) {
    if (DataSet->FieldByName("CODIGO_PRODUTO")->IsNull()) {
        DataSet->Delete();
        core::Abort();
    }
    Q_LoteValidade->ApplyUpdates();
    Q_LoteValidade->CommitUpdates();
    ReabreTotalLote();
    // The batch stays stored: the warning ends the action that posted it.
    const double total =
        Q_TotalLote->IsEmpty() ? 0 : core::RoundDecimal(Q_TotalLote->FieldByName("QUANTIDADE")->AsFloat(), 4);
    if (core::RoundDecimal(Item("QUANTIDADE_UND")->AsFloat(), 4) < total) {
        ui::MessageDlg("Quantidade do Lote não pode ser maior que a Quantidade da Nota !", ui::mtError, {ui::mbOK});
        core::Abort();
    }
}

void TLoteValidadeItem::Q_LoteValidadeAfterDelete(db::DataSet*) {
    Q_LoteValidade->ApplyUpdates();
    Q_LoteValidade->CommitUpdates();
}
