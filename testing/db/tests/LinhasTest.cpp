// The row builders: what each writes by itself, extra columns over its own, and the keys
// an order's items are given.
#include <gtest/gtest.h>

#include "testing/db/Linhas.h"

namespace {

TEST(Linhas, EachWritesItsRowWithTheExtraColumnsOverItsOwn) {
    testing_db::TestDatabase t;
    testing_db::Empresa(t, 3, "SOAP", {{"RAZAO_SOCIAL", "SABOARIA"}, {"RAMO_ATIVIDADE", "AGRI"}});
    testing_db::Cliente(t, 7, "SC", {{"CGC", "11.222.333/0001-81"}});
    testing_db::ParametrosNFe(t, 3, {"127.0.0.1", 8090, "Sul", "admin", "certa"}, {{"EDOC_GRUPO", "Norte"}});
    struct Caso {
        const char* consulta;
        const char* esperado;
    } casos[] = {
        {"SELECT CODIGO_EMPRESA || '|' || RAMO_ATIVIDADE || '|' || RAZAO_SOCIAL FROM KORVA_FIS.EMPRESA", "3|AGRI|SABOARIA"},
        {"SELECT CODIGO_CLIENTE || '|' || UF || '|' || CGC FROM KORVA_VEN.CLIENTE", "7|SC|11.222.333/0001-81"},
        {"SELECT CODIGO_EMPRESA || '|' || EDOC_HOST || '|' || EDOC_PORTA || '|' || EDOC_GRUPO || '|' || EDOC_USUARIO || "
         "'|' || EDOC_SENHA FROM KORVA_NFE.PARAMETROS",
         "3|127.0.0.1|8090|Norte|admin|certa"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.consulta);
        EXPECT_EQ(t.Scalar(c.consulta), db::Value(c.esperado));
    }
}

TEST(Linhas, AnOrdersItemsTakeItsKeyAndTheNextFreeItemKey) {
    testing_db::TestDatabase t;
    EXPECT_EQ(testing_db::Pedido(t, 10, {{"SITUACAO", "F"}}, {{{"SEQUENCIAL_ITEM_PEDIDO", 5}, {"QUANTIDADE", 2}}, {}}), 10);
    testing_db::Pedido(t, 11, {{"NUMERO_PEDIDO", 4711}, {"CODIGO_EMPRESA", 2}}, {{{"QUANTIDADE", 3}}});
    EXPECT_EQ(t.Scalar("SELECT LISTAGG(SEQUENCIAL_PEDIDO || ':' || NUMERO_PEDIDO || ':' || CODIGO_EMPRESA || ':' || "
                       "SITUACAO, ' ') WITHIN GROUP (ORDER BY SEQUENCIAL_PEDIDO) FROM KORVA_VEN.PEDIDO")
              ,
              db::Value("10:10:1:F 11:4711:2:A"));
    EXPECT_EQ(t.Scalar("SELECT LISTAGG(SEQUENCIAL_ITEM_PEDIDO || ':' || SEQUENCIAL_PEDIDO || ':' || NVL(QUANTIDADE, 0), ' ') "
                       "WITHIN GROUP (ORDER BY SEQUENCIAL_ITEM_PEDIDO) FROM KORVA_VEN.ITEM_PEDIDO")
              ,
              db::Value("5:10:2 6:10:0 7:11:3"));
}

}  // namespace
