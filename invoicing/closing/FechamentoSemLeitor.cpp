// The page "Pedido Sem Leitor" of companies outside meat packing: quantity and gross
// weight typed per item, written to the item at once, and the order marked shipped when
// all its items are.
#include <memory>

#include "invoicing/closing/U_Faturamento_Detalhe_Romaneio.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Make.h"
#include "shell/GlobalSessao.h"

using ui::Make;

namespace {

const char* const kSemLeitor[] = {
    "SELECT i.sequencial_pedido, i.sequencial_item_pedido, pr.codigo_produto, pr.descricao descricao_produto,",
    "       i.tipo_unidade_medida,",
    "       DECODE(i.tipo_unidade_medida, 'P', 'KG', 'U', 'PC', 'L', 'LT', '-') descricao_tipo_unidade_medida,",
    "       i.quantidade quantidade_pedido, i.expedido, i.quantidade_expedido quantidade_expedida,",
    "       i.quantidade_peso peso_expedido,",
    "       NVL(i.quantidade_expedido,0) * NVL(e.peso,0) peso_embalagem,",
    "       NVL(i.quantidade_peso,0) + NVL(i.quantidade_expedido,0) * NVL(e.peso,0) peso_bruto",
    "  FROM korva_ven.pedido p, korva_ven.item_pedido i, korva_mat.produto pr, korva_ven.embalagem e",
    " WHERE p.sequencial_romaneio = :sequencial_romaneio",
    "   AND i.sequencial_pedido = p.sequencial_pedido AND i.modo_embarque = 'B'",
    "   AND pr.sequencial_produto(+) = i.sequencial_produto",
    "   AND e.id_embalagem(+) = pr.id_embalagem",
    " ORDER BY i.sequencial_item_pedido"};

}  // namespace

void TF_Faturamento_Detalhe_Romaneio::CriaSemLeitor() {
    Q_ItensSemLeitorLotavia = NovaQuery(this, "Q_ItensSemLeitorLotavia");
    for (const char* l : kSemLeitor) Q_ItensSemLeitorLotavia->SQL().Add(l);
    Q_ItensSemLeitorLotavia->SetCachedUpdates(true);
    DS_ItensSemLeitorLotavia = NovaFonte(this, "DS_ItensSemLeitorLotavia", Q_ItensSemLeitorLotavia);
    Q_TotalItensLotavia = NovaQuery(
        this, "Q_TotalItensLotavia",
        {"SELECT NVL(SUM(CASE WHEN i.tipo_unidade_medida = 'P' THEN i.quantidade END),0) QUANTIDADE_PEDIDO_PESO,",
         "       NVL(SUM(CASE WHEN NVL(i.tipo_unidade_medida,' ') <> 'P' THEN i.quantidade END),0) "
         "QUANTIDADE_PEDIDO_UND,",
         "       NVL((SELECT SUM(l.peso) FROM korva_ven.item_pedido_lote l, korva_ven.item_pedido il, "
         "korva_ven.pedido pl",
         "             WHERE l.sequencial_item_pedido = il.sequencial_item_pedido",
         "               AND il.sequencial_pedido = pl.sequencial_pedido",
         "               AND pl.sequencial_romaneio = :SEQUENCIAL_ROMANEIO),0) QUANTIDADE_EXPEDIDO_PESO,",
         "       NVL((SELECT SUM(l.quantidade) FROM korva_ven.item_pedido_lote l, korva_ven.item_pedido il, "
         "korva_ven.pedido pl",
         "             WHERE l.sequencial_item_pedido = il.sequencial_item_pedido",
         "               AND il.sequencial_pedido = pl.sequencial_pedido",
         "               AND pl.sequencial_romaneio = :SEQUENCIAL_ROMANEIO),0) QUANTIDADE_EXPEDIDO_UND",
         "  FROM korva_ven.pedido p, korva_ven.item_pedido i",
         " WHERE p.sequencial_romaneio = :SEQUENCIAL_ROMANEIO AND i.sequencial_pedido = p.sequencial_pedido"});
    DS_TotalItensLotavia = NovaFonte(this, "DS_TotalItensLotavia", Q_TotalItensLotavia);
    Q_VerificaItensSemLeitorLotavia = NovaQuery(this, "Q_VerificaItensSemLeitorLotavia");
    Q_Pedido = NovaQuery(this, "Q_Pedido",
                         {"SELECT /*PRG #285*/ p.sequencial_pedido, p.numero_pedido, p.ordem_carregamento, "
                          "p.observacao_nota observacao, p.expedido",
                          "  FROM korva_ven.pedido p WHERE p.sequencial_pedido = :SEQUENCIAL_PEDIDO"});
    Upd_Pedido = NovaAtualizacao(this, "Upd_Pedido", Q_Pedido);
    Upd_Pedido->ModifySQL().Add(
        "UPDATE KORVA_VEN.PEDIDO SET SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO, NUMERO_PEDIDO = :NUMERO_PEDIDO, "
        "ORDEM_CARREGAMENTO = :ORDEM_CARREGAMENTO, OBSERVACAO_NOTA = :OBSERVACAO, EXPEDIDO = :EXPEDIDO "
        "WHERE SEQUENCIAL_PEDIDO = :OLD_SEQUENCIAL_PEDIDO");

    auto* rodape = Make<ui::Panel>(this, "pnlTotalLotavia", TabPedidoSemLeitorLotavia, {0, 0, 100, 32});
    rodape->SetAlign(ui::TAlign::alBottom);
    Make<ui::Label>(this, "lblTotalLotavia", rodape, "Total", {8, 9, 40, 16});
    Make<ui::Label>(this, "lblUndLotavia", rodape, "Und", {60, 9, 30, 16});
    auto texto = [&](const char* nome, const char* campo, int x) {
        auto* t = Make<ui::DBText>(this, nome, rodape, {x, 9, 90, 16});
        t->SetDataSource(DS_TotalItensLotavia);
        t->SetDataField(campo);
        return t;
    };
    DBTTotalPedidoUnd = texto("DBTTotalPedidoUnd", "QUANTIDADE_PEDIDO_UND", 92);
    DBTTotalExpedidoUnd = texto("DBTTotalExpedidoUnd", "QUANTIDADE_EXPEDIDO_UND", 186);
    Make<ui::Label>(this, "lblPesoLotavia", rodape, "Peso", {290, 9, 30, 16});
    DBTTotalPedidoPeso = texto("DBTTotalPedidoPeso", "QUANTIDADE_PEDIDO_PESO", 324);
    DBTTotalExpedidoPeso = texto("DBTTotalExpedidoPeso", "QUANTIDADE_EXPEDIDO_PESO", 418);

    dbgItensSemLeitorLotavia = Make<ui::GridTableView>(this, "dbgItensSemLeitorLotavia", TabPedidoSemLeitorLotavia);
    auto* g = dbgItensSemLeitorLotavia;
    g->SetAlign(ui::TAlign::alClient);
    g->SetDataSource(DS_ItensSemLeitorLotavia);
    g->SetShowGroupByBox(false);
    g->SetAllowInserting(false);
    g->SetAllowDeleting(false);
    struct Coluna {
        const char *campo, *titulo;
        bool editavel;
        int largura;
    } colunas[] = {
        {"SEQUENCIAL_PEDIDO", "Pedido", false, 70},      {"CODIGO_PRODUTO", "Produto", false, 70},
        {"DESCRICAO_PRODUTO", "Descrição", false, 260},  {"DESCRICAO_TIPO_UNIDADE_MEDIDA", "Und.", false, 40},
        {"QUANTIDADE_PEDIDO", "Qtd. Pedido", false, 90}, {"PESO_BRUTO", "Expedido (Kg)", true, 100},
        {"QUANTIDADE_EXPEDIDA", "Quantidade", true, 90}, {"PESO_EMBALAGEM", "Peso Embalagem", false, 100}};
    for (const Coluna& c : colunas) {
        ui::GridColumn* col = g->AddColumn(c.campo, c.titulo);
        col->SetReadOnly(!c.editavel);
        col->SetWidth(c.largura);
        if (std::string(c.campo) == "PESO_BRUTO") colLotaviaPesoBruto = col;
        if (std::string(c.campo) == "QUANTIDADE_EXPEDIDA") colLotaviaQuantidade = col;
    }

    // One order's items without reader, and how many of them are shipped.
    std::string texto_ = "  FROM (";
    for (const char* l : kSemLeitor) texto_ += std::string(l) + " ";
    Q_VerificaItensSemLeitorLotavia->SQL().Add("SELECT count(1) total, ");
    Q_VerificaItensSemLeitorLotavia->SQL().Add(" sum(decode(v.expedido, 1, 1, 0)) total_expedido ");
    Q_VerificaItensSemLeitorLotavia->SQL().Add(texto_ + ") v  ");
    Q_VerificaItensSemLeitorLotavia->SQL().Add(" WHERE v.sequencial_pedido = :sequencial_pedido ");

    Q_ItensSemLeitorLotavia->AfterOpen = [this](db::DataSet* d) { Q_ItensSemLeitorLotaviaAfterOpen(d); };
    Q_ItensSemLeitorLotavia->BeforeInsert = [this](db::DataSet* d) { Q_ItensSemLeitorLotaviaBeforeInsert(d); };
    Q_ItensSemLeitorLotavia->BeforePost = [this](db::DataSet* d) { Q_ItensSemLeitorLotaviaBeforePost(d); };
    Q_ItensSemLeitorLotavia->AfterPost = [this](db::DataSet* d) { Q_ItensSemLeitorLotaviaAfterPost(d); };
    Q_TotalItensLotavia->AfterOpen = [this](db::DataSet* d) { Q_TotalItensLotaviaAfterOpen(d); };
}

void TF_Faturamento_Detalhe_Romaneio::AbreSemLeitor() {
    const std::int64_t romaneio = contexto_.romaneio;
    Q_ItensSemLeitorLotavia->Close();
    Q_ItensSemLeitorLotavia->ParamByName("sequencial_romaneio")->SetAsInteger(romaneio);
    Q_ItensSemLeitorLotavia->Open();
    Q_TotalItensLotavia->Close();
    Q_TotalItensLotavia->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsInteger(romaneio);
    Q_TotalItensLotavia->Open();
}

void TF_Faturamento_Detalhe_Romaneio::Q_ItensSemLeitorLotaviaAfterOpen(db::DataSet* ds) {
    for (const char* c : {"peso_bruto", "peso_expedido", "peso_embalagem"})
        ds->FieldByName(c)->SetDisplayFormat(",0.000");
    ds->FieldByName("quantidade_expedida")->SetDisplayFormat(",0");
    // Ordered quantities by weight show their grams.
    db::DataSet* q = ds;
    ds->FieldByName("quantidade_pedido")->OnGetText = [q](db::Field* f, std::string& text, bool) {
        text = f->IsNull()
                   ? std::string()
                   : core::FormatFloat(q->FieldByName("tipo_unidade_medida")->AsString() == "P" ? ",0.000" : ",0",
                                       f->AsFloat());
    };
}

void TF_Faturamento_Detalhe_Romaneio::Q_ItensSemLeitorLotaviaBeforeInsert(db::DataSet*) { core::Abort(); }

// The typed gross weight less the packaging is the net weight; without a weight the
// quantity stands for both.
void TF_Faturamento_Detalhe_Romaneio::Q_ItensSemLeitorLotaviaBeforePost(db::DataSet* ds) {
    ds->FieldByName("peso_expedido")->SetValue(ds->FieldByName("peso_bruto")->Value());
    double quantidade = ds->FieldByName("QUANTIDADE_EXPEDIDA")->AsFloat();
    if (quantidade <= 0) {
        ui::MessageDlg("Atenção! Quantidade não pode ser menor ou igual a zero. Por favor, verifique!", ui::mtWarning,
                       {ui::mbOK});
        core::Abort();
    }
    auto embalagem =
        NovaQuery({"SELECT NVL(MAX(e.peso),0) PESO FROM korva_ven.item_pedido i, korva_mat.produto pr,",
                   "       korva_ven.embalagem e",
                   " WHERE i.sequencial_item_pedido = :item AND pr.sequencial_produto = i.sequencial_produto",
                   "   AND e.id_embalagem = pr.id_embalagem"});
    embalagem->ParamByName("item")->SetAsFloat(ds->FieldByName("sequencial_item_pedido")->AsFloat());
    embalagem->Open();
    double pe = quantidade * embalagem->FieldByName("PESO")->AsFloat();
    double peso = ds->FieldByName("peso_bruto")->AsFloat();
    auto u = NovaQuery({"UPDATE korva_ven.item_pedido",
                        "   SET quantidade_peso = :peso_liquido, quantidade_expedido = :quantidade,",
                        "       quantidade_faturar = :quantidade, quantidade_peso_bruto = :peso_bruto",
                        " WHERE sequencial_item_pedido = :item"});
    u->ParamByName("peso_liquido")->SetAsFloat(peso == 0 ? quantidade : peso - pe);
    u->ParamByName("quantidade")->SetAsFloat(quantidade);
    u->ParamByName("peso_bruto")->SetAsFloat(peso == 0 ? quantidade : peso);
    u->ParamByName("item")->SetAsFloat(ds->FieldByName("sequencial_item_pedido")->AsFloat());
    u->ExecSQL();
    Q_TotalItensLotavia->Close();
    Q_TotalItensLotavia->Open();
}

void TF_Faturamento_Detalhe_Romaneio::Q_ItensSemLeitorLotaviaAfterPost(db::DataSet* ds) {
    const double pedido = ds->FieldByName("sequencial_pedido")->AsFloat();
    Q_VerificaItensSemLeitorLotavia->Close();
    Q_VerificaItensSemLeitorLotavia->ParamByName("sequencial_romaneio")
        ->SetAsInteger(contexto_.romaneio);
    Q_VerificaItensSemLeitorLotavia->ParamByName("sequencial_pedido")->SetAsFloat(pedido);
    Q_VerificaItensSemLeitorLotavia->Open();
    bool faltam = Q_VerificaItensSemLeitorLotavia->FieldByName("total")->AsInteger() >
                  Q_VerificaItensSemLeitorLotavia->FieldByName("total_expedido")->AsInteger();
    Q_Pedido->Close();
    Q_Pedido->ParamByName("SEQUENCIAL_PEDIDO")->SetAsFloat(pedido);
    Q_Pedido->Open();
    Q_Pedido->Edit();
    Q_Pedido->FieldByName("EXPEDIDO")->SetAsInteger(faltam ? 0 : 1);
    Q_Pedido->Post();
    Q_Pedido->ApplyUpdates();
    Q_Pedido->CommitUpdates();
    ReabreItensSemLeitorLotavia();
}

void TF_Faturamento_Detalhe_Romaneio::ReabreItensSemLeitorLotavia() {
    db::Value item = Q_ItensSemLeitorLotavia->FieldByName("sequencial_item_pedido")->Value();
    Q_ItensSemLeitorLotavia->Close();
    Q_ItensSemLeitorLotavia->Open();
    Q_ItensSemLeitorLotavia->Locate("sequencial_item_pedido", item);
}

void TF_Faturamento_Detalhe_Romaneio::Q_TotalItensLotaviaAfterOpen(db::DataSet* ds) {
    ds->FieldByName("quantidade_pedido_und")->SetDisplayFormat(",0");
    ds->FieldByName("quantidade_expedido_und")->SetDisplayFormat(",0.00");
    ds->FieldByName("quantidade_pedido_peso")->SetDisplayFormat(",0.000");
    ds->FieldByName("quantidade_expedido_peso")->SetDisplayFormat(",0.000");
}

// Every row is posted again (each post writes its item); a row with quantity 0 or less
// stops the walk with its warning.
void TF_Faturamento_Detalhe_Romaneio::AtualizaItensSemLeitorLotavia() {
    if (PageControl1->ActivePage() != TabPedidoSemLeitorLotavia) return;
    AbreSemLeitor();
    int n = Q_ItensSemLeitorLotavia->RecordCount();
    for (int i = 0; i < n; ++i) {
        Q_ItensSemLeitorLotavia->First();
        for (int k = 0; k < i; ++k) Q_ItensSemLeitorLotavia->Next();
        Q_ItensSemLeitorLotavia->Edit();
        Q_ItensSemLeitorLotavia->Post();
    }
    Q_TotalItensLotavia->First();
}
