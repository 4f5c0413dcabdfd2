/*
 * Checks the written demo database and the two things built around it, its weight files and its
 * command line. Most checks turn a query's rows into one text with Dump and compare that text with
 * a literal or with another database's dump. Demo writes a new in-memory database on each call,
 * while DemoCopiado hands out a private copy of one kept per size, seed and date, so a test may
 * change its engine without touching another's. The weight files are written from the database,
 * read back and weighed against the same database. The command line is run through the shell and
 * judged by its exit code, its standard error and the absence of an output file.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "database/Schema.h"
#include "database/demo/DemoDatabase.h"
#include "database/demo/DemoPesagem.h"
#include "database/demo/tests/DemoCopia.h"
#include "database/routines/Routines.h"
#include "platform/core/DateTime.h"
#include "platform/db/sql/SqliteEngine.h"
#include "testing/files/TempDir.h"

namespace {

// A fixed day, since the expected rows and the date literals in the queries (12, 13 and
// 14/03/2024) are tied to it; moving it means changing them too. With the small size and seed 7 it
// is also the combination for which DemoCopiado may read the sessions' file.
core::TDateTime Hoje() { return core::EncodeDate(2024, 3, 13); }

// Written here and now; the other tests read the program's copy of the seed's demo.
std::unique_ptr<db::Engine> Demo(std::uint64_t seed) {
    // The same steps as DemoCopiado takes when it has no file to read: routines registered, an
    // empty database opened, the schema loaded, and only then the rows, which need its tables.
    database::RegisterRoutines();
    auto e = db::OpenSqliteEngine(":memory:");
    database::LoadSchema(*e);
    demo::Generate(*e, {demo::Size::Small, seed, Hoje()});
    return e;
}

// Every row of the query joined into one text, so two databases can be compared.
std::string Dump(db::Engine& e, const std::string& sql) {
    db::Binds none;
    auto r = e.Execute(sql, none);
    std::string out;
    while (r.rows->Next()) {
        for (size_t i = 0; i < r.rows->Columns().size(); ++i) {
            const db::Value& v = r.rows->Get(int(i));
            // NULL prints as ~, so it differs from an empty text. Integers print bare and floats
            // with six decimals: 17 gives "17" but 17.0 gives "17.000000", so an expected text
            // also fixes how the value comes back, and floats that differ only past the sixth
            // decimal compare equal.
            out += v.IsNull()      ? "~"
                   : v.IsText()    ? v.Text()
                   : v.IsInteger() ? std::to_string(v.Integer())
                                   : std::to_string(v.Float());
            // The bar follows each value, the last one included, and a newline ends each row: two
            // rows of two columns read "2|F|\n2|A|\n". A query without rows gives an empty text.
            out += '|';
        }
        out += '\n';
    }
    return out;
}

TEST(DemoDatabase, SameSeedSameRowsOtherSeedOtherRows) {
    // ORDER BY makes the two texts comparable line by line, and the summed order values bring the
    // rows below the load lists into the comparison as well.
    const char* sql =
        "SELECT R.SEQUENCIAL_ROMANEIO, R.CODIGO_EMPRESA, R.DATA, R.PLACA_VEICULO, R.NUMERO_LACRE, "
        "(SELECT SUM(VALOR_TOTAL) FROM KORVA_VEN.PEDIDO P WHERE P.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO) "
        "FROM KORVA_VEN.ROMANEIO R ORDER BY 1";
    // The program's copy was written apart from this one.
    auto a = demo_tests::DemoCopiado({demo::Size::Small, 7, Hoje()}), b = Demo(7),
         c = demo_tests::DemoCopiado({demo::Size::Small, 8, Hoje()});
    std::string da = Dump(*a, sql);
    EXPECT_EQ(da, Dump(*b, sql));
    // One differing value is enough here; the seeds need not differ in every row.
    EXPECT_NE(da, Dump(*c, sql));
}

TEST(DemoDatabase, RealisticRows) {
    // One engine serves all the cases in turn, and a NEXTVAL moves its sequence on. The load list
    // case expects 246, right after the last one, 245, so another case that drew from SQ_ROMANEIO
    // before it would make it read 247.
    auto e = Demo(1);
    struct Case {
        const char* what;
        const char* sql;
        // In Dump's format. Some cases fold a rule into numbers: 720|720 means that all 720 notes
        // equal their items, each rounded to the cent, plus IPI, as the second figure counts the
        // matches. In the truck's case 12 x 110 + 4 x 25 = 1420 is taken off along with the items'
        // gross weight, so the 350 left puts the net weight 1770 above that gross sum.
        std::string expected;
    } cases[] = {
        {"lines of business", "SELECT RAMO_ATIVIDADE FROM KORVA_FIS.EMPRESA ORDER BY CODIGO_EMPRESA",
         "FRIG|\nSOAP|\nAGRI|\nFRIG|\nOUTR|\n"},
        {"a parameter row per company",
         "SELECT COUNT(*) FROM KORVA_FIS.EMPRESA E WHERE EXISTS (SELECT 1 FROM KORVA_VEN.PARAMETROS P WHERE "
         "P.CODIGO_EMPRESA = E.CODIGO_EMPRESA)",
         "5|\n"},
        {"the distributor's orders to expedite, one in four expedited, all in bulk, none in a load list",
         "SELECT COUNT(*)||'/'||SUM(V.EXPEDIDO)||'/'||COUNT(P.SEQUENCIAL_ROMANEIO) FROM KORVA_VEN.PEDIDO P, "
         "KORVA_VEN.V_PEDIDO_EXPEDICAO V WHERE V.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO AND P.CODIGO_EMPRESA = 4",
         "24/6/0|\n"},
        {"every vehicle has its crew",
         "SELECT COUNT(*) FROM KORVA_FRO.EQUIPAMENTO E WHERE NOT EXISTS (SELECT 1 FROM "
         "KORVA_VEN.PARAMETRO_EQUIPAMENTO PE WHERE PE.CODIGO_EQUIPAMENTO = E.CODIGO_EQUIPAMENTO "
         "AND PE.CODIGO_MOTORISTA IS NOT NULL)",
         "0|\n"},
        {"customer documents all valid", "SELECT COUNT(*) FROM KORVA_VEN.CLIENTE WHERE KORVA_MAT.CNPJ(CGC) <> 'S'",
         "0|\n"},
        {"carrier and company documents valid",
         "SELECT (SELECT COUNT(*) FROM KORVA_VEN.TRANSPORTADORA WHERE KORVA_MAT.CNPJ(CGC) <> 'S') + "
         "(SELECT COUNT(*) FROM KORVA_FIS.EMPRESA WHERE KORVA_MAT.CNPJ(CGC) <> 'S') FROM DUAL",
         "0|\n"},
        {"each company has load lists today",
         "SELECT COUNT(DISTINCT CODIGO_EMPRESA) FROM KORVA_VEN.ROMANEIO WHERE DATA >= "
         "TO_DATE('13/03/2024','DD/MM/YYYY') AND DATA < TO_DATE('14/03/2024','DD/MM/YYYY')",
         "4|\n"},
        {"every load list has orders, every order items",
         "SELECT (SELECT COUNT(*) FROM KORVA_VEN.ROMANEIO R WHERE NOT EXISTS (SELECT 1 FROM KORVA_VEN.PEDIDO P WHERE "
         "P.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO)) + (SELECT COUNT(*) FROM KORVA_VEN.PEDIDO P WHERE NOT EXISTS "
         "(SELECT 1 FROM KORVA_VEN.ITEM_PEDIDO I WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO)) FROM DUAL",
         "0|\n"},
        {"the soap works controls its billing days: yesterday closed, today open",
         "SELECT P.CODIGO_EMPRESA, C.SITUACAO FROM KORVA_VEN.PARAMETROS P, KORVA_FIS.CONTROLE_DATA_FATURAMENTO C "
         "WHERE P.ATIVAR_CONTROLE_DT_FATURAMENTO = 1 AND C.CODIGO_EMPRESA = P.CODIGO_EMPRESA ORDER BY "
         "C.DATA_FATURAMENTO",
         "2|F|\n2|A|\n"},
        {"a truck weighed 350 kg above its two ready load lists, which a supervisor may release",
         "SELECT COUNT(*), MAX(P.PESO_LIQUIDO) - (SELECT SUM(I.QUANTIDADE_PESO_BRUTO) FROM KORVA_VEN.ITEM_PEDIDO I, "
         "KORVA_VEN.PEDIDO D, KORVA_VEN.ROMANEIO X WHERE I.SEQUENCIAL_PEDIDO = D.SEQUENCIAL_PEDIDO AND "
         "D.SEQUENCIAL_ROMANEIO = X.SEQUENCIAL_ROMANEIO AND X.ID_PESAGEM = MAX(P.ID_PESAGEM)) - 12 * 110 - 4 * 25, "
         "(SELECT COUNT(*) FROM KORVA_RH.FUNCIONARIO F, KORVA_RH.FUNCIONARIO_SUBORDINADO S WHERE "
         "F.LIBERA_CARREGAMENTO_DIVERGENTE = 1 AND S.CODIGO_FUNCIONARIO_SUBORDINADO = F.CODIGO_FUNCIONARIO) "
         "FROM KORVA_VEN.ROMANEIO R, KORVA_PEC.PESAGEM P WHERE P.ID_PESAGEM = R.ID_PESAGEM AND R.SITUACAO = 'A' "
         "AND P.PESO_LIQUIDO IS NOT NULL",
         "2|350|1|\n"},
        {"the other business types its bagged items: two load lists open today, one closed yesterday",
         "SELECT R.SEQUENCIAL_ROMANEIO, NVL(R.NUMERO_LACRE,'-'), COUNT(DISTINCT P.SEQUENCIAL_PEDIDO), "
         "SUM(DECODE(I.MODO_EMBARQUE,'B',1,0)), SUM(DECODE(PR.ID_EMBALAGEM,NULL,0,1)), SUM(I.EXPEDIDO) "
         "FROM KORVA_VEN.ROMANEIO R, KORVA_VEN.PEDIDO P, KORVA_VEN.ITEM_PEDIDO I, KORVA_MAT.PRODUTO PR, "
         "KORVA_FIS.EMPRESA E WHERE E.RAMO_ATIVIDADE = 'OUTR' AND R.CODIGO_EMPRESA = E.CODIGO_EMPRESA AND "
         "P.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO AND I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO AND "
         "PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO GROUP BY R.SEQUENCIAL_ROMANEIO, R.NUMERO_LACRE ORDER BY 1",
         "243|-|2|6|4|0|\n244|-|2|6|5|3|\n245|L700245|2|6|5|6|\n"},
        {"new load lists follow the demo's", "SELECT KORVA_VEN.SQ_ROMANEIO.NEXTVAL FROM DUAL", "246|\n"},
        {"from MS the interstate table gives every other state 12 % of ICMS, MS itself 17 %",
         "SELECT DESTINO, MIN(ALIQUOTA), MAX(ALIQUOTA) FROM KORVA_VEN.ITEM_GRUPO_ICMS WHERE ALIQUOTA > 0 "
         "GROUP BY DESTINO ORDER BY 1",
         "1|17|17|\n2|12|12|\n3|12|12|\n"},
        {"every nature of operation a sale uses has its text",
         "SELECT COUNT(*) FROM (SELECT CODIGO_NATUREZA_OPERACAO C FROM KORVA_VEN.ITEM_GRUPO_ICMS UNION "
         "SELECT CODIGO_NATUREZA_OPERACAO FROM KORVA_VEN.ITEM_SAIDA_PRODUTO UNION "
         "SELECT CODIGO_NATUREZA_OPERACAO FROM KORVA_FIS.TRIBUTACAO_SAIDA) X WHERE X.C IS NOT NULL AND NOT EXISTS "
         "(SELECT 1 FROM KORVA_MAT.NATUREZA_OPERACAO N WHERE N.CODIGO_NATUREZA_OPERACAO = X.C AND N.DESCRICAO IS NOT NULL)",
         "0|\n"},
        {"every collection species prints its boletos on the accounts of its bank (any, without a bank)",
         "SELECT COUNT(*) FROM KORVA_FIN.ESPECIE_COBRANCA E, KORVA_FIN.CONTA_CORRENTE C WHERE E.TIPO = 'CO' "
         "AND NVL(E.CODIGO_BANCO, C.CODIGO_BANCO) = C.CODIGO_BANCO AND NOT EXISTS (SELECT 1 FROM "
         "KORVA_FIN.HOMOLOGACAO_BOLETO H WHERE H.ID_ESPECIE_COBRANCA = E.ID_ESPECIE_COBRANCA AND "
         "H.SEQUENCIAL_CONTA_CORRENTE = C.SEQUENCIAL_CONTA_CORRENTE)",
         "0|\n"},
        {"the frigorifico's own carrier makes the MDF-e; products carry NCM and a GTIN in the GS1 range",
         "SELECT (SELECT COUNT(*) FROM KORVA_VEN.TRANSPORTADORA T, KORVA_FIS.EMPRESA E WHERE T.CGC = E.CGC AND "
         "E.CODIGO_EMPRESA = 1 AND T.MDFE_GERAR = 1 AND T.GERA_MDFE_AUTOMATICO = 1), "
         "(SELECT COUNT(*) FROM KORVA_MAT.PRODUTO WHERE ID_CLASSIFICACAO_FISCAL IS NULL), "
         "(SELECT MIN(CODIGO_EAN) FROM KORVA_VEN.PRODUTO_EAN) FROM DUAL",
         "1|0|7898114001012|\n"},
        {"every note of the invoice run is worth its items and its IPI; their counts are not their kilos",
         "SELECT COUNT(*), SUM(DECODE(N.VALOR_TOTAL, NVL(N.VALOR_IPI, 0) + (SELECT SUM(ROUND(DECODE("
         "I.TIPO_UNIDADE_MEDIDA, 'U', I.QUANTIDADE, I.PESO) * I.VALOR_UNITARIO * (1 - NVL(I.DESCONTO, 0) / 100), 2)) "
         "FROM KORVA_VEN.ITEM_SAIDA_PRODUTO I WHERE I.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA), 1, 0)), "
         "(SELECT COUNT(*) FROM KORVA_VEN.ITEM_SAIDA_PRODUTO WHERE QUANTIDADE <> PESO) FROM KORVA_MAT.NOTA_SAIDA N "
         "WHERE N.ORIGEM = 'A'",
         "720|720|1073|\n"},
        {"the note window's item keys and the weight import's box keys come after the demo's",
         "SELECT DECODE(SIGN(KORVA_VEN.SQ_ITEM_SAIDA_PRODUTO.NEXTVAL - (SELECT MAX(ID_ITEM_SAIDA_PRODUTO) FROM "
         "KORVA_VEN.ITEM_SAIDA_PRODUTO)), 1, 'S', 'N') || DECODE(SIGN(KORVA_VEN.SQ_ITEM_PEDIDO_LOTE.NEXTVAL - "
         "(SELECT MAX(ID_ITEM_PEDIDO_LOTE) FROM KORVA_VEN.ITEM_PEDIDO_LOTE)), 1, 'S', 'N') FROM DUAL",
         "SS|\n"},
        {"nothing dated after today",
         "SELECT COUNT(*) FROM KORVA_VEN.ROMANEIO WHERE DATA >= TO_DATE('14/03/2024','DD/MM/YYYY')", "0|\n"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        // EXPECT, not ASSERT, so a failing case is reported under its description and the
        // remaining ones still run.
        EXPECT_EQ(Dump(*e, c.sql), c.expected);
    }
}

// The scales' files of the pending load lists: one per open order, every box in the
// fixed columns, the boxes of an item weighing its ordered kilos to the gram.
TEST(DemoDatabase, WeightFilesWeighTheOrderedKilos) {
    auto e = demo_tests::DemoCopiado({demo::Size::Small, 7, Hoje()});
    testing_files::TempDir pasta;
    // The number of files written, held below against a count made by a query of its own: open
    // orders in open load lists dated from the day before Hoje() on, without the business that
    // types its bagged items.
    const int n = demo::EscreveArquivosPeso(*e, pasta.path.string(), Hoje());
    EXPECT_EQ(Dump(*e,
                   "SELECT COUNT(*) FROM KORVA_VEN.PEDIDO P, KORVA_VEN.ROMANEIO R, KORVA_FIS.EMPRESA E WHERE "
                   "P.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO AND P.SITUACAO = 'A' AND R.SITUACAO = 'A' AND "
                   "R.NUMERO_LACRE IS NULL AND R.USUARIO_LIBERACAO_FATURAMENTO IS NULL AND R.DATA >= "
                   "TO_DATE('12/03/2024','DD/MM/YYYY') AND E.CODIGO_EMPRESA = R.CODIGO_EMPRESA AND "
                   "E.RAMO_ATIVIDADE <> 'OUTR'"),
              std::to_string(n) + "|\n");
    // With no files the map would stay empty and the last check would compare 0 with 0, passing
    // without having weighed anything.
    ASSERT_GT(n, 0);
    // Whole grams keep the sums exact however many boxes an item has. The key is the six-character
    // order, a colon and the four-character product, as in "000123:4567".
    std::map<std::string, long long> gramas;  // per order and product
    for (const auto& f : std::filesystem::directory_iterator(pasta.path)) {
        std::ifstream in(f.path());
        std::string l;
        while (std::getline(in, l)) {
            // getline drops the newline but keeps the carriage return, so 76 is 75 columns plus
            // that one. It must be an ASSERT: the fixed positions read below rely on the length.
            ASSERT_EQ(l.size(), 76u) << l;
            EXPECT_EQ(l.back(), '\r');
            // Checked on each line, so a file holds the boxes of the one order it is named after.
            EXPECT_EQ(f.path().filename().string(), l.substr(0, 6) + ".EXP");
            EXPECT_EQ(l[42], ',') << "four integer digits, the comma, three decimals";
            // The weight is read as two integers around the comma, never as a float: "0012,345"
            // gives 12 x 1000 + 345 = 12345 grams.
            gramas[l.substr(0, 6) + ":" + l.substr(28, 4)] +=
                std::stoll(l.substr(38, 4)) * 1000 + std::stoll(l.substr(43, 3));
        }
    }
    db::Binds none;
    // Builds the same key as the map, with the order padded to six digits, and sums an order's
    // items of the same product, as the boxes were summed. Kilos times 1000 gives grams.
    auto r = e->Execute(
        "SELECT LPAD(P.SEQUENCIAL_PEDIDO, 6, '0') || ':' || PR.CODIGO_PRODUTO, SUM(I.QUANTIDADE) * 1000 "
        "FROM KORVA_VEN.PEDIDO P, KORVA_VEN.ITEM_PEDIDO I, KORVA_MAT.PRODUTO PR "
        "WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO AND PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO "
        "GROUP BY P.SEQUENCIAL_PEDIDO, PR.CODIGO_PRODUTO",
        none);
    int conferidos = 0;
    while (r.rows->Next()) {
        auto it = gramas.find(r.rows->Get(0).Text());
        // The query covers all orders, while only the pending ones have files; the others are
        // passed over here.
        if (it == gramas.end()) continue;
        const db::Value& v = r.rows->Get(1);
        // The sum may come back as an integer or a float. Rounding matters for the float: a
        // product that lands at 12344.999999 must count as 12345, and truncating would lose a
        // gram.
        EXPECT_EQ(it->second, v.IsInteger() ? v.Integer() : std::llround(v.Float())) << it->first;
        ++conferidos;
    }
    // Catches the opposite gap: boxes whose order and product the database doesn't have leave
    // their key unmatched, and the count falls short of the map's size.
    EXPECT_EQ(conferidos, int(gramas.size()));
}

// The command line names what is wrong and refuses a seed it would not take as typed
// (a sign, a blank, past 64 bits), before any file is made.
TEST(DemoCommandLine, NamesTheBadOptionAndRefusesUnsupportedSeeds) {
    // The process id keeps test programs running at the same time from sharing the name. The file
    // must not exist beforehand, as its absence is checked after each run.
    const std::string out = ::testing::TempDir() + "korva_demo_cli_" + std::to_string(::getpid()) + ".db";
    struct Case {
        // Passed through the shell, hence the quotes that keep the blank of ' 7' inside the value;
        // its message therefore shows two spaces, the separator and the value's own.
        // 18446744073709551616 is 2^64, one more than 64 bits hold.
        std::string args;
        std::string message;  // the first line on standard error
    } cases[] = {
        {"--out " + out + " --bogus 1", "korva-demo-db: opção desconhecida: --bogus"},
        {"--out " + out + " --seed", "korva-demo-db: a opção --seed precisa de um valor"},
        {"--out " + out + " --seed -1", "korva-demo-db: semente inválida para --seed: -1"},
        {"--out " + out + " --seed ' 7'", "korva-demo-db: semente inválida para --seed:  7"},
        {"--out " + out + " --seed +7", "korva-demo-db: semente inválida para --seed: +7"},
        {"--out " + out + " --seed 18446744073709551616", "korva-demo-db: semente inválida para --seed: 1844"},
        {"--out " + out + " --seed 0x10", "korva-demo-db: semente inválida para --seed: 0x10"},
        {"--out " + out + " --size enorme", "korva-demo-db: tamanho inválido para --size: enorme"},
        {"--out " + out + " --today 31/02/2024", "korva-demo-db: data inválida para --today: 31/02/2024"},
        {"--seed 7", "korva-demo-db: falta --out ARQUIVO"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        // The order of the redirections matters: standard error is first joined to the pipe, then
        // standard output alone is dropped. The other way round both would go to /dev/null and err
        // would stay empty.
        std::FILE* p = ::popen((std::string(KORVA_DEMO_DB_PATH) + " " + c.args + " 2>&1 >/dev/null").c_str(), "r");
        ASSERT_NE(p, nullptr);
        std::string err;
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, p)) err += buffer;
        // Called once the output has been read to its end; it waits for the command and returns a
        // wait status, from which WEXITSTATUS takes the exit code. A program the shell can't find
        // gives 127, not 2.
        const int status = ::pclose(p);
        EXPECT_EQ(WEXITSTATUS(status), 2);
        // Only the beginning is compared, so an expected message may stop early, as the one ending
        // in 1844 does, and the usage text may follow.
        EXPECT_EQ(err.substr(0, c.message.size()), c.message) << err;
        EXPECT_NE(err.find("uso: korva-demo-db"), std::string::npos) << err;
        // All cases but the last name this same path, so a file left by one run would fail the
        // later cases too.
        EXPECT_FALSE(std::filesystem::exists(out));
    }
}

}  // namespace
