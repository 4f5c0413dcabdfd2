// Card payments through the acquirer's checkout, added by SQL after the draws (no draw of
// its own, so the rows the seed gave stay as they were): the checkout's API row with its
// operations (the merchant's credentials are left for the installation to fill), a credit
// card species paid through it with 10% over the order's value pre-authorised, the customer
// of the frigorífico's first approved closed order of today allowed to pay by card beside the
// species its orders carry, and one order of that customer paid by card with the same goods:
// typed and closed this morning, the payment link made and sent at once (situation 'E', card
// situation 'P'), as the closing leaves it.
#include <string>

#include "database/demo/DemoSql.h"
#include "platform/core/DateTime.h"

namespace demo {

namespace {

}  // namespace

void Cartao(db::Engine& e, core::TDateTime today) {
    const double hoje = core::DateOf(today);
    Executa(e, "INSERT INTO KORVA_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME, URL) VALUES (1, 'Cielo Checkout', "
               "'https://cieloecommerce.cielo.com.br/api/public/v1')");
    const struct {
        const char* nome;
        const char* caminho;
    } recursos[] = {{"Token", "token"},
                    {"CriarLinkPagamento", "products"},
                    {"ExcluirLinkPagamento", "products"},
                    {"ConsultarPagamentoIDLink", "products"},
                    {"CancelarTransacao", "orders"}};
    int recurso = 0;
    for (const auto& r : recursos)
        Executa(e, "INSERT INTO KORVA_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, NOME_RECURSO, "
                   "STORED_PROCEDURE) VALUES (" + std::to_string(++recurso) + ", 1, '" + r.nome + "', '" + r.caminho +
                   "')");
    const std::string especie =
        N(Chave64(Escalar(e, "SELECT NVL(MAX(ID_ESPECIE_COBRANCA), 0) + 1 FROM KORVA_FIN.ESPECIE_COBRANCA")));
    Executa(e, "INSERT INTO KORVA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO, TIPO_INTEGRACAO_API, "
               "ID_INTEGRACAO_API, PREC_ACRESC_PRE_AUTORIZADO) VALUES (" + especie + ", 'CARTAO DE CREDITO', 'CT', 1, 1, "
               "10)");
    // Every agent may sell by card, with the same minimum order as the other species.
    Executa(e, "INSERT INTO KORVA_FIN.ESPECIE_COBRANCA_REPRES (CODIGO_REPRESENTANTE, ID_ESPECIE_COBRANCA, PEDIDO_MINIMO) "
               "SELECT CODIGO_REPRESENTANTE, " + especie + ", 500 FROM KORVA_FIN.REPRESENTANTE");

    db::Binds dia{{"D", db::FieldType::DateTime, db::ParamDir::In, db::Value(hoje)}};
    const db::Value modelo = Escalar(
        e, "SELECT MIN(SEQUENCIAL_PEDIDO) FROM KORVA_VEN.PEDIDO WHERE CODIGO_EMPRESA = 1 AND SITUACAO = 'A' AND "
           "FECHADO = 1 AND TRUNC(DATA_EMISSAO) = :D",
        dia);
    if (modelo.IsNull()) return;
    const std::string m = N(Chave64(modelo));
    const std::string cliente = N(Chave64(Escalar(e, "SELECT CODIGO_CLIENTE FROM KORVA_VEN.PEDIDO WHERE "
                                                    "SEQUENCIAL_PEDIDO = " + m)));
    // The customer keeps the species its orders carry, the model's as its default, and may
    // also pay by card.
    Executa(e, "INSERT INTO KORVA_FIN.ESPECIE_COBRANCA_CLIENTE (CODIGO_CLIENTE, ID_ESPECIE_COBRANCA, PADRAO) "
               "SELECT DISTINCT CODIGO_CLIENTE, ID_ESPECIE_COBRANCA, DECODE(ID_ESPECIE_COBRANCA, (SELECT "
               "ID_ESPECIE_COBRANCA FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = " + m + "), 1, 0) "
               "FROM KORVA_VEN.PEDIDO WHERE CODIGO_CLIENTE = " + cliente + " AND ID_ESPECIE_COBRANCA IS NOT NULL "
               "AND NOT EXISTS (SELECT 1 FROM KORVA_FIN.ESPECIE_COBRANCA_CLIENTE X WHERE X.CODIGO_CLIENTE = "
               "PEDIDO.CODIGO_CLIENTE AND X.ID_ESPECIE_COBRANCA = PEDIDO.ID_ESPECIE_COBRANCA)");
    Executa(e, "INSERT INTO KORVA_FIN.ESPECIE_COBRANCA_CLIENTE (CODIGO_CLIENTE, ID_ESPECIE_COBRANCA, PADRAO) VALUES (" +
                   cliente + ", " + especie + ", 0)");

    // The card order: the model's goods, its key and items' keys from the windows' sequences.
    const std::int64_t sequencial = Chave64(Escalar(e, "SELECT KORVA_VEN.SQ_PEDIDO.NEXTVAL FROM DUAL"));
    const std::string p = N(sequencial), numero = N(sequencial);
    db::Binds manha{{"D", db::FieldType::DateTime, db::ParamDir::In, db::Value(hoje + 7.5 / 24.0)}};
    Executa(e,
            "INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, "
            "CODIGO_REPRESENTANTE, ID_ESPECIE_COBRANCA, SEQUENCIAL_CATEGORIA_PEDIDO, SEQUENCIAL_REGIAO_VENDA, "
            "SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_CONDICAO_PAGAMENTO, SITUACAO, FECHADO, SITUACAO_SINTEGRA, REENTREGA, "
            "EXPEDIDO, DATA_PEDIDO, DATA_EMISSAO, DATA_ENTREGA, USUARIO_DIGITACAO, USUARIO_CRIACAO, DATA_CRIACAO, "
            "OBSERVACAO_NOTA, ID_LINK, URL_LINK, CARTAO_SITUACAO) "
            "SELECT " + p + ", " + numero + ", CODIGO_EMPRESA, CODIGO_CLIENTE, CODIGO_REPRESENTANTE, " + especie +
                ", SEQUENCIAL_CATEGORIA_PEDIDO, SEQUENCIAL_REGIAO_VENDA, SEQUENCIAL_TABELA_PRECO, "
                "SEQUENCIAL_CONDICAO_PAGAMENTO, 'E', 1, 'H', 0, 0, TRUNC(:D), TRUNC(:D), TRUNC(:D) + 2, "
                "USUARIO_DIGITACAO, USUARIO_DIGITACAO, :D, OBSERVACAO_NOTA, 'demo-link-" + numero +
                "', 'https://cielo.example/" + numero + "', 'P' FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = " + m,
            manha);
    // Its goods go through the reader and none was loaded yet.
    double origem = 0;
    for (;;) {
        const db::Value proximo = Escalar(e, "SELECT MIN(SEQUENCIAL_ITEM_PEDIDO) FROM KORVA_VEN.ITEM_PEDIDO WHERE "
                                             "SEQUENCIAL_PEDIDO = " + m + " AND SEQUENCIAL_ITEM_PEDIDO > " + N(origem));
        if (proximo.IsNull()) break;
        origem = Numero(proximo);
        const std::string item = N(Chave64(Escalar(e, "SELECT KORVA_VEN.SQ_ITEM_PEDIDO.NEXTVAL FROM DUAL")));
        Executa(e, "INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
                   "QUANTIDADE, QUANTIDADE_FATURAR, QUANTIDADE_EXPEDIDO, PESO, VALOR_UNITARIO, EXPEDIDO, "
                   "QUANTIDADE_ORIGINAL, MODO_EMBARQUE, TIPO_UNIDADE_MEDIDA, SITUACAO) "
                   "SELECT " + item + ", " + p + ", SEQUENCIAL_PRODUTO, QUANTIDADE, QUANTIDADE, 0, PESO, "
                   "VALOR_UNITARIO, 0, QUANTIDADE, 'L', TIPO_UNIDADE_MEDIDA, 'A' FROM KORVA_VEN.ITEM_PEDIDO "
                   "WHERE SEQUENCIAL_ITEM_PEDIDO = " + N(origem));
    }
    // The link as the checkout made it: the amount pre-authorised, valid for 360 hours.
    Executa(e,
            "INSERT INTO KORVA_VEN.HISTORICO_TRANSACAO_CARTAO (ID_HISTORICO_TRANSACAO_CARTAO, SEQUENCIAL_PEDIDO, "
            "OPERACAO, DATA, DATA_EVENTO, VIGENCIA_AUTORIZACAO, VALOR, STATUS, LINK_PREAUTORIZACAO) "
            "SELECT KORVA_VEN.SQ_HISTORICO_TRANSACAO_CARTAO.NEXTVAL, " + p + ", 'A', :D, :D, :D + 15, "
            "KORVA_VEN.PKG_PEDIDO.BUSCA_VALOR_PRE_AUTORIZACAO(" + p + "), 1, 'https://cielo.example/" + numero +
                "' FROM DUAL",
            manha);
}

}  // namespace demo
