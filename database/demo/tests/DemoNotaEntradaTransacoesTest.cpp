// The demo's four purchase invoices of one kind of item each, their amounts worked by hand:
// the interstate pallets' DIFAL inside 18 % + 2 % (base 880,00 / 0,80 = 1.100,00; 20 % of it
// less the origin's 120,00 is 100,00, of which 2 % of the goods, 20,00, to the poverty fund
// and 80,00 to the destination), the goods moving's INSS (110,00 less 30,00 suspended), the
// import's two additions and the casing's batches summing to its 120 kg.
#include <gtest/gtest.h>

#include <string>

#include "database/demo/DemoSql.h"
#include "database/demo/tests/Comum.h"
#include "database/demo/tests/DemoCopia.h"
#include "platform/core/DateTime.h"
#include "platform/core/Decimal.h"

namespace {

std::string DoItem(db::Engine& e, int nota, const std::string& colunas) {
    return demo_tests::Um(
        e,
        "SELECT " + colunas +
            " FROM KORVA_MAT.ITEM_ENTRADA I JOIN KORVA_MAT.NOTA_ENTRADA N ON "
            "N.SEQUENCIAL_NOTA_ENTRADA = I.SEQUENCIAL_NOTA_ENTRADA WHERE N.CODIGO_EMPRESA = 1 AND N.NOTA_ENTRADA = " +
            std::to_string(nota),
        "(nulo)");
}

TEST(DemoNotaEntradaTransacoes, EachKindOfItemKeepsWhatItsTablesSay) {
    auto e = demo_tests::DemoCopiado({demo::Size::Small, 7, core::EncodeDate(2024, 3, 13)});
    // Goods of 1.000,00 less their 120,00 of ICMS give the 880,00 that is grossed up. The poverty
    // fund's 2000 cents are 2 % of the goods; 2 % of the grossed-up base would be 2200. The
    // closing 0 is the share left to the origin.
    EXPECT_EQ(DoItem(*e, 31001, "I.CODIGO_NATUREZA_OPERACAO || '/' || I.FORMA_CALCULO_DIFAL || '/' || "
                                "TO_CHAR(I.VALOR_ICMS_NFE * 100) || '/' || TO_CHAR(I.DIFAL_BASE_ICMS_DESTINO * 100) || '/' || "
                                "TO_CHAR(I.DIFAL_VALOR_ICMS_DESTINO * 100) || '/' || TO_CHAR(I.DIFAL_VALOR_COMBATE_POBREZA * 100) "
                                "|| '/' || TO_CHAR(I.DIFAL_VALOR_ICMS_INICIO * 100)"),
              "2556/D/12000/110000/8000/2000/0");
    // The state is that of the supplier's entity, reached through FORNECEDOR. The 120,00 above is
    // 12 % of the goods, the interstate rate. The invoice is found by number alone here, without
    // the company filter of DoItem, so 31001 must not be reused for a supplier of another state.
    EXPECT_EQ(demo_tests::Um(
                  *e,
                  "SELECT EF.UF FROM KORVA_MAT.NOTA_ENTRADA N JOIN KORVA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = "
                  "N.CODIGO_FORNECEDOR JOIN KORVA_VEN.ENTIDADE EF ON EF.ID_ENTIDADE = F.ID_ENTIDADE "
                  "WHERE N.NOTA_ENTRADA = 31001",
                  "(nulo)"),
              "MT");
    // The service's 1.000,00 sits on the invoice and the withholding on its item: 11 % is 110,00,
    // and with 30,00 suspended 80,00 remains. The next query finds the item by that same 80, so a
    // change here has to be carried there.
    EXPECT_EQ(DoItem(*e, 31002, "TO_CHAR(N.VALOR_SERVICO * 100) || '/' || TO_CHAR(I.PREV_RETENCAO_PRINCIPAL * 100) || '/' || "
                                "TO_CHAR(I.PREV_VALOR_PROCESSO_PRINCIPAL * 100) || '/' || TO_CHAR(I.PREV_TOTAL_GERAL * 100)"),
              "100000/11000/3000/8000");
    // The process is the judicial one of company 1, and the item's suspended value is its row's.
    EXPECT_EQ(
        demo_tests::Um(*e,
                       "SELECT S.CODIGO_INDICATIVO_SUSPENSAO || '/' || TO_CHAR(P.VALOR * 100) || '/' || P.TIPO "
                       "FROM KORVA_MAT.ITEM_ENTRADA_PROCESSO P JOIN KORVA_FIS.REINF_PROCESSO_SUSPENSAO S "
                       "ON S.ID_REINF_PROCESSO_SUSPENSAO = P.ID_REINF_PROCESSO_SUSPENSAO JOIN KORVA_MAT.ITEM_ENTRADA I "
                       "ON I.SEQUENCIAL_ITEM_ENTRADA = P.SEQUENCIAL_ITEM_ENTRADA WHERE I.PREV_TOTAL_GERAL = 80",
                       "(nulo)"),
        "01/3000/P");
    // The subquery counts an addition only if it is numbered 1 or 2 and its manufacturer is the
    // item's exporter; one made by somebody else would bring the result down to 1.
    EXPECT_EQ(DoItem(*e, 31003, "I.CODIGO_NATUREZA_OPERACAO || '/' || I.UF_DESEMBARACO || '/' || "
                                "TO_CHAR((SELECT COUNT(*) FROM KORVA_MAT.ITEM_ENTRADA_ADICAO A WHERE "
                                "A.SEQUENCIAL_ITEM_ENTRADA = I.SEQUENCIAL_ITEM_ENTRADA AND A.NUMERO_ADICAO IN (1, 2) AND "
                                "A.CODIGO_FABRICANTE = I.ID_ENTIDADE_EXPORTADOR))"),
              "3102/SP/2");
    // SP above is where the goods cleared customs, while the supplier's own state is EX, so the
    // two must not be taken from the same column.
    EXPECT_EQ(
        demo_tests::Um(
            *e,
            "SELECT E.UF || '/' || E.TIPO_ENTIDADE || '/' || TO_CHAR(E.CODIGO_PAIS) FROM KORVA_MAT.NOTA_ENTRADA N "
            "JOIN KORVA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = N.CODIGO_FORNECEDOR JOIN KORVA_VEN.ENTIDADE E "
            "ON E.ID_ENTIDADE = F.ID_ENTIDADE WHERE N.NOTA_ENTRADA = 31003",
            "(nulo)"),
        "EX/E/230")
        << "the maker abroad";
    // Only batches expiring after the entry date are summed, so reaching 120 proves both the split
    // and the validity: a batch already expired on arrival would leave the sum short.
    EXPECT_EQ(DoItem(*e, 31004, "TO_CHAR(I.QUANTIDADE) || '/' || TO_CHAR((SELECT SUM(L.QUANTIDADE) FROM "
                                "KORVA_MAT.LOTE_VALIDADE L WHERE L.SEQUENCIAL_ITEM_ENTRADA = I.SEQUENCIAL_ITEM_ENTRADA "
                                "AND L.DATA_VALIDADE > N.DATA_ENTRADA)) || '/' || (SELECT M.UTILIZA_LOTE_VALIDADE FROM "
                                "KORVA_MAT.MATERIAL M WHERE M.CODIGO_MATERIAL = I.CODIGO_MATERIAL)"),
              "120/120/S");
    // A clerk's next invoice, item, addition, process and batch come after the demo's.
    for (const char* t : {"SQ_NOTA_ENTRADA/NOTA_ENTRADA/SEQUENCIAL_NOTA_ENTRADA",
                          "SQ_ITEM_ENTRADA_ADICAO/ITEM_ENTRADA_ADICAO/ID_ITEM_ENTRADA_ADICAO",
                          "SQ_ITEM_ENTRADA_PROCESSO/ITEM_ENTRADA_PROCESSO/ID_ITEM_ENTRADA_PROCESSO",
                          "SQ_LOTE_VALIDADE/LOTE_VALIDADE/ID_LOTE_VALIDADE"}) {
        const std::string s(t);
        // For SQ_LOTE_VALIDADE/LOTE_VALIDADE/ID_LOTE_VALIDADE the slashes are at 16 and 30: the
        // sequence is the first 16 characters, the table the 30 - 16 - 1 = 13 between them, the
        // key column the rest.
        const size_t a = s.find('/'), b = s.rfind('/');
        SCOPED_TRACE(s);
        // Strictly greater, because a value equal to the highest key would collide on the next
        // insert. NEXTVAL uses up a number each time it is read.
        EXPECT_GT(demo::Numero(demo::Escalar(*e, "SELECT KORVA_MAT." + s.substr(0, a) + ".NEXTVAL FROM DUAL")),
                  demo::Numero(demo::Escalar(*e, "SELECT MAX(" + s.substr(b + 1) + ") FROM KORVA_MAT." +
                                                     s.substr(a + 1, b - a - 1))));
    }
}

}  // namespace
