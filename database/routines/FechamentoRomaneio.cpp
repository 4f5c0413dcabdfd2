// Stand-ins of the routines the load-list closing window calls: the customer's credit
// figures and their history, an item's gross weight and the shipped figures of an
// item from its lot rows.
#include <cmath>
#include <string>

#include "database/routines/Builders.h"
#include "database/routines/Routines.h"

namespace database {

using FT = db::FieldType;
using builders::Function;
using builders::Number;
using builders::Procedure;
using builders::Scalar;

namespace {

db::Binds Cliente(const db::Value& codigo) { return builders::Chave("C", codigo); }

double LimiteCredito(db::RoutineCall& c, const db::Value& cliente) {
    return Number(
        Scalar(c, "SELECT NVL(LIMITE_CREDITO,0) FROM KORVA_VEN.CLIENTE WHERE CODIGO_CLIENTE = :C", Cliente(cliente)));
}

// Open receivables of the customer.
double ValorDebito(db::RoutineCall& c, const db::Value& cliente) {
    return Number(Scalar(c,
                         "SELECT NVL(SUM(VALOR),0) FROM KORVA_FIN.TITULO_RECEBER "
                         "WHERE CODIGO_CLIENTE = :C AND NVL(SITUACAO,'A') = 'A'",
                         Cliente(cliente)));
}

// What the customer's open orders are worth: each item's quantity at its price, to the cent.
double PedidosPendentes(db::RoutineCall& c, const db::Value& cliente) {
    return Number(Scalar(c,
                         "SELECT NVL(SUM(ROUND(NVL(I.QUANTIDADE,0) * NVL(I.VALOR_UNITARIO,0), 2)),0) "
                         "FROM KORVA_VEN.PEDIDO P, KORVA_VEN.ITEM_PEDIDO I "
                         "WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO AND P.CODIGO_CLIENTE = :C "
                         "AND P.SITUACAO = 'A' AND P.DATA_FATURAMENTO IS NULL",
                         Cliente(cliente)));
}

}  // namespace

void RegisterFechamentoRomaneio(db::RoutineRegistry& registry) {
    registry.Register(Function("KORVA_FIN.PKG_CLIENTE.LIMITE_CREDITO", FT::Float, {{"P_CODIGO_CLIENTE", FT::Integer}},
                               [](db::RoutineCall& c) { c.result = db::Value(LimiteCredito(c, c.Arg(0))); }));
    registry.Register(Function("KORVA_FIN.PKG_CLIENTE.VALOR_DEBITO", FT::Float, {{"P_CODIGO_CLIENTE", FT::Integer}},
                               [](db::RoutineCall& c) { c.result = db::Value(ValorDebito(c, c.Arg(0))); }));
    registry.Register(Function("KORVA_FIN.PKG_CLIENTE.PEDIDOS_PENDENTES", FT::Float,
                               {{"P_CODIGO_CLIENTE", FT::Integer},
                                {"P_SEQUENCIAL_PEDIDO", FT::Integer, db::ParamDir::In, db::Value(0)},
                                {"P_OPCAO", FT::Float, db::ParamDir::In, db::Value(0)}},
                               [](db::RoutineCall& c) { c.result = db::Value(PedidosPendentes(c, c.Arg(0))); }));
    // A new history row with the figures of now; P_ATUALIZOU 1 says it was written.
    registry.Register(
        Procedure("KORVA_VEN.ATUALIZA_HIST_CREDITO_CLIENTE",
                  {{"P_CODIGO_CLIENTE", FT::Integer},
                   {"P_ATUALIZOU", FT::Float, db::ParamDir::InOut},
                   {"P_EMPRESA_LOCAL", FT::Integer}},
                  [](db::RoutineCall& c) {
                      db::Value cliente = c.Arg(0);
                      double credito = LimiteCredito(c, cliente), debito = ValorDebito(c, cliente),
                             pedidos = PedidosPendentes(c, cliente);
                      db::Binds b = Cliente(cliente);
                      b.push_back({"D", FT::DateTime, db::ParamDir::In, db::Value(c.session.SysDate())});
                      b.push_back({"CR", FT::Float, db::ParamDir::In, db::Value(credito)});
                      b.push_back({"DF", FT::Float, db::ParamDir::In, db::Value(debito)});
                      b.push_back({"DP", FT::Float, db::ParamDir::In, db::Value(pedidos)});
                      c.engine.Execute(
                          "INSERT INTO KORVA_VEN.HISTORICO_LIMITE_CREDITO_RPL (ID_HISTORICO_LIMITE_CREDITO, "
                          "CODIGO_CLIENTE, DATA_ATUALIZACAO, VALOR_CREDITO_TOTAL, VALOR_DEBITO_FINANCEIRO, "
                          "VALOR_DEBITO_PEDIDOS, VALOR_DEBITO_TOTAL, VALOR_DISPONIVEL, "
                          "OBSERVACAO_ATUALIZACAO, SITUACAO_ATUALIZACAO) VALUES "
                          "(KORVA_VEN.SQ_HISTORICO_LIMITE_CREDITO.NEXTVAL, :C, :D, :CR, :DF, :DP, "
                          ":DF + :DP, :CR - :DF - :DP, ' ', 1)",
                          b);
                      c.args[1] = db::Value(1);
                  }));
    // Net weight plus the production tare of every box.
    registry.Register(Function(
        "KORVA_VEN.PESO_BRUTO_PRODUTO", FT::Float,
        {{"P_SEQUENCIAL_PRODUTO", FT::Integer},
         {"P_PESO", FT::Float},
         {"P_QUANTIDADE_PECA", FT::Float},
         {"P_QUANTIDADE_CAIXA", FT::Float}},
        [](db::RoutineCall& c) {
            double tara =
                Number(Scalar(c, "SELECT NVL(TARA_PRODUCAO,0) FROM KORVA_MAT.PRODUTO WHERE SEQUENCIAL_PRODUTO = :C",
                              Cliente(c.Arg(0))));
            double v = Number(c.Arg(1)) + Number(c.Arg(3)) * tara;
            c.result = db::Value(std::round(v * 1000) / 1000);
        }));
    // A box moved within one database: the plant's reception recomputes the box's entry
    // consistency from its new order when the box comes back; nothing here keeps it.
    registry.Register(Procedure("KORVA_VEN.PKG_ITEM_PEDIDO_LOTE.ATUALIZA_CONSIST_ITEM_RECEPCAO",
                                {{"P_ID_ITEM_PEDIDO_LOTE", FT::Integer}}, [](db::RoutineCall&) {}));
    // The item's shipped boxes and weight are those of its lot rows.
    registry.Register(Procedure(
        "KORVA_VEN.PKG_ITEM_PEDIDO_LOTE.ATUALIZA_ITEM_PEDIDO", {{"P_SEQUENCIAL_ITEM_PEDIDO", FT::Integer}},
        [](db::RoutineCall& c) {
            db::Binds b = Cliente(c.Arg(0));
            c.engine.Execute(
                "UPDATE KORVA_VEN.ITEM_PEDIDO SET "
                "QUANTIDADE_PESO = (SELECT NVL(SUM(PESO),0) FROM KORVA_VEN.ITEM_PEDIDO_LOTE L "
                "WHERE L.SEQUENCIAL_ITEM_PEDIDO = :C), "
                "QUANTIDADE_EXPEDIDO = (SELECT NVL(SUM(NVL(QUANTIDADE,1)),0) FROM KORVA_VEN.ITEM_PEDIDO_LOTE L "
                "WHERE L.SEQUENCIAL_ITEM_PEDIDO = :C), "
                "QUANTIDADE_FATURAR = (SELECT NVL(SUM(PESO),0) FROM KORVA_VEN.ITEM_PEDIDO_LOTE L "
                "WHERE L.SEQUENCIAL_ITEM_PEDIDO = :C) "
                "WHERE SEQUENCIAL_ITEM_PEDIDO = :C",
                b);
        }));
}

}  // namespace database
