#include "orders/U_DigitacaoPedido.h"

#include "shell/GlobalSessao.h"

TF_DigitacaoPedido::TF_DigitacaoPedido(ui::Component* AOwner) : TF_Single_Form(AOwner) {
    SetName("F_DigitacaoPedido");
    SetCaption("Digitação Pedido Venda");
    SetBounds(0, 0, 900, 560);
    // Every restriction is off at 0, so the caller's markers choose the orders.
    MainTable = NovaQuery(
        this, "MainTable",
        {"SELECT /*PRG#0130*/ PEDIDO.SEQUENCIAL_PEDIDO, PEDIDO.NUMERO_PEDIDO, PEDIDO.CODIGO_EMPRESA,",
         "       PEDIDO.DATA_EMISSAO, PEDIDO.DATA_ENTREGA, PEDIDO.CODIGO_CLIENTE,",
         "       KORVA_FIN.PKG_CLIENTE.RETORNA_NOME_CLIENTE(PEDIDO.CODIGO_CLIENTE, PEDIDO.CODIGO_EMPRESA) "
         "NOME_CLIENTE,",
         "       PEDIDO.CODIGO_REPRESENTANTE, PEDIDO.SEQUENCIAL_CATEGORIA_PEDIDO, PEDIDO.SITUACAO,",
         "       PEDIDO.CODIGO_MODALIDADE_FRETE, PEDIDO.SEQUENCIAL_ROMANEIO, PEDIDO.VALOR_TOTAL, "
         "PEDIDO.OBSERVACAO_NOTA",
         "  FROM KORVA_VEN.PEDIDO PEDIDO", " WHERE (:CODIGO_EMPRESA = 0 OR PEDIDO.CODIGO_EMPRESA = :CODIGO_EMPRESA)",
         "   AND (:SOMENTE_AGUARDANDO_LIBERACAO = 0 OR PEDIDO.SITUACAO = 'E')",
         "   AND (:REGIAO_VENDA = 0 OR PEDIDO.SEQUENCIAL_REGIAO_VENDA = :REGIAO_VENDA)",
         "   AND (:CODIGO_EQUIPE_VENDA = 0 OR PEDIDO.CODIGO_EQUIPE_VENDA = :CODIGO_EQUIPE_VENDA)",
         "   AND (:CONSULTA = 0 OR PEDIDO.SITUACAO <> 'C')", "   AND PEDIDO.DATA_EMISSAO < :DATA_FINAL + 1",
         "/*FILTRO_DATA*/", "/*FILTRO_PEDIDO*/", " ORDER BY PEDIDO.SEQUENCIAL_PEDIDO DESC"});
}
