// The document manager end to end: korvahost plays the workbench of the real
// libkorvamod2.so on the small demo database, "&eDoc" opens the document manager on the
// ticked load list, and the window speaks to a loopback fake of the document-manager
// server; the fake records what it was asked.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/tests/Process.h"
#include "platform/db/Connect.h"
#include "testing/fake_edoc/FakeEdoc.h"

namespace {

namespace fs = std::filesystem;
using hosttest::Result;
using hosttest::RunProcess;

std::string Primeira(db::Engine& engine, const std::string& sql) {
    db::Binds none;
    db::ExecResult r = engine.Execute(sql, none);
    if (!r.rows || !r.rows->Next()) return "";
    db::Value v = r.rows->Get(0);
    if (v.IsNull()) return "";
    if (v.IsText()) return v.Text();
    return std::to_string(v.IsInteger() ? v.Integer() : std::int64_t(v.Float()));
}

TEST(EDocEndToEnd, TheWorkbenchOpensTheDocumentManagerWhichAsksTheServer) {
    const fs::path dir = fs::temp_directory_path() / ("korvahost_edoc_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path db = dir / "demo.db";
    const Result made = hosttest::MakeDemoDatabase(db, dir);
    ASSERT_EQ(made.code, 0) << made.err;

    fake_edoc::Opcoes opcoes;
    opcoes.pasta = dir;
    fake_edoc::FakeEdoc fake(opcoes);
    fake.DefineAmbiente("Homologação");
    fake.DefineVencimentoCertificado("31/12/2030 23:59:59");
    std::string cnpj;
    {
        auto engine = db::OpenEngine(db.string());
        db::Binds none;
        engine->Execute(
            "UPDATE KORVA_NFE.PARAMETROS SET EDOC_HOST = '127.0.0.1', EDOC_PORTA = " + std::to_string(fake.Porta()),
            none);
        for (char c : Primeira(*engine, "SELECT CGC FROM KORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = 1"))
            if (c >= '0' && c <= '9') cnpj += c;
    }

    // Load list 16 of company 1 is invoiced today, its four notes in typing.
    const fs::path script = dir / "edoc.korva";
    std::ofstream(script)
        << "clock 13/03/2024 10:00\n"
           "click cbFaturados\n"
           "tick cxGrid1DBTableView1 16\n"
           "modal TF_eDoc\n"
           "expect-rows cxGridRomaneio 4\n"
           "expect-sql \"SELECT COUNT(*) FROM KORVA.CLAUSULA_IN WHERE CHAVE = 14 AND NUMERO = 16\" 1\n"
           "expect lblAmbiente Homologação\n"
           "expect comboModo Normal\n"
           "expect lblInfoDataCertificado \"31/12/2030 23:59:59\"\n"
           "expect-enabled btnEnvia Sim\n"
           "click B_Sair\n"
           "end\n"
           "click b_eDoc\n"
           "expect-sql \"SELECT COUNT(*) FROM KORVA.CLAUSULA_IN WHERE CHAVE = 14\" 0\n";
    const Result run = RunProcess({KORVAHOST_PATH, "--db", db.string(), "--company", "1", "--script", script.string(),
                                   KORVAMOD2_SO, "executa_faturamento"},
                                  dir);
    EXPECT_EQ(run.code, 0) << run.out << run.err;

    std::vector<std::string> pedidos;
    for (const fake_edoc::Requisicao& r : fake.Requisicoes()) {
        SCOPED_TRACE(r.caminho + "?" + r.consulta);
        // The company's own identification, as its parameters hold it.
        EXPECT_TRUE(r.cookieValido);
        EXPECT_EQ(r.cookie.at("cnpj"), cnpj);
        EXPECT_EQ(r.cookie.at("grupo"), "KORVA");
        EXPECT_EQ(r.cookie.at("usuario"), "faturamento");
        EXPECT_EQ(r.cookie.at("senha"), "demo1");
        pedidos.push_back(r.metodo + " " + r.caminho + (r.consulta.empty() ? "" : "?" + r.consulta));
    }
    EXPECT_EQ(pedidos, (std::vector<std::string>{
                           "GET /ManagerAPIWeb/nfe/modo?GETVENCIMENTOCERTIFICADO&Grupo=KORVA&CNPJ=" + cnpj,
                           "GET /ManagerAPIWeb/nfe/modo",
                           "GET /ManagerAPIWeb/nfe/status",
                       }));
    fs::remove_all(dir);
}

}  // namespace
