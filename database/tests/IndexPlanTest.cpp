// The workbench's whole history reads per order and per load list through covering
// indexes; these tests hold the plans SQLite makes of those reads on the reference schema,
// so an index change that sends them back to the table rows is seen here.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>
#include <string>

#include "database/Schema.h"
#include "database/routines/Routines.h"
#include "platform/db/Routines.h"
#include "platform/db/sql/SqliteEngine.h"

namespace {

class IndexPlan : public ::testing::Test {
protected:
    void SetUp() override {
        handle_ = db::OpenSqliteHandle(":memory:", true);
        engine_ = db::OpenSqliteEngine(handle_, false);
        database::LoadSchema(*engine_);
    }
    void TearDown() override {
        engine_.reset();
        db::CloseSqliteHandle(handle_);
    }
    // EXPLAIN QUERY PLAN of the statement as the engine translates it, one step a line.
    std::string Plan(const std::string& oracleSql) {
        const std::string sql = "EXPLAIN QUERY PLAN " + engine_->Translate(oracleSql);
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(handle_, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << sqlite3_errmsg(handle_) << "\n" << sql;
            return {};
        }
        std::string plan;
        while (sqlite3_step(st) == SQLITE_ROW)
            plan += std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 3))) + "\n";
        sqlite3_finalize(st);
        return plan;
    }
    sqlite3* handle_ = nullptr;
    std::unique_ptr<db::Engine> engine_;
};

size_t Count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// An order's invoices are its remittance's or, without one, its own: an OR whose rows are
// read from the index only when both halves search the same covering index.
TEST_F(IndexPlan, AnOrdersInvoiceCountSearchesOneCoveringIndexForBothHalves) {
    const std::string plan = Plan(
        "SELECT P.SEQUENCIAL_PEDIDO,"
        "       (SELECT COUNT(*) FROM KORVA_MAT.NOTA_SAIDA NS"
        "         WHERE (NS.SQ_PEDIDO_REMESSA_CONTA_ORDEM = P.SEQUENCIAL_PEDIDO"
        "                OR (NS.SQ_PEDIDO_REMESSA_CONTA_ORDEM IS NULL AND NS.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO))"
        "           AND NVL(NS.ORIGEM,'X') <> 'M'"
        "           AND (NS.SITUACAO IN ('C','R','I') OR NS.SITUACAO = 'G')) N"
        "  FROM KORVA_VEN.PEDIDO P WHERE P.SEQUENCIAL_ROMANEIO = :R");
    EXPECT_NE(plan.find("MULTI-INDEX OR"), std::string::npos) << plan;
    EXPECT_EQ(Count(plan, "SEARCH NS USING COVERING INDEX KORVA_MAT.IX_NOTA_SAIDA_REMESSA"), 2u) << plan;
    EXPECT_EQ(Count(plan, "SEARCH NS USING INDEX"), 0u) << plan;
}

// The other per-row reads of the whole history, each from its index alone.
TEST_F(IndexPlan, TheWholeHistorysLookUpsReadOnlyTheirIndexes) {
    struct Case {
        const char* sql;
        const char* step;
    } cases[] = {
        {"SELECT RO.SEQUENCIAL_ROMANEIO, NVL(RO.SEQUENCIAL_ROMANEIO_MESTRE, RO.SEQUENCIAL_ROMANEIO) M"
         "  FROM KORVA_VEN.ROMANEIO RO WHERE RO.DATA BETWEEN :A AND :B",
         "SEARCH RO USING COVERING INDEX KORVA_VEN.IX_ROMANEIO_DATA"},
        {"SELECT P.SEQUENCIAL_PEDIDO, P.SITUACAO, P.REENTREGA, NVL(P.DESPESA_ADICIONAL,0) D,"
         "       P.ID_ESPECIE_COBRANCA, P.SEQUENCIAL_CATEGORIA_PEDIDO, P.CODIGO_CLIENTE, P.CODIGO_REPRESENTANTE"
         "  FROM KORVA_VEN.PEDIDO P WHERE P.SEQUENCIAL_ROMANEIO = :R",
         "SEARCH P USING COVERING INDEX KORVA_VEN.IX_PEDIDO_ROMANEIO"},
        {"SELECT COUNT(*) FROM KORVA_MAT.NOTA_SAIDA NV, KORVA_MAT.NOTA_DEVOLUCAO DV"
         " WHERE NV.SEQUENCIAL_PEDIDO = :P AND DV.SEQUENCIAL_NOTA_SAIDA = NV.SEQUENCIAL_NOTA_SAIDA",
         "SEARCH NV USING COVERING INDEX KORVA_MAT.IX_NOTA_SAIDA_PEDIDO"},
        {"SELECT MAX(NF.DATA_SAIDA), COUNT(DISTINCT NF.SEQUENCIAL_NOTA_SAIDA) FROM KORVA_MAT.NOTA_SAIDA NF"
         " WHERE NF.SEQUENCIAL_ROMANEIO = :R",
         "SEARCH NF USING COVERING INDEX KORVA_MAT.IX_NOTA_SAIDA_ROMANEIO"},
        {"SELECT RE.CODIGO_VEICULO, COUNT(*) N FROM KORVA_VEN.ROMANEIO RE WHERE RE.DATA BETWEEN :A AND :B"
         " GROUP BY RE.CODIGO_VEICULO",
         "SEARCH RE USING COVERING INDEX KORVA_VEN.IX_ROMANEIO_DATA"},
        {"SELECT COUNT(DISTINCT CV.ID_CTE) FROM KORVA_FIS.CTE_VIAGEM_PEDIDO CV WHERE CV.SEQUENCIAL_NOTA_SAIDA = :N",
         "SEARCH CV USING COVERING INDEX KORVA_FIS.IX_CTE_VIAGEM_PEDIDO_NOTA"},
        {"SELECT MAX(MD.ID_MDFE) FROM KORVA_FIS.MDFE MD WHERE MD.SEQUENCIAL_ROMANEIO = :R AND NVL(MD.SITUACAO,'X') <> "
         "'C'",
         "SEARCH MD USING COVERING INDEX KORVA_FIS.IX_MDFE_ROMANEIO"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        const std::string plan = Plan(c.sql);
        EXPECT_NE(plan.find(c.step), std::string::npos) << plan;
    }
}

// A printed note's tax totals, as the routines sum them, each from the items' index alone;
// a note's items are read from it in the order they were entered.
TEST_F(IndexPlan, ANotesTaxTotalsReadOnlyTheItemsIndex) {
    db::RoutineRegistry registry;
    database::RegisterRoutines(registry);
    for (const char* nome : {"KORVA_FIS.BASE_ICMS", "KORVA_FIS.VALOR_ICMS", "KORVA_FIS.BASE_ICMS_SUBSTITUICAO",
                             "KORVA_FIS.VALOR_ICMS_SUBSTITUICAO", "KORVA_FIS.VALOR_IPI"}) {
        SCOPED_TRACE(nome);
        auto routine = registry.Find(nome);
        ASSERT_TRUE(routine && !routine->query.empty());
        const std::string plan = Plan(routine->query);
        EXPECT_NE(plan.find("USING COVERING INDEX KORVA_VEN.IX_ITEM_SAIDA_PRODUTO_IMPOSTOS (SEQUENCIAL_NOTA_SAIDA=?)"),
                  std::string::npos)
            << plan;
    }
    // Items entered with their values falling: read from that index, still by entry.
    db::Binds nenhum;
    for (const char* item : {"(1, 7, 30)", "(2, 7, 20)", "(3, 7, 10)", "(4, 8, 5)"})
        engine_->Execute(std::string("INSERT INTO KORVA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, "
                                     "SEQUENCIAL_NOTA_SAIDA, BASE_CALCULO_ICMS) VALUES ") + item,
                         nenhum);
    const std::string itens =
        "SELECT I.ID_ITEM_SAIDA_PRODUTO, I.BASE_CALCULO_ICMS FROM KORVA_VEN.ITEM_SAIDA_PRODUTO I WHERE I.SEQUENCIAL_NOTA_SAIDA = 7";
    EXPECT_NE(Plan(itens).find("USING COVERING INDEX KORVA_VEN.IX_ITEM_SAIDA_PRODUTO_IMPOSTOS"), std::string::npos);
    db::ExecResult r = engine_->Execute(itens, nenhum);
    std::string ordem;
    while (r.rows && r.rows->Next()) ordem += std::to_string(r.rows->Get(0).Integer()) + " ";
    EXPECT_EQ(ordem, "1 2 3 ");
}

}  // namespace
