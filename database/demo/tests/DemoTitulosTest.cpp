// The demo's collection side of receivables: instruction types the clerk can pick on a
// title, a title's remarks, comments of two users and a conversion the pages show.
#include <gtest/gtest.h>

#include <string>

#include "database/Schema.h"
#include "database/demo/DemoDatabase.h"
#include "database/demo/DemoSql.h"
#include "database/demo/tests/Comum.h"
#include "database/demo/tests/DemoCopia.h"
#include "database/routines/Routines.h"
#include "platform/core/DateTime.h"
#include "platform/core/Decimal.h"
#include "platform/db/sql/SqliteEngine.h"

namespace {

// Gives a scalar subquery in parentheses, not a key, so a case can place it straight after an
// equals sign and the engine looks the key up. Only company 1 is searched. The number goes into
// the SQL between quotes as it stands, so it must hold no quote of its own. A number with no title
// makes the subquery null, which equals nothing, and a count over it comes out 0.
std::string Titulo(const char* numero) {
    return "(SELECT SEQUENCIAL_TITULO_RECEBER FROM KORVA_FIN.TITULO_RECEBER WHERE CODIGO_EMPRESA = 1 AND "
           "NUMERO_TITULO = '" + std::string(numero) + "')";
}

TEST(DemoTitulos, InstrucoesObservacoesComentariosEConversao) {
    auto e = demo_tests::DemoCopiado({demo::Size::Small, 7, core::EncodeDate(2024, 3, 13)});
    // Several facts share one expected text. In "111" each count has its own decimal place, so two
    // types waiting for approval would read 121. In "DDVN" the smallest pair is DD, the due date
    // changed by a date, and the largest is VN, the value changed by an amount.
    const struct {
        const char* what;
        // The answers are compared as text, so amounts go through a fixed format: 3100 must read
        // "3100.00". In the conversion case the origin's value repeats on both joined rows, hence
        // MAX and not SUM: 1000 + 1000 - 2000 gives 0.00, where summing the origin twice would
        // give -2000.00. The sequence case draws keys and so moves the sequences of this demo on.
        std::string sql, expected;
    } cases[] = {
        {"a visible type of each complement kind: amount, date, text, none",
         "SELECT COUNT(DISTINCT TIPO_COMPLEMENTO) FROM KORVA_FIN.INSTRUCAO_COBRANCA WHERE VISIVEL_TITULO_RECEBER = 1 "
         "AND TIPO_COMPLEMENTO IN ('N', 'D', 'C', 'V')",
         "4"},
        {"the rebate changes the value by an amount, the due-date change by a date",
         "SELECT MIN(CAMPO_MODIFICACAO || TIPO_COMPLEMENTO) || MAX(CAMPO_MODIFICACAO || TIPO_COMPLEMENTO) FROM "
         "KORVA_FIN.INSTRUCAO_COBRANCA WHERE ATUALIZA_TITULO = 1",
         "DDVN"},
        {"one species change, one waiting for approval, one kept off the editor",
         "SELECT (SELECT COUNT(*) FROM KORVA_FIN.INSTRUCAO_COBRANCA WHERE CAMPO_MODIFICACAO = 'I') * 100 + "
         "(SELECT COUNT(*) FROM KORVA_FIN.INSTRUCAO_COBRANCA WHERE NECESSITA_APROVACAO = 1) * 10 + "
         "(SELECT COUNT(*) FROM KORVA_FIN.INSTRUCAO_COBRANCA WHERE VISIVEL_TITULO_RECEBER = 0) FROM DUAL",
         "111"},
        {"AV-0003 has its protest, which leaves the title's value as it was",
         "SELECT TO_CHAR(COUNT(*)) || ' ' || TO_CHAR(MAX(T.VALOR), 'FM99990.00') FROM KORVA_FIN.INSTRUCAO_TITULO I, "
         "KORVA_FIN.TITULO_RECEBER T WHERE T.SEQUENCIAL_TITULO_RECEBER = I.SEQUENCIAL_TITULO_RECEBER AND "
         "T.SEQUENCIAL_TITULO_RECEBER = " + Titulo("AV-0003"),
         "1 3100.00"},
        {"AV-0002's two remark lines",
         "SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER_OBSERVACAO WHERE SEQUENCIAL_TITULO_RECEBER = " +
             Titulo("AV-0002"),
         "2"},
        {"AV-0003's comments are of two users",
         "SELECT COUNT(DISTINCT USUARIO) FROM KORVA_FIN.COMENTARIO_TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = " +
             Titulo("AV-0003"),
         "2"},
        {"the forecast the scripted session gives its rebate has no instruction nor comment",
         "SELECT (SELECT COUNT(*) FROM KORVA_FIN.INSTRUCAO_TITULO WHERE SEQUENCIAL_TITULO_RECEBER = " +
             Titulo("PR-0001") + ") + (SELECT COUNT(*) FROM KORVA_FIN.COMENTARIO_TITULO_RECEBER WHERE "
             "SEQUENCIAL_TITULO_RECEBER = " + Titulo("PR-0001") + ") FROM DUAL",
         "0"},
        // 2.000,00 written off into 1.000,00 + 1.000,00.
        {"CV-0001 became two titles worth what it was",
         "SELECT TO_CHAR(COUNT(*)) || ' ' || TO_CHAR(SUM(D.VALOR) - MAX(O.VALOR), 'FM9990.00') FROM "
         "KORVA_FIN.ITEM_CONVERSAO_RECEBER I, KORVA_FIN.TITULO_RECEBER O, KORVA_FIN.TITULO_RECEBER D WHERE "
         "O.SEQUENCIAL_TITULO_RECEBER = I.SEQUENCIAL_TITULO_ORIGEM AND D.SEQUENCIAL_TITULO_RECEBER = "
         "I.SEQUENCIAL_TITULO_DESTINO AND O.NUMERO_TITULO = 'CV-0001' AND O.DATA_BAIXA IS NOT NULL",
         "2 0.00"},
        // Instructions 1 (AV-0003's protest), 2 and 3 (the boleto titles' abatements), 4 and 5 (the
        // registered-boleto titles' withdrawal from the bank).
        {"new instructions, remarks and comments draw keys after the demo's",
         "SELECT TO_CHAR(KORVA_FIN.SQ_INSTRUCAO_TITULO.NEXTVAL) || ' ' || "
         "TO_CHAR(KORVA_FIN.SQ_TITULO_RECEBER_OBSERVACAO.NEXTVAL) || ' ' || "
         "TO_CHAR(KORVA_FIN.SQ_COMENTARIO_TITULO_RECEBER.NEXTVAL) FROM DUAL",
         "6 3 3"},
    };
    for (const auto& c : cases) {
        // Tags failures raised anywhere in this pass of the loop, those inside Um included, with
        // the case's sentence; the SQL alone would not say which fact broke.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(demo_tests::Um(*e, c.sql, "0"), c.expected);
    }
}

}  // namespace
