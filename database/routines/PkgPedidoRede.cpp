// Stand-ins of the store-network distribution of an order: GERA_PEDIDO_DISTRIBUICAO_REDE
// makes one order per store from the quantities typed for it and cancels the network
// order; DESFAZ_PEDIDO_DISTRIB_REDE removes those orders again.
#include <string>
#include <vector>

#include "database/routines/Builders.h"
#include "database/routines/Routines.h"

namespace database {

namespace {

using FT = db::FieldType;
using builders::Chave;
using builders::Number;
using builders::Scalar;

constexpr int kColunasRede = 50;

// The distribution rows of the order's items.
const std::string kLinhasDoPedido =
    " FROM KORVA_VEN.PEDIDO_DISTRIBUICAO_REDE R, KORVA_VEN.ITEM_PEDIDO I"
    " WHERE I.SEQUENCIAL_ITEM_PEDIDO = R.SEQUENCIAL_ITEM_PEDIDO AND I.SEQUENCIAL_PEDIDO = :P";

struct Loja {
    int coluna;
    db::Value cliente;
};

// The stores that receive something: each occupied column whose quantities add up to more
// than nothing, in column order.
std::vector<Loja> LojasComQuantidade(db::RoutineCall& c) {
    std::string sql = "SELECT ";
    for (int n = 1; n <= kColunasRede; ++n) {
        const std::string s = std::to_string(n);
        sql += (n > 1 ? ", " : "") + std::string("MAX(R.CODIGO_CLIENTE_") + s + "), SUM(NVL(R.QUANTIDADE_" + s + ", 0))";
    }
    db::Binds b = Chave("P", c.Arg(0));
    db::ExecResult r = c.engine.Execute(sql + kLinhasDoPedido, b);
    std::vector<Loja> lojas;
    if (!r.rows || !r.rows->Next()) return lojas;
    for (int n = 1; n <= kColunasRede; ++n) {
        db::Value cliente = r.rows->Get(size_t(2 * (n - 1)));
        if (!cliente.IsNull() && Number(r.rows->Get(size_t(2 * (n - 1) + 1))) > 0) lojas.push_back({n, cliente});
    }
    return lojas;
}

// The sequence's next value that no order holds yet (orders typed elsewhere may hold keys).
db::Value NovaChavePedido(db::RoutineCall& c) {
    db::Value novo;
    do {
        novo = Scalar(c, "SELECT KORVA_VEN.SQ_PEDIDO.NEXTVAL FROM DUAL", {});
    } while (Number(Scalar(c, "SELECT COUNT(*) FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :P", Chave("P", novo))) >
             0);
    return novo;
}

// One store's order: the network order's header under a new key and number for the
// store, approved and closed, pointing back; an item for every item the store receives
// some of, with that quantity (weight in proportion); the total valued as the order form
// values items (a unit of a kilo product at its average weight), each item to the cent.
void GeraPedidoLoja(db::RoutineCall& c, const std::vector<std::string>& colunasPedido,
                    const std::vector<std::string>& colunasItem, const Loja& loja) {
    const db::Value novo = NovaChavePedido(c);
    const std::string q = "R.QUANTIDADE_" + std::to_string(loja.coluna);
    db::Binds b{{"P", FT::Float, db::ParamDir::In, c.Arg(0)},
                {"N", FT::Float, db::ParamDir::In, novo},
                {"C", FT::Float, db::ParamDir::In, loja.cliente}};
    c.engine.Execute(builders::CopiaLinha(colunasPedido, "KORVA_VEN.PEDIDO",
                                          {{"SEQUENCIAL_PEDIDO", ":N"},
                                           {"NUMERO_PEDIDO", ":N"},
                                           {"CODIGO_CLIENTE", ":C"},
                                           {"SEQUENCIAL_PEDIDO_ORIGEM", ":P"},
                                           {"DISTRIBUICAO_REDE", "0"},
                                           {"SITUACAO", "'A'"},
                                           {"FECHADO", "1"},
                                           {"SEQUENCIAL_ROMANEIO", "NULL"},
                                           {"ORDEM_CARREGAMENTO", "NULL"},
                                           {"DATA_CANCELAMENTO", "NULL"},
                                           {"SEQUENCIAL_MOTIVO_CANCELAMENTO", "NULL"},
                                           {"USUARIO_CANCELAMENTO", "NULL"},
                                           {"ID_LINK", "NULL"},
                                           {"URL_LINK", "NULL"},
                                           {"CARTAO_SITUACAO", "NULL"},
                                           {"ORDER_NUMBER_LINK", "NULL"},
                                           {"DATA_APROVACAO", "SYSDATE"},
                                           {"DATA_CRIACAO", "SYSDATE"}},
                                          "SEQUENCIAL_PEDIDO = :P"),
                     b);
    std::vector<db::Value> itens;
    {
        db::Binds k = Chave("P", c.Arg(0));
        db::ExecResult r = c.engine.Execute("SELECT I.SEQUENCIAL_ITEM_PEDIDO" + kLinhasDoPedido + " AND NVL(" + q +
                                                ", 0) > 0 ORDER BY I.SEQUENCIAL_ITEM_PEDIDO",
                                            k);
        while (r.rows && r.rows->Next()) itens.push_back(r.rows->Get(0));
    }
    for (const db::Value& item : itens) {
        db::Value chave;
        do {
            chave = Scalar(c, "SELECT KORVA_VEN.SQ_ITEM_PEDIDO.NEXTVAL FROM DUAL", {});
        } while (Number(Scalar(c, "SELECT COUNT(*) FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = :K",
                               Chave("K", chave))) > 0);
        db::Binds bi{{"I", FT::Float, db::ParamDir::In, item},
                     {"K", FT::Float, db::ParamDir::In, chave},
                     {"N", FT::Float, db::ParamDir::In, novo}};
        const std::string da = "(SELECT " + q + " FROM KORVA_VEN.PEDIDO_DISTRIBUICAO_REDE R WHERE "
                               "R.SEQUENCIAL_ITEM_PEDIDO = :I)";
        c.engine.Execute(builders::CopiaLinha(colunasItem, "KORVA_VEN.ITEM_PEDIDO",
                                              {{"SEQUENCIAL_ITEM_PEDIDO", ":K"},
                                               {"SEQUENCIAL_PEDIDO", ":N"},
                                               {"QUANTIDADE", da},
                                               {"QUANTIDADE_FATURAR", da},
                                               {"QUANTIDADE_ORIGINAL", da},
                                               {"PESO", "CASE WHEN QUANTIDADE > 0 THEN ROUND(PESO * " + da +
                                                            " / QUANTIDADE, 3) END"},
                                               {"QUANTIDADE_EXPEDIDO", "NULL"},
                                               {"QUANTIDADE_PESO", "NULL"},
                                               {"QUANTIDADE_PESO_BRUTO", "NULL"},
                                               {"EXPEDIDO", "0"},
                                               {"QUANTIDADE_CORTE", "NULL"},
                                               {"QUANTIDADE_RESGATADA", "NULL"},
                                               {"DATA_CORTE", "NULL"},
                                               {"USUARIO_CORTE", "NULL"},
                                               {"JUSTIFICATIVA_CORTE", "NULL"}},
                                              "SEQUENCIAL_ITEM_PEDIDO = :I"),
                         bi);
    }
    db::Binds bv = Chave("N", novo);
    c.engine.Execute(
        "UPDATE KORVA_VEN.PEDIDO SET VALOR_TOTAL = (SELECT NVL(SUM(ROUND(CASE WHEN I.TIPO_UNIDADE_MEDIDA = 'U' AND "
        "NVL(P.CODIGO_UNIDADE_PESO, P.UNIDADE) = 'KG' THEN I.QUANTIDADE * NVL(I.PESO_MEDIO_ESTOQUE, "
        "NVL(P.PESO_LIQUIDO, 0)) ELSE NVL(I.QUANTIDADE, 0) END * I.VALOR_UNITARIO, 2)), 0) "
        "FROM KORVA_VEN.ITEM_PEDIDO I LEFT JOIN KORVA_MAT.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO "
        "WHERE I.SEQUENCIAL_PEDIDO = :N) WHERE SEQUENCIAL_PEDIDO = :N",
        bv);
}

}  // namespace

void RegisterPkgPedidoRede(db::RoutineRegistry& registry) {
    // A network order (DISTRIBUICAO_REDE 1, not itself a store's order) gets one order per
    // store that receives something, and is cancelled. Nothing happens to any other order,
    // to one whose stores' orders exist already, to one that still waits for the approval
    // its category asks for ('E' with NECESSITA_APROVACAO 1: the approval generates it),
    // nor to one with no quantity distributed (cancelling it would lose the order).
    registry.Register(builders::Procedure(
        "KORVA_VEN.PKG_PEDIDO.GERA_PEDIDO_DISTRIBUICAO_REDE", {{"P_SEQUENCIAL_PEDIDO", FT::Integer}},
        [](db::RoutineCall& c) {
            db::Binds b = Chave("P", c.Arg(0));
            db::ExecResult r = c.engine.Execute(
                "SELECT NVL(P.DISTRIBUICAO_REDE, 0), P.SEQUENCIAL_PEDIDO_ORIGEM, P.SITUACAO, "
                "NVL(C.NECESSITA_APROVACAO, 0), (SELECT COUNT(*) FROM KORVA_VEN.PEDIDO F WHERE "
                "F.SEQUENCIAL_PEDIDO_ORIGEM = P.SEQUENCIAL_PEDIDO) FROM KORVA_VEN.PEDIDO P LEFT JOIN "
                "KORVA_VEN.CATEGORIA_PEDIDO C ON C.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO "
                "WHERE P.SEQUENCIAL_PEDIDO = :P",
                b);
            if (!r.rows || !r.rows->Next()) c.Raise(20001, "Pedido " + builders::Text(c.Arg(0)) + " não encontrado.");
            const bool rede = Number(r.rows->Get(0)) == 1 && r.rows->Get(1).IsNull();
            const bool aguardaAprovacao = builders::Text(r.rows->Get(2)) == "E" && Number(r.rows->Get(3)) == 1;
            const bool jaGerado = Number(r.rows->Get(4)) > 0;
            if (!rede || aguardaAprovacao || jaGerado) return;
            const std::vector<Loja> lojas = LojasComQuantidade(c);
            if (lojas.empty()) return;
            const std::vector<std::string> colunasPedido = builders::Colunas(c, "KORVA_VEN.PEDIDO");
            const std::vector<std::string> colunasItem = builders::Colunas(c, "KORVA_VEN.ITEM_PEDIDO");
            for (const Loja& loja : lojas) GeraPedidoLoja(c, colunasPedido, colunasItem, loja);
            db::Binds bc{{"P", FT::Float, db::ParamDir::In, c.Arg(0)},
                         {"U", FT::String, db::ParamDir::In, db::Value(c.session.User())}};
            c.engine.Execute("UPDATE KORVA_VEN.PEDIDO SET SITUACAO = 'C', DATA_CANCELAMENTO = SYSDATE, "
                             "USUARIO_CANCELAMENTO = :U WHERE SEQUENCIAL_PEDIDO = :P",
                             bc);
        }));
    // Removes the stores' orders of a network order with their items; the network order's
    // own state is its caller's (the reopening sets it). A store's order already in a load
    // list, invoiced or with boxes picked is refused: removing it would lose what was done.
    registry.Register(builders::Procedure(
        "KORVA_VEN.PKG_PEDIDO.DESFAZ_PEDIDO_DISTRIB_REDE", {{"P_SEQUENCIAL_PEDIDO", FT::Integer}},
        [](db::RoutineCall& c) {
            const db::Value emUso = Scalar(
                c,
                "SELECT MIN(F.NUMERO_PEDIDO) FROM KORVA_VEN.PEDIDO F WHERE F.SEQUENCIAL_PEDIDO_ORIGEM = :P AND "
                "(F.SEQUENCIAL_ROMANEIO IS NOT NULL OR F.SITUACAO = 'F' OR EXISTS (SELECT 1 FROM "
                "KORVA_MAT.NOTA_SAIDA N WHERE N.SEQUENCIAL_PEDIDO = F.SEQUENCIAL_PEDIDO) OR EXISTS (SELECT 1 FROM "
                "KORVA_VEN.ITEM_PEDIDO I, KORVA_VEN.ITEM_PEDIDO_LOTE L WHERE I.SEQUENCIAL_PEDIDO = "
                "F.SEQUENCIAL_PEDIDO AND L.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO))",
                Chave("P", c.Arg(0)));
            if (!emUso.IsNull())
                c.Raise(20002, "A Distribuição Rede não pode ser desfeita: o pedido " + builders::Text(emUso) +
                                   " da distribuição já está em romaneio ou faturado.");
            db::Binds b = Chave("P", c.Arg(0));
            c.engine.Execute("DELETE FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO IN (SELECT SEQUENCIAL_PEDIDO "
                             "FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO_ORIGEM = :P)",
                             b);
            db::Binds b2 = Chave("P", c.Arg(0));
            c.engine.Execute("DELETE FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO_ORIGEM = :P", b2);
        }));
}

}  // namespace database
