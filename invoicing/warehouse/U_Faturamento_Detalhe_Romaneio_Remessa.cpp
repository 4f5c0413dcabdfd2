#include "invoicing/warehouse/U_Faturamento_Detalhe_Romaneio_Remessa.h"

#include <memory>

#include "platform/ui/Make.h"
#include "shell/GlobalSessao.h"

using ui::Make;

TF_Faturamento_Detalhe_Romaneio_Remessa::TF_Faturamento_Detalhe_Romaneio_Remessa(ui::Component* AOwner)
    : TF_Single_Form5(AOwner) {
    SetName("F_Faturamento_Detalhe_Romaneio_Remessa");
    SetCaption("Detalhes Pedidos Remessa Armazenagem");
    SetBounds(0, 0, 860, 520);
    SetPosition(ui::TPosition::poScreenCenter);

    // One row per box (one unit each); the totals are over every box of the load list.
    Q_Item_Pedido_Lote = NovaQuery(
        this, "Q_Item_Pedido_Lote",
        {"SELECT /*PRG#4407*/ P.SEQUENCIAL_PEDIDO, P.SEQUENCIAL_PEDIDO || ' - ' || C.RAZAO_SOCIAL "
         "DESCRICAO_PEDIDO,",
         "       PR.CODIGO_PRODUTO, PR.CODIGO_PRODUTO || ' - ' || PR.DESCRICAO DESCRICAO_PRODUTO,",
         "       1 QUANTIDADE, L.PESO, L.NUMERO_CAIXA, L.DATA_PRODUCAO, L.ID_LOTE, L.ID_ITEM_PEDIDO_LOTE,",
         "       SUM(NVL(L.PESO,0)) OVER () PESO_TOTAL, COUNT(*) OVER () QUANTIDADE_UNIDADE,",
         "       ROUND(SUM(NVL(L.PESO,0)) OVER () / COUNT(*) OVER (), 3) MEDIA_PESO_UNIDADE",
         "  FROM KORVA_VEN.ITEM_PEDIDO_LOTE L, KORVA_VEN.ITEM_PEDIDO I, KORVA_VEN.PEDIDO P,",
         "       KORVA_MAT.PRODUTO PR, KORVA_VEN.CLIENTE C", " WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO",
         "   AND I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO",
         "   AND L.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO",
         "   AND PR.SEQUENCIAL_PRODUTO(+) = I.SEQUENCIAL_PRODUTO", "   AND C.CODIGO_CLIENTE(+) = P.CODIGO_CLIENTE",
         " ORDER BY P.SEQUENCIAL_PEDIDO, PR.CODIGO_PRODUTO, L.ID_ITEM_PEDIDO_LOTE DESC"});
    DS_Item_Pedido_Lote = NovaFonte(this, "DS_Item_Pedido_Lote", Q_Item_Pedido_Lote);

    pnlTotais = Make<ui::Panel>(this, "pnlTotais", this, {0, 0, 860, 32});
    pnlTotais->SetAlign(ui::TAlign::alBottom);
    struct Total {
        const char *rotulo, *nome, *campo;
        ui::DBText** texto;
    } totais[] = {{"Peso Total", "DBTPesoTotal", "PESO_TOTAL", &DBTPesoTotal},
                  {"Qtde. Unidades", "DBTQuantidadeUnidade", "QUANTIDADE_UNIDADE", &DBTQuantidadeUnidade},
                  {"Média Peso Unidade", "DBTMediaPesoUnidade", "MEDIA_PESO_UNIDADE", &DBTMediaPesoUnidade}};
    int x = 8;
    for (Total& t : totais) {
        Make<ui::Label>(this, std::string("lbl") + t.nome, pnlTotais, t.rotulo, {x, 9, 130, 16});
        *t.texto = Make<ui::DBText>(this, t.nome, pnlTotais, {x + 132, 9, 90, 16});
        (*t.texto)->SetDataSource(DS_Item_Pedido_Lote);
        (*t.texto)->SetDataField(t.campo);
        x += 240;
    }

    grdItemPedidoLote = Make<ui::GridTableView>(this, "grdItemPedidoLote", this);
    grdItemPedidoLote->SetAlign(ui::TAlign::alClient);
    grdItemPedidoLote->SetDataSource(DS_Item_Pedido_Lote);
    grdItemPedidoLote->SetReadOnly(true);
    grdItemPedidoLote->SetShowGroupByBox(false);
    grdItemPedidoLote->SetShowFooter(true);
    colPedido = grdItemPedidoLote->AddColumn("DESCRICAO_PEDIDO", "Pedido");
    colPedido->SetVisible(false);
    colPedido->SetGroupIndex(0);
    colProduto = grdItemPedidoLote->AddColumn("DESCRICAO_PRODUTO", "Produto");
    colProduto->SetVisible(false);
    colProduto->SetGroupIndex(1);
    colQuantidade = grdItemPedidoLote->AddColumn("QUANTIDADE", "Quantidade");
    colQuantidade->SetWidth(80);
    colQuantidade->SetGroupFooter(ui::FooterKind::Sum, "0");
    colQuantidade->SetFooter(ui::FooterKind::Sum, "0");
    colPeso = grdItemPedidoLote->AddColumn("PESO", "Peso");
    colPeso->SetGroupFooter(ui::FooterKind::Sum, ",0.000");
    colPeso->SetFooter(ui::FooterKind::Sum, ",0.000");
    grdItemPedidoLote->AddColumn("NUMERO_CAIXA", "Número Caixa")->SetWidth(110);
    grdItemPedidoLote->AddColumn("DATA_PRODUCAO", "Data Produção")->SetWidth(110);
    grdItemPedidoLote->AddColumn("ID_LOTE", "Código Barra")->SetWidth(260);

    OnShow = [this](ui::Component* s) { FormShow(s); };
    Q_Item_Pedido_Lote->AfterOpen = [this](db::DataSet* d) { Q_Item_Pedido_LoteAfterOpen(d); };
}

void TF_Faturamento_Detalhe_Romaneio_Remessa::Q_Item_Pedido_LoteAfterOpen(db::DataSet*) {
    Q_Item_Pedido_Lote->FieldByName("PESO")->SetDisplayFormat("0.000");
    Q_Item_Pedido_Lote->FieldByName("QUANTIDADE_UNIDADE")->SetDisplayFormat("0");
    Q_Item_Pedido_Lote->FieldByName("DATA_PRODUCAO")->SetDisplayFormat("dd/mm/yyyy");
    for (const char* c : {"PESO_TOTAL", "MEDIA_PESO_UNIDADE"})
        Q_Item_Pedido_Lote->FieldByName(c)->SetDisplayFormat(",0.000");
}

void TF_Faturamento_Detalhe_Romaneio_Remessa::FormShow(ui::Component*) { grdItemPedidoLote->FullExpand(); }
