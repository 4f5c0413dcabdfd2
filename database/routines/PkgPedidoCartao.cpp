// Stand-ins of the routines the card payment link calls: the amount a link pre-authorises
// and the notice that sends the link to the customer.
#include <string>
#include <vector>

#include "database/routines/Builders.h"
#include "database/routines/Routines.h"

namespace database {

using FT = db::FieldType;
using builders::Chave;
using builders::Procedure;
using builders::QueryFunction;

void RegisterPkgPedidoCartao(db::RoutineRegistry& registry) {
    // The value of the order's items (each to the cent: the weighed quantity of a shipped
    // item, a unit item of a kilo product by its stock average) with the species'
    // pre-authorisation percentage added, to the cent.
    registry.Register(QueryFunction(
        "KORVA_VEN.PKG_PEDIDO.BUSCA_VALOR_PRE_AUTORIZACAO", FT::Float, {{"P_SEQUENCIAL_PEDIDO", FT::Integer}},
        "SELECT ROUND(NVL(SUM(ROUND(CASE "
        "WHEN I.EXPEDIDO = 1 AND I.TIPO_UNIDADE_MEDIDA = 'U' AND NVL(PR.CODIGO_UNIDADE_PESO, PR.UNIDADE) = 'KG' "
        "THEN CASE WHEN NVL(I.QUANTIDADE_PESO, 0) <> 0 THEN I.QUANTIDADE_PESO "
        "ELSE I.QUANTIDADE * NVL(NULLIF(I.PESO_MEDIO_ESTOQUE, 0), NVL(PR.PESO_LIQUIDO, 0)) END "
        "WHEN I.EXPEDIDO = 1 AND I.TIPO_UNIDADE_MEDIDA = 'U' "
        "THEN CASE WHEN NVL(I.QUANTIDADE_EXPEDIDO, 0) <> 0 THEN I.QUANTIDADE_EXPEDIDO ELSE I.QUANTIDADE END "
        "WHEN I.EXPEDIDO = 1 THEN CASE WHEN NVL(I.QUANTIDADE_PESO, 0) <> 0 THEN I.QUANTIDADE_PESO ELSE I.QUANTIDADE END "
        "WHEN I.TIPO_UNIDADE_MEDIDA = 'U' AND NVL(PR.CODIGO_UNIDADE_PESO, PR.UNIDADE) = 'KG' "
        "THEN I.QUANTIDADE * NVL(NULLIF(I.PESO_MEDIO_ESTOQUE, 0), NVL(PR.PESO_LIQUIDO, 0)) "
        "ELSE I.QUANTIDADE END * NVL(I.VALOR_UNITARIO, 0), 2)), 0) "
        "* (100 + NVL(MAX(E.PREC_ACRESC_PRE_AUTORIZADO), 0)) / 100, 2) "
        "FROM KORVA_VEN.PEDIDO P "
        "LEFT JOIN KORVA_FIN.ESPECIE_COBRANCA E ON E.ID_ESPECIE_COBRANCA = P.ID_ESPECIE_COBRANCA "
        "LEFT JOIN KORVA_VEN.ITEM_PEDIDO I ON I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO "
        "LEFT JOIN KORVA_MAT.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO "
        "WHERE P.SEQUENCIAL_PEDIDO = :P_SEQUENCIAL_PEDIDO"));

    // Queues an e-mail with the order's payment link to the customer's addresses; an order
    // without a link or a customer without an address queues nothing.
    registry.Register(Procedure(
        "KORVA_VEN.PKG_PEDIDO.INSERIR_NOTIFICACAO_LINK_PGTO", {{"P_SEQUENCIAL_PEDIDO", FT::Integer}},
        [](db::RoutineCall& c) {
            db::Binds chave = Chave("P", c.Arg(0));
            db::ExecResult r = c.engine.Execute(
                "SELECT M.EMAIL FROM KORVA_VEN.PEDIDO P JOIN KORVA_VEN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE "
                "JOIN KORVA_VEN.ENTIDADE_EMAIL M ON M.ID_ENTIDADE = C.ID_ENTIDADE "
                "WHERE P.SEQUENCIAL_PEDIDO = :P AND P.URL_LINK IS NOT NULL AND M.EMAIL IS NOT NULL "
                "ORDER BY M.ID_ENTIDADE_EMAIL",
                chave);
            std::string destinatarios;
            while (r.rows && r.rows->Next()) destinatarios += builders::Text(r.rows->Get(0)) + ";";
            if (destinatarios.empty()) return;
            db::Binds b{{"P", FT::Float, db::ParamDir::In, c.Arg(0)},
                        {"D", FT::String, db::ParamDir::In, db::Value(destinatarios)},
                        {"U", FT::String, db::ParamDir::In, db::Value(c.session.User())}};
            c.engine.Execute(
                "INSERT INTO KORVA.NOTIFICACAO (ID_NOTIFICACAO, DATA_CRIACAO, USUARIO_CRIACAO, TIPO, DESTINATARIO, "
                "ASSUNTO, MENSAGEM, ENVIADO, TABELA, CHAVE, CODIGO_EMPRESA) "
                "SELECT KORVA.SQ_NOTIFICACAO.NEXTVAL, SYSDATE, :U, 'E', :D, "
                "'Link de pagamento do pedido ' || P.NUMERO_PEDIDO, "
                "'Para pagar o pedido ' || P.NUMERO_PEDIDO || ' com cartão de crédito acesse: ' || P.URL_LINK, "
                "0, 'KORVA_VEN.PEDIDO', TO_CHAR(P.SEQUENCIAL_PEDIDO), P.CODIGO_EMPRESA "
                "FROM KORVA_VEN.PEDIDO P WHERE P.SEQUENCIAL_PEDIDO = :P",
                b);
        }));
}

}  // namespace database
