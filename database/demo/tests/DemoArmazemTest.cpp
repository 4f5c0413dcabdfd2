// The demo's export warehouse: the load list it ships, its layout and the sample return
// file cut from that load list, checked through the package's own line checks.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "database/Schema.h"
#include "database/demo/DemoArmazem.h"
#include "database/demo/DemoDatabase.h"
#include "database/demo/tests/DemoCopia.h"
#include "database/routines/Routines.h"
#include "platform/core/DateTime.h"
#include "platform/db/sql/SqliteEngine.h"

namespace {

std::unique_ptr<db::Engine> Demo(std::uint64_t seed) {
    return demo_tests::DemoCopiado({demo::Size::Small, seed, core::EncodeDate(2024, 3, 13)});
}

// Written here and now, not the program's copy: for the checks that the same seed writes the
// same rows.
std::unique_ptr<db::Engine> DemoEscrito(std::uint64_t seed) {
    database::RegisterRoutines();
    auto e = db::OpenSqliteEngine(":memory:");
    database::LoadSchema(*e);
    demo::Generate(*e, {demo::Size::Small, seed, core::EncodeDate(2024, 3, 13)});
    return e;
}

std::string Lido(db::Engine& e, const std::string& sql, db::Binds b = {}) {
    auto r = e.Execute(sql, b);
    if (!r.rows || !r.rows->Next()) return "(nada)";
    const db::Value& v = r.rows->Get(0);
    if (v.IsNull()) return "(nulo)";
    if (v.IsText()) return v.Text();
    std::ostringstream o;
    if (v.IsInteger()) o << v.Integer();
    else o << v.Float();
    return o.str();
}

std::vector<std::string> Linhas(const std::string& arquivo) {
    std::vector<std::string> linhas;
    std::istringstream in(arquivo);
    for (std::string l; std::getline(in, l);) linhas.push_back(l);
    return linhas;
}

TEST(DemoArmazem, OnePendingLoadListShipsThroughTheWarehouseWithALayoutAndAFreeNote) {
    auto e = Demo(7);
    EXPECT_EQ(Lido(*e,
                   "SELECT SEQUENCIAL_ROMANEIO || '|' || CODIGO_EMPRESA || '|' || NVL(NUMERO_LACRE,'-') || '|' || "
                   "NVL(USUARIO_LIBERACAO_FATURAMENTO,'-') FROM KORVA_VEN.ROMANEIO WHERE LOCAL_EXPEDICAO = 'A'"),
              "4|1|-|-");
    EXPECT_EQ(Lido(*e,
                   "SELECT COUNT(*) FROM KORVA_VEN.LAYOUT_IMP_CAMPO C, KORVA_VEN.LAYOUT_IMP_REGISTRO G, "
                   "KORVA_VEN.ARMAZEM_EXPORTACAO A, KORVA_VEN.ROMANEIO R WHERE R.LOCAL_EXPEDICAO = 'A' "
                   "AND A.ID_ARMAZEM_EXPORTACAO = R.ID_ARMAZEM_EXPORTACAO "
                   "AND G.ID_LAYOUT_IMP = A.ID_LAYOUT_INTEGRACAO_RET_FAT "
                   "AND C.ID_LAYOUT_IMP_REGISTRO = G.ID_LAYOUT_IMP_REGISTRO"),
              "4");
    // The return note belongs to the warehouse's supplier and to no load list yet.
    EXPECT_EQ(Lido(*e,
                   "SELECT COUNT(*) FROM KORVA_MAT.NOTA_ENTRADA NE, KORVA_MAT.FORNECEDOR F, "
                   "KORVA_VEN.ARMAZEM_EXPORTACAO A WHERE F.CODIGO_FORNECEDOR = NE.CODIGO_FORNECEDOR "
                   "AND A.ID_ENTIDADE = F.ID_ENTIDADE AND NOT EXISTS (SELECT 1 FROM KORVA_VEN.ROMANEIO R "
                   "WHERE R.SEQUENCIAL_NOTA_ENTRADA = NE.SEQUENCIAL_NOTA_ENTRADA)"),
              "1");
    EXPECT_EQ(Lido(*e,
                   "SELECT COUNT(DISTINCT P.SEQUENCIAL_PEDIDO) FROM KORVA_VEN.PEDIDO P, KORVA_VEN.CATEGORIA_PEDIDO C "
                   "WHERE C.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO "
                   "AND C.VENDA_EXPORTACAO_LOTE = 1 AND P.SEQUENCIAL_ROMANEIO = 4"),
              "1");
}

// Every line of the sample file passes the package's line check: its order is on the load
// list and carries its product, written with the leading zeros the layout keeps.
TEST(DemoArmazem, TheSampleFileFitsTheLayoutAndTheLoadList) {
    auto e = Demo(7);
    const std::string arquivo = demo::ArquivoRetornoArmazem(*e);
    const std::vector<std::string> linhas = Linhas(arquivo);
    ASSERT_EQ(linhas.size(), 6u);
    EXPECT_EQ(arquivo, demo::ArquivoRetornoArmazem(*DemoEscrito(7))) << "the same seed, the same file";
    int n = 0;
    for (const std::string& l : linhas) {
        SCOPED_TRACE(l);
        ASSERT_EQ(l.size(), 25u) << "24 characters and the CR";
        EXPECT_EQ(l.back(), '\r');
        db::Binds b{
            {"R", db::FieldType::Float, db::ParamDir::In, db::Value(std::int64_t(4))},
            {"P", db::FieldType::Float, db::ParamDir::In, db::Value(std::stod(l.substr(0, 6)))},
            {"C", db::FieldType::String, db::ParamDir::In, db::Value(std::to_string(std::stoi(l.substr(6, 6))))},
            {"L", db::FieldType::Float, db::ParamDir::In, db::Value(std::int64_t(++n))}};
        e->Execute(
            "BEGIN KORVA_VEN.PKG_ROMANEIO.VALIDA_ARQUIVO_REMESSA(:R, :P, 24, :C, 1, 1, ' ', :L, 0, 0, 0, 0, 0, 0); "
            "END;",
            b);
    }
    EXPECT_EQ(Lido(*e, "SELECT COUNT(*) FROM KORVA_VEN.ROMANEIO_DIVERGENCIA WHERE TIPO = 'O'"), "0");
    // The same check finds an order that is not on the load list.
    db::Binds nenhum;
    e->Execute(
        "BEGIN KORVA_VEN.PKG_ROMANEIO.VALIDA_ARQUIVO_REMESSA(4, 999, 24, '203', 1, 1, ' ', 7, 0, 0, 0, 0, 0, 0); END;",
        nenhum);
    EXPECT_EQ(Lido(*e, "SELECT COUNT(*) FROM KORVA_VEN.ROMANEIO_DIVERGENCIA WHERE TIPO = 'O'"), "1");
}

TEST(DemoArmazem, TheFileGoesNextToTheDatabase) {
    EXPECT_EQ(demo::CaminhoRetornoArmazem("/tmp/demo/dia.db"), "/tmp/demo/dia-retorno-armazem.txt");
    EXPECT_EQ(demo::CaminhoRetornoArmazem("demo.db"), "demo-retorno-armazem.txt");
}

}  // namespace
