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
    // The order's total with the species' pre-authorisation percentage added, to the cent.
    registry.Register(QueryFunction(
        "KORVA_VEN.PKG_PEDIDO.BUSCA_VALOR_PRE_AUTORIZACAO", FT::Float, {{"P_SEQUENCIAL_PEDIDO", FT::Float}},
        "SELECT ROUND(NVL(P.VALOR_TOTAL, 0) * (100 + NVL(E.PREC_ACRESC_PRE_AUTORIZADO, 0)) / 100, 2) "
        "FROM KORVA_VEN.PEDIDO P LEFT JOIN KORVA_FIN.ESPECIE_COBRANCA E ON E.ID_ESPECIE_COBRANCA = "
        "P.ID_ESPECIE_COBRANCA WHERE P.SEQUENCIAL_PEDIDO = :P_SEQUENCIAL_PEDIDO"));

    // Queues an e-mail with the order's payment link to the customer's addresses; an order
    // without a link or a customer without an address queues nothing.
    registry.Register(Procedure(
        "KORVA_VEN.PKG_PEDIDO.INSERIR_NOTIFICACAO_LINK_PGTO", {{"P_SEQUENCIAL_PEDIDO", FT::Float}},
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
