// The demo's payables: every purchase invoice's titles add up to its total to the cent, in
// one to three due dates a month apart; the dollar is quoted on the first of each month;
// the first supplier has two accounts; one approved title is past its due date.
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

// Checks the payables and the bank register in two tests, each obtaining its own copy of the same
// small demo, so neither depends on what the other did. The first compares invoices, titles,
// quotes and accounts one value at a time. The second is a table of queries, each folding many
// rows into one string by LISTAGG or by joined counts, so that a whole set of rows is checked by a
// single comparison. The sums and positions in it depend on one another, so changing a barcode row
// usually moves several expected values.
TEST(DemoPagar, TitulosDasNotasEContasDoFornecedor) {
    auto e = demo_tests::DemoCopiado({demo::Size::Small, 7, core::EncodeDate(2024, 3, 13)});
    // Invoice total less the sum of its titles, left open at the end so that the loop can append
    // each invoice number. Any cent lost in the split shows up as a difference.
    const std::string nota = "SELECT N.VALOR_TOTAL - (SELECT SUM(T.VALOR) FROM KORVA_FIN.TITULO_PAGAR T "
                             "WHERE T.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA) FROM KORVA_MAT.NOTA_ENTRADA N "
                             "WHERE N.NOTA_ENTRADA = ";
    for (const char* n : {"7701", "7702", "7703"}) EXPECT_EQ(demo_tests::Um(*e, nota + n, "0"), "0") << n;
    EXPECT_EQ(demo_tests::Um(*e, "SELECT COUNT(*) FROM KORVA_FIN.TITULO_PAGAR WHERE NUMERO_TITULO LIKE '7703/%'", "0"),
              "3");
    // The last instalment takes the odd cent: 1.000,00 in three parts gives 333,33 twice and
    // 333,34, where three equal parts would stop at 999,99.
    EXPECT_EQ(
        demo_tests::Um(
            *e, "SELECT TO_CHAR(VALOR, 'FM990.00') FROM KORVA_FIN.TITULO_PAGAR WHERE NUMERO_TITULO = '7703/3'", "0"),
        "333.34");
    // Counted in days, not calendar months: 21 left in March, 30 in April and 9 in May. Two
    // calendar months would give 10/05/2024.
    EXPECT_EQ(demo_tests::Um(*e,
                             "SELECT TO_CHAR(DATA_VENCIMENTO, 'DD/MM/YYYY') FROM KORVA_FIN.TITULO_PAGAR "
                             "WHERE NUMERO_TITULO = '7702/2'",
                             "0"),
              "09/05/2024");  // emitted 10/03, 60 days on
    EXPECT_EQ(demo_tests::Um(*e, "SELECT COUNT(*) FROM KORVA_FIN.COTACAO_INDICE WHERE CODIGO_INDICE = 2", "0"), "6");
    // The 13th has no quote of its own, so the function has to fall back on the latest earlier
    // one, that of 01/03/2024.
    EXPECT_EQ(
        demo_tests::Um(*e, "SELECT KORVA_FIN.VALOR_INDICE(2, TO_DATE('13/03/2024', 'DD/MM/YYYY')) FROM DUAL", "0"),
        "5.2031");
    // DISTINCT counts the payees over the whole table, so further accounts of the same payee do
    // not change the result.
    EXPECT_EQ(
        demo_tests::Um(*e, "SELECT COUNT(DISTINCT ID_ENTIDADE_FAVORECIDO) FROM KORVA_FIN.CONTA_CORRENTE_ENTIDADE", "0"),
        "2");
    // Overdue is judged against the demo's own date, not today's, so the result does not age. The
    // comparison is strict: a title due on the 13th itself is not late, nor is one already
    // settled.
    EXPECT_EQ(demo_tests::Um(*e,
                             "SELECT COUNT(*) FROM KORVA_FIN.TITULO_PAGAR WHERE SITUACAO_APROVACAO = 'A' "
                             "AND DATA_VENCIMENTO < TO_DATE('13/03/2024', 'DD/MM/YYYY') AND DATA_BAIXA IS NULL",
                             "0"),
              "1");
    EXPECT_EQ(
        demo_tests::Um(*e, "SELECT COUNT(*) FROM KORVA_FIN.ESPECIE_TITULO_USUARIO WHERE USUARIO = 'SUPERVISOR'", "0"),
        "3");
}

// The bank register: every barcode type's barcode rows cover the 44 positions (the FEBRABAN
// fields 1-19 and the free field 20-44, the bank's own pieces inside it) and its typed-line
// rows the 47 but for the three blocks' check digits (10, 21, 32), adding up to the same 44
// digits; one default type a bank; each statement description stands for a credit history of
// a credit species and a debit history of a debit one; the cheque prints inside its form.
TEST(DemoPagar, TiposDeCodigoDeBarrasExtratoEChequeDosBancos) {
    auto e = demo_tests::DemoCopiado({demo::Size::Small, 7, core::EncodeDate(2024, 3, 13)});
    // In the barcode case a row counts when its position plus its size is where the next row
    // starts, or 45 for the last: three digits from position 1 need a row at 4. A gap or an
    // overlap lowers the first number below the 24 rows. The sizes add up to 4 types x 44 = 176.
    // CARTEIRA and NOSSO_NUMERO are left out because they lie over the free field and would be
    // counted twice; the case after it checks them alone, as in 43 + 2 - 1 = 44.
    struct Caso {
        // Printed when the case fails, as the joined counts alone do not say which rule was
        // broken.
        const char* what;
        // In the typed line a piece of five digits from position 5 ends at 9 and passes; a sixth
        // digit would cover the check digit at 10 and be counted as an error. In the order case,
        // ORDEM must equal the number of rows of the same type and kind up to that key, so
        // numbering restarts at 1 for each pair. For the cheque, the year's last column is its
        // first plus its digits less one: four digits from column 66 end at 69. A position left
        // null makes GREATEST null, and the 'ok' is lost.
        std::string sql, expected;
    } casos[] = {
        {"the types by bank, the defaults", "SELECT LISTAGG(CODIGO_BANCO || ':' || CODIGO_BARRA_PADRAO, ' ') WITHIN GROUP "
         "(ORDER BY ID_TIPO_CODBAR) FROM KORVA_FIN.TIPO_CODBAR", "1:1 1:0 237:1 341:1"},
        {"the barcode's FEBRABAN fields end to end, 1 to 44",
         "SELECT COUNT(*) || ' ' || SUM(CASE WHEN C.POSICAO + C.TAMANHO = (SELECT MIN(D.POSICAO) FROM "
         "KORVA_FIN.CONFIG_BOLETO D WHERE D.ID_TIPO_CODBAR = C.ID_TIPO_CODBAR AND D.TIPO = 0 AND D.POSICAO > C.POSICAO "
         "AND D.NOME_CAMPO NOT IN ('CARTEIRA', 'NOSSO_NUMERO')) OR C.POSICAO + C.TAMANHO = 45 THEN 1 ELSE 0 END) || ' ' || "
         "SUM(C.TAMANHO) FROM KORVA_FIN.CONFIG_BOLETO C WHERE C.TIPO = 0 AND C.NOME_CAMPO NOT IN ('CARTEIRA', "
         "'NOSSO_NUMERO')",
         "24 24 176"},
        {"the bank's own pieces inside the free field",
         "SELECT LISTAGG(T.CODIGO_BANCO || ':' || C.NOME_CAMPO || ':' || C.POSICAO || '-' || (C.POSICAO + C.TAMANHO - 1), "
         "' ') WITHIN GROUP (ORDER BY C.SEQUENCIAL_CONFIG_BOLETO) FROM KORVA_FIN.CONFIG_BOLETO C JOIN "
         "KORVA_FIN.TIPO_CODBAR T ON T.ID_TIPO_CODBAR = C.ID_TIPO_CODBAR WHERE C.NOME_CAMPO IN ('CARTEIRA', "
         "'NOSSO_NUMERO') AND C.POSICAO >= 20 AND C.POSICAO + C.TAMANHO <= 45",
         "1:NOSSO_NUMERO:26-42 1:CARTEIRA:43-44 1:NOSSO_NUMERO:26-30 1:CARTEIRA:43-44 237:CARTEIRA:24-25 "
         "237:NOSSO_NUMERO:26-36 341:CARTEIRA:20-22 341:NOSSO_NUMERO:23-30"},
        {"the typed line's pieces: 44 digits a type, none on a block's digit, the last at 47",
         "SELECT COUNT(DISTINCT C.ID_TIPO_CODBAR) || ' ' || SUM(C.TAMANHO) || ' ' || SUM(CASE WHEN C.POSICAO <= 10 AND "
         "C.POSICAO + C.TAMANHO > 10 OR C.POSICAO <= 21 AND C.POSICAO + C.TAMANHO > 21 OR C.POSICAO <= 32 AND "
         "C.POSICAO + C.TAMANHO > 32 THEN 1 ELSE 0 END) || ' ' || MAX(C.POSICAO + C.TAMANHO - 1) FROM "
         "KORVA_FIN.CONFIG_BOLETO C WHERE C.TIPO = 1",
         "4 176 0 47"},
        {"each type's rows in order, from 1, by kind",
         "SELECT SUM(CASE WHEN C.ORDEM = (SELECT COUNT(*) FROM KORVA_FIN.CONFIG_BOLETO D WHERE D.ID_TIPO_CODBAR = "
         "C.ID_TIPO_CODBAR AND D.TIPO = C.TIPO AND D.SEQUENCIAL_CONFIG_BOLETO <= C.SEQUENCIAL_CONFIG_BOLETO) THEN 1 ELSE "
         "0 END) || ' ' || COUNT(*) FROM KORVA_FIN.CONFIG_BOLETO C",
         "64 64"},
        {"the statement descriptions by bank, credit histories of credit species, debit of debit",
         "SELECT LISTAGG(H.CODIGO_BANCO || ':' || (CASE WHEN H.CODIGO_HISTORICO_BANCARIO IS NULL OR EC.TIPO = 'C' THEN "
         "'ok' ELSE 'C?' END) || (CASE WHEN H.CODIGO_HISTORICO_BANCARIO_DEB IS NULL OR ED.TIPO = 'D' THEN 'ok' ELSE "
         "'D?' END), ' ') WITHIN GROUP (ORDER BY H.ID_HISTOR_CONCILIACAO_EXTRATO) FROM "
         "KORVA_FIN.HISTORICO_CONCILIACAO_EXTRATO H LEFT JOIN KORVA_FIN.HISTORICO_BANCARIO C ON "
         "C.CODIGO_HISTORICO_BANCARIO = H.CODIGO_HISTORICO_BANCARIO LEFT JOIN KORVA_FIN.ESPECIE_MOVIMENTO EC ON "
         "EC.CODIGO_ESPECIE_MOVIMENTO = C.CODIGO_ESPECIE_MOVIMENTO LEFT JOIN KORVA_FIN.HISTORICO_BANCARIO D ON "
         "D.CODIGO_HISTORICO_BANCARIO = H.CODIGO_HISTORICO_BANCARIO_DEB LEFT JOIN KORVA_FIN.ESPECIE_MOVIMENTO ED ON "
         "ED.CODIGO_ESPECIE_MOVIMENTO = D.CODIGO_ESPECIE_MOVIMENTO",
         "1:okok 1:okok 1:okok 1:okok 1:okok 237:okok 237:okok 237:okok 237:okok 341:okok 341:okok 341:okok 341:okok"},
        {"every description stands for one history or the other",
         "SELECT COUNT(*) FROM KORVA_FIN.HISTORICO_CONCILIACAO_EXTRATO WHERE CODIGO_HISTORICO_BANCARIO IS NULL AND "
         "CODIGO_HISTORICO_BANCARIO_DEB IS NULL", "0"},
        {"Banco do Brasil's cheque inside its 69 columns and 19 lines, the year of four digits after the date",
         "SELECT CASE WHEN GREATEST(COLUNA_VALOR, COLUNA_EXTENSO1, COLUNA_EXTENSO2, COLUNA_NOMINAL, COLUNA_DATA, "
         "COLUNA_ANO + ANO_QUANTIDADE_CASAS - 1, COLUNA_VENCIMENTO) <= LARGURA AND GREATEST(LINHA_VALOR, LINHA_EXTENSO1, "
         "LINHA_EXTENSO2, LINHA_NOMINAL, LINHA_DATA, LINHA_ANO, LINHA_VENCIMENTO) <= QUANTIDADE_LINHAS AND LINHA_ANO = "
         "LINHA_DATA AND COLUNA_ANO > COLUNA_DATA THEN 'ok' END || ' ' || DESCRICAO_VENCIMENTO FROM KORVA_FIN.BANCO "
         "WHERE CODIGO_BANCO = 1",
         "ok BOM PARA"},
        {"the only bank with a cheque", "SELECT COUNT(*) FROM KORVA_FIN.BANCO WHERE LINHA_VALOR IS NOT NULL", "1"},
        {"the financial products by bank",
         "SELECT LISTAGG(B.CODIGO_BANCO || ':' || P.DESCRICAO, ', ') WITHIN GROUP (ORDER BY B.CODIGO_BANCO, "
         "B.ID_PRODUTO_FINANCEIRO) FROM KORVA_FIN.BANCO_PRODUTO_FINANCEIRO B JOIN KORVA_FIN.PRODUTO_FINANCEIRO P ON "
         "P.ID_PRODUTO_FINANCEIRO = B.ID_PRODUTO_FINANCEIRO",
         "1:CONTA GARANTIDA, 1:CAPITAL DE GIRO, 1:CDB, 237:CONTA GARANTIDA, 237:COBRANCA REGISTRADA, 341:CAPITAL DE GIRO, "
         "341:CDB, 341:COBRANCA REGISTRADA"},
        {"the windows' sequences past the demo's keys",
         "SELECT CASE WHEN KORVA_FIN.SQ_TIPO_CODBAR.NEXTVAL > (SELECT MAX(ID_TIPO_CODBAR) FROM KORVA_FIN.TIPO_CODBAR) AND "
         "KORVA_FIN.SQ_CONFIG_BOLETO.NEXTVAL > (SELECT MAX(SEQUENCIAL_CONFIG_BOLETO) FROM KORVA_FIN.CONFIG_BOLETO) THEN "
         "'ok' END FROM DUAL",
         "ok"},
    };
    // EXPECT rather than ASSERT, so one broken rule does not hide the others. The cases only read,
    // except the last, which draws from two sequences; a case added after it would find them
    // advanced.
    for (const Caso& c : casos) EXPECT_EQ(demo_tests::Um(*e, c.sql, "0"), c.expected) << c.what;
}

}  // namespace
