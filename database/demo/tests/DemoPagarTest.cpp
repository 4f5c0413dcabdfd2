// The demo's payables: every purchase invoice's titles add up to its total to the cent, in
// one to three due dates a month apart; the dollar is quoted on the first of each month;
// the first supplier has two accounts; one approved title is past its due date.
#include <gtest/gtest.h>

#include <string>

#include "database/Schema.h"
#include "database/demo/DemoDatabase.h"
#include "database/demo/DemoSql.h"
#include "database/routines/Routines.h"
#include "platform/core/DateTime.h"
#include "platform/core/Decimal.h"
#include "platform/db/sql/SqliteEngine.h"

namespace {

// One value as the demo's own reader gives it: a text, or a number written plainly.
std::string Um(db::Engine& e, const std::string& sql) {
    const db::Value v = demo::Escalar(e, sql);
    return v.IsText() ? v.Text() : core::DecimalText(demo::Numero(v));
}

TEST(DemoPagar, TitulosDasNotasEContasDoFornecedor) {
    database::RegisterRoutines();
    auto e = db::OpenSqliteEngine(":memory:");
    database::LoadSchema(*e);
    demo::Generate(*e, {demo::Size::Small, 7, core::EncodeDate(2024, 3, 13)});
    const std::string nota = "SELECT N.VALOR_TOTAL - (SELECT SUM(T.VALOR) FROM KORVA_FIN.TITULO_PAGAR T "
                             "WHERE T.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA) FROM KORVA_MAT.NOTA_ENTRADA N "
                             "WHERE N.NOTA_ENTRADA = ";
    for (const char* n : {"7701", "7702", "7703"}) EXPECT_EQ(Um(*e, nota + n), "0") << n;
    EXPECT_EQ(Um(*e, "SELECT COUNT(*) FROM KORVA_FIN.TITULO_PAGAR WHERE NUMERO_TITULO LIKE '7703/%'"), "3");
    EXPECT_EQ(Um(*e, "SELECT TO_CHAR(VALOR, 'FM990.00') FROM KORVA_FIN.TITULO_PAGAR WHERE NUMERO_TITULO = '7703/3'"),
              "333.34");
    EXPECT_EQ(Um(*e, "SELECT TO_CHAR(DATA_VENCIMENTO, 'DD/MM/YYYY') FROM KORVA_FIN.TITULO_PAGAR "
                     "WHERE NUMERO_TITULO = '7702/2'"),
              "09/05/2024");  // emitted 10/03, 60 days on
    EXPECT_EQ(Um(*e, "SELECT COUNT(*) FROM KORVA_FIN.COTACAO_INDICE WHERE CODIGO_INDICE = 2"), "6");
    EXPECT_EQ(Um(*e, "SELECT KORVA_FIN.VALOR_INDICE(2, TO_DATE('13/03/2024', 'DD/MM/YYYY')) FROM DUAL"), "5.2031");
    EXPECT_EQ(Um(*e, "SELECT COUNT(DISTINCT ID_ENTIDADE_FAVORECIDO) FROM KORVA_FIN.CONTA_CORRENTE_ENTIDADE"), "2");
    EXPECT_EQ(Um(*e, "SELECT COUNT(*) FROM KORVA_FIN.TITULO_PAGAR WHERE SITUACAO_APROVACAO = 'A' "
                     "AND DATA_VENCIMENTO < TO_DATE('13/03/2024', 'DD/MM/YYYY') AND DATA_BAIXA IS NULL"),
              "1");
    EXPECT_EQ(Um(*e, "SELECT COUNT(*) FROM KORVA_FIN.ESPECIE_TITULO_USUARIO WHERE USUARIO = 'SUPERVISOR'"), "3");
}

}  // namespace
