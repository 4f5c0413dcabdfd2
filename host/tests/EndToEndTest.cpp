// korvahost loading the real libkorvamod2.so, headless, on a small demo database:
// the library adopts the host's connection, the invoicing workbench opens with the
// load lists the database holds for the day, and the library unloads cleanly.
#include <algorithm>
#include <ctime>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/tests/Process.h"
#include "platform/db/Connect.h"

namespace {

namespace fs = std::filesystem;
using hosttest::Lines;
using hosttest::Result;
using hosttest::RunProcess;

// What korvahost --dump wrote about one window.
struct Dump {
    std::map<std::string, std::string> controls;  // name -> text shown
    std::vector<std::string> columns;
    std::vector<std::vector<std::string>> rows;
    int gridRows = -1;

    static std::vector<std::string> Fields(const std::string& line) {
        std::vector<std::string> out;
        size_t start = 0;
        for (size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
            out.push_back(line.substr(start, tab - start));
        out.push_back(line.substr(start));
        return out;
    }
    explicit Dump(const std::string& text) {
        for (const std::string& line : Lines(text)) {
            std::vector<std::string> f = Fields(line);
            if (f[0] == "control" && f.size() == 4) controls[f[1]] = f[3];
            else if (f[0] == "grid" && f.size() == 3) gridRows = std::stoi(f[2]);
            else if (f[0] == "columns") columns.assign(f.begin() + 1, f.end());
            else if (f[0] == "row") rows.emplace_back(f.begin() + 1, f.end());
        }
    }
    std::vector<std::string> Column(const std::string& caption) const {
        std::vector<std::string> out;
        for (size_t c = 0; c < columns.size(); ++c)
            if (columns[c] == caption)
                for (const auto& row : rows) out.push_back(c < row.size() ? row[c] : "?");
        return out;
    }
};

std::string Text(const db::Value& v) {
    if (v.IsNull()) return "";
    if (v.IsText()) return v.Text();
    if (v.IsInteger()) return std::to_string(v.Integer());
    return "?";
}

std::vector<std::vector<std::string>> Rows(db::Engine& engine, const std::string& sql) {
    db::Binds none;
    db::ExecResult r = engine.Execute(sql, none);
    std::vector<std::vector<std::string>> out;
    while (r.rows->Next()) {
        std::vector<std::string> row;
        for (size_t c = 0; c < r.rows->Columns().size(); ++c) row.push_back(Text(r.rows->Get(int(c))));
        out.push_back(std::move(row));
    }
    return out;
}

class EndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("korvahost_e2e_" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // The demo database at `db`.
    void MakeDemoDatabase(const fs::path& db) {
        const Result made = hosttest::MakeDemoDatabase(db, dir);
        ASSERT_EQ(made.code, 0) << made.err;
    }
    // The invoicing workbench of `company` through korvahost, its screenshots and dumps in
    // `shots`, with the whole process's clock pinned at `epoch`.
    Result RunWorkbench(const fs::path& db, const fs::path& shots, int company, const std::string& epoch,
                        const char* modal = "modeless") {
        return RunProcess({KORVAHOST_PATH, "--db", db.string(), "--company", std::to_string(company), "--screenshot",
                           shots.string(), "--dump", KORVAMOD2_SO, "executa_faturamento", modal},
                          dir, {{"LD_PRELOAD", KORVA_FIXED_CLOCK_PATH}, {"KORVA_FIXED_CLOCK", epoch}, {"TZ", "UTC"}});
    }

    fs::path dir;
};

// 10:00 UTC of a day, as the fixed clock takes it (seconds since the epoch).
std::string ClockAt(int year, int month, int day) {
    std::tm pinned{};
    pinned.tm_year = year - 1900, pinned.tm_mon = month - 1, pinned.tm_mday = day, pinned.tm_hour = 10;
    return std::to_string(timegm(&pinned));
}

TEST_F(EndToEnd, TheWorkbenchShowsTheDaysPendingLoadListsOfTheSessionCompany) {
    // Wednesday, 13 March 2024, 10:00: the day the database is made for and the clock
    // the whole host process reads (the workbench's period "Hoje" is the server's day).
    const std::string epoch = ClockAt(2024, 3, 13);

    const fs::path db = dir / "demo.db", shots = dir / "shots";
    ASSERT_NO_FATAL_FAILURE(MakeDemoDatabase(db));
    // One pending load list already has an invoice of one of its orders: the grid shows
    // its billing date, a date found by a subquery through the query's derived tables.
    std::string billed;
    {
        auto setup = db::OpenEngine(db.string());
        const auto order = Rows(*setup, R"(
            SELECT TO_CHAR(R.SEQUENCIAL_ROMANEIO), TO_CHAR(MIN(P.SEQUENCIAL_PEDIDO))
              FROM KORVA_VEN.ROMANEIO R, KORVA_VEN.PEDIDO P
             WHERE P.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO AND R.CODIGO_EMPRESA = 1
               AND TRUNC(R.DATA) = TO_DATE('13/03/2024', 'DD/MM/YYYY') AND R.NUMERO_LACRE IS NULL
               AND R.SITUACAO <> 'C' AND R.USUARIO_LIBERACAO_FATURAMENTO IS NULL AND P.SITUACAO NOT IN ('F', 'C')
             GROUP BY R.SEQUENCIAL_ROMANEIO ORDER BY 1)");
        ASSERT_FALSE(order.empty());
        billed = order[0][0];
        db::Binds binds{
            {"ROMANEIO", db::FieldType::Integer, db::ParamDir::In, db::Value(std::int64_t{std::stoll(order[0][0])})},
            {"PEDIDO", db::FieldType::Integer, db::ParamDir::In, db::Value(std::int64_t{std::stoll(order[0][1])})}};
        setup->Execute(
            "INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO, "
            "SEQUENCIAL_PEDIDO, SITUACAO, DATA_SAIDA) VALUES (999001, 999001, 1, :ROMANEIO, :PEDIDO, 'N', "
            "TO_DATE('13/03/2024 08:48', 'DD/MM/YYYY HH24:MI'))",
            binds);
    }

    const Result run = RunWorkbench(db, shots, 1, epoch);
    // Exit 0 also says LibExit and the unload went through without a crash.
    ASSERT_EQ(run.code, 0) << run.err;
    for (const std::string& line : Lines(run.err)) EXPECT_NE(line.rfind("korvahost:", 0), 0u) << line;
    const fs::path png = shots / "01-F_Faturamento.png";
    EXPECT_EQ(Lines(run.out), std::vector<std::string>{png.string()});
    const Dump dump(hosttest::Slurp(shots / "01-F_Faturamento.txt"));

    auto engine = db::OpenEngine(db.string());
    // Pending to the user: orders still to invoice and the transport data incomplete
    // (plate, its state or the seal), not released for invoicing by hand.
    const auto expected = Rows(*engine, R"(
        SELECT TO_CHAR(R.SEQUENCIAL_ROMANEIO), R.PLACA_VEICULO
          FROM KORVA_VEN.ROMANEIO R
         WHERE R.CODIGO_EMPRESA = 1
           AND TRUNC(R.DATA) = TO_DATE('13/03/2024', 'DD/MM/YYYY')
           AND R.SITUACAO <> 'C'
           AND R.USUARIO_LIBERACAO_FATURAMENTO IS NULL
           AND (R.PLACA_VEICULO IS NULL OR R.UF_PLACA IS NULL OR R.NUMERO_LACRE IS NULL)
           AND NOT (NVL(R.CODIGO_MODALIDADE_FRETE, 0) = 9 AND R.NUMERO_LACRE IS NOT NULL)
           AND EXISTS (SELECT 1 FROM KORVA_VEN.PEDIDO P
                        WHERE P.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO AND P.SITUACAO NOT IN ('F', 'C'))
         ORDER BY R.DATA, R.SEQUENCIAL_ROMANEIO DESC)");
    const auto ofTheDay = Rows(*engine, R"(
        SELECT COUNT(*) FROM KORVA_VEN.ROMANEIO
         WHERE CODIGO_EMPRESA = 1 AND TRUNC(DATA) = TO_DATE('13/03/2024', 'DD/MM/YYYY'))");
    // The fixture is one where the state filter and the company matter, and where the
    // statement reads the manifests of the day's invoiced load lists.
    ASSERT_GE(expected.size(), 2u);
    ASSERT_GT(std::stoul(ofTheDay[0][0]), expected.size());
    const auto manifests = Rows(*engine, R"(
        SELECT COUNT(*) FROM KORVA_FIS.MDFE M, KORVA_VEN.ROMANEIO R
         WHERE R.SEQUENCIAL_ROMANEIO = M.SEQUENCIAL_ROMANEIO AND R.CODIGO_EMPRESA = 1
           AND TRUNC(R.DATA) = TO_DATE('13/03/2024', 'DD/MM/YYYY'))");
    ASSERT_GT(std::stoul(manifests[0][0]), 0u);

    std::vector<std::string> loadLists, plates;
    for (const auto& row : expected) loadLists.push_back(row[0]), plates.push_back(row[1]);
    EXPECT_EQ(dump.gridRows, int(expected.size()));
    EXPECT_EQ(dump.Column("Romaneio"), loadLists);
    EXPECT_EQ(dump.Column("Placa"), plates);
    for (const std::string& date : dump.Column("Data")) EXPECT_EQ(date, "13/03/2024");
    std::vector<std::string> billing;
    for (const auto& row : expected) billing.push_back(row[0] == billed ? "13/03/2024 08:48" : "");
    EXPECT_EQ(dump.Column("Data Faturamento"), billing);

    const auto company = Rows(*engine, "SELECT RAZAO_SOCIAL FROM KORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = 1");
    EXPECT_EQ(dump.controls.at("combo_empresas"), "( 01) " + company[0][0]);
    EXPECT_EQ(dump.controls.at("ComboPeriodo"), "Hoje");
    EXPECT_EQ(dump.controls.at("edtDataFaturamento"), "13/03/2024");

    // The library read the hand-over rows on the host's connection and deleted them.
    EXPECT_EQ(Rows(*engine, "SELECT COUNT(*) FROM KORVA.KORVA_SESSION WHERE NAME LIKE '*BDE*%'")[0][0], "0");
}

// A day without load lists: the grid is empty and still shows its titles.
// Shown modal, the workbench is shot before the host closes it, whatever its show takes.
TEST_F(EndToEnd, TheWorkbenchShownModalIsShotBeforeItCloses) {
    const fs::path db = dir / "demo.db", shots = dir / "shots";
    ASSERT_NO_FATAL_FAILURE(MakeDemoDatabase(db));
    const Result run = RunWorkbench(db, shots, 1, ClockAt(2024, 3, 13), "modal");
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(hosttest::Lines(run.out), std::vector<std::string>{(shots / "01-F_Faturamento.png").string()});
    const Dump dump(hosttest::Slurp(shots / "01-F_Faturamento.txt"));
    EXPECT_GT(dump.gridRows, 0);
}

TEST_F(EndToEnd, AnEmptyListKeepsItsColumnTitles) {
    const fs::path db = dir / "demo.db", shots = dir / "shots";
    ASSERT_NO_FATAL_FAILURE(MakeDemoDatabase(db));
    const Result run = RunWorkbench(db, shots, 1, ClockAt(2025, 1, 6));
    ASSERT_EQ(run.code, 0) << run.err;
    const Dump dump(hosttest::Slurp(shots / "01-F_Faturamento.txt"));
    EXPECT_EQ(dump.gridRows, 0);
    for (const char* title : {"Romaneio", "Rom. Mestre", "Placa", "Data", "Pedido", "Notas Fiscais"})
        EXPECT_NE(std::find(dump.columns.begin(), dump.columns.end(), title), dump.columns.end()) << title;
}

TEST_F(EndToEnd, TheBillingDateCompanyShowsItsOpenDayAndTheDaysCounters) {
    const fs::path db = dir / "demo.db", shots = dir / "shots";
    ASSERT_NO_FATAL_FAILURE(MakeDemoDatabase(db));

    // The soap works (company 2) runs the billing-date control; its day is open.
    const Result run = RunWorkbench(db, shots, 2, ClockAt(2024, 3, 13));
    ASSERT_EQ(run.code, 0) << run.err;
    const Dump dump(hosttest::Slurp(shots / "01-F_Faturamento.txt"));
    EXPECT_EQ(dump.controls.count("edtDataFaturamento"), 0u);  // the plain date panel is hidden
    EXPECT_EQ(dump.controls.at("edtDataFaturamentoControle"), "13/03/2024");
    EXPECT_EQ(dump.controls.at("pnl_EtiquetaSituacaoFat"), "ABERTO");
    EXPECT_EQ(dump.controls.at("DBTXT_UsuarioAbertura"), "KORVA 13/03/2024 07:00:00");

    // Each counter as the database has it for the company and the day.
    auto engine = db::OpenEngine(db.string());
    const auto counts = Rows(*engine, R"(
        SELECT TO_CHAR(NVL(SUM(CASE WHEN P.SITUACAO = 'F' AND NF.FORMA_EMISSAO = 1 AND D = 0 THEN 1 END), 0)),
               TO_CHAR(NVL(SUM(CASE WHEN NF.SITUACAO = 'A' AND NF.FORMA_EMISSAO = 1 AND D = 0 THEN 1 END), 0)),
               TO_CHAR(NVL(SUM(CASE WHEN NF.SITUACAO = 'D' AND NF.FORMA_EMISSAO = 1 AND D = 0 THEN 1 END), 0)),
               TO_CHAR(NVL(SUM(CASE WHEN NF.SITUACAO = 'P' AND NF.FORMA_EMISSAO = 1 AND D = 0 THEN 1 END), 0)),
               TO_CHAR(NVL(SUM(CASE WHEN NF.SITUACAO = 'P' AND NF.FORMA_EMISSAO > 1 AND D = 0 THEN 1 END), 0)),
               TO_CHAR(NVL(SUM(CASE WHEN NF.SITUACAO = 'P' AND NF.FORMA_EMISSAO > 1 AND D > 0 THEN 1 END), 0))
          FROM (SELECT NS.ID_NOTA_FISCAL, NS.SEQUENCIAL_PEDIDO,
                       TO_DATE('13/03/2024', 'DD/MM/YYYY') - TRUNC(NS.DATA_SAIDA) D
                  FROM KORVA_MAT.NOTA_SAIDA NS WHERE NS.CODIGO_EMPRESA = 2 AND NS.ORIGEM = 'A') N,
               KORVA_NFE.NOTA_FISCAL NF, KORVA_VEN.PEDIDO P
         WHERE NF.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL AND P.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO AND D >= 0)");
    const std::vector<std::string> shown{
        dump.controls.at("DBTXT_Faturadas"),    dump.controls.at("DBTXT_Autorizadas"),
        dump.controls.at("DBTXT_Digitacao"),    dump.controls.at("DBTXT_Processamento"),
        dump.controls.at("DBTXT_Contingencia"), dump.controls.at("DBTXT_Anteriores")};
    EXPECT_EQ(shown, counts[0]);
    // The demo is one where the day has notes authorised, in processing and in contingency.
    EXPECT_NE(counts[0][1], "0");
    EXPECT_NE(counts[0][3], "0");
    EXPECT_NE(counts[0][4], "0");
}

}  // namespace
