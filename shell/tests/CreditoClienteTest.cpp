#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/db/StoredProc.h"
#include "platform/db/Transaction.h"
#include "shell/CreditoCliente.h"
#include "testing/db/DatabaseFixture.h"

namespace {

class Credito : public ::testing::Test {
protected:
    testing_db::TestDatabase t;
    db::StoredProc rotina{&t.Database()};
    std::vector<int> pausas;
    Credito() { rotina.SetStoredProcName("KORVA_VEN.ATUALIZA_HIST_CREDITO_CLIENTE"); }
    void Atualiza() {
        credito::AtualizaHistoricoCredito(rotina, t.Database(), db::Value(7), db::Value(1),
                                          [this](int ms) { pausas.push_back(ms); });
    }
    // The history's next `n` keys taken, so that many tries fail on the key.
    void OcupaChaves(int n) {
        const auto proxima = Numero(t.Scalar("SELECT KORVA_VEN.SQ_HISTORICO_LIMITE_CREDITO.NEXTVAL FROM DUAL"));
        for (int k = 1; k <= n; ++k)
            t.Insert("KORVA_VEN.HISTORICO_LIMITE_CREDITO_RPL",
                     {{"ID_HISTORICO_LIMITE_CREDITO", proxima + k}, {"CODIGO_CLIENTE", 99}});
    }
    static std::int64_t Numero(const db::Value& v) {
        return v.IsInteger() ? v.Integer() : static_cast<std::int64_t>(v.Float());
    }
    std::int64_t Linhas() {
        return Numero(t.Scalar("SELECT COUNT(*) FROM KORVA_VEN.HISTORICO_LIMITE_CREDITO_RPL WHERE CODIGO_CLIENTE = 7"));
    }
};

TEST_F(Credito, FailedTriesPauseASecondAndTheFirstThatHoldsEndsTheRefresh) {
    struct Caso {
        int ocupadas;
        std::vector<int> pausas;
        std::int64_t linhas;
    } casos[] = {{0, {}, 1}, {2, {1000, 1000}, 1}, {3, {1000, 1000, 1000}, 0}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.ocupadas);
        t.Exec("DELETE FROM KORVA_VEN.HISTORICO_LIMITE_CREDITO_RPL");
        pausas.clear();
        OcupaChaves(c.ocupadas);
        Atualiza();
        EXPECT_EQ(pausas, c.pausas);
        EXPECT_EQ(Linhas(), c.linhas);
    }
}

TEST_F(Credito, InsideTheCallersTransactionTheCommitStaysTheCallers) {
    {
        db::Transaction deFora(t.Database());
        Atualiza();
        EXPECT_EQ(Linhas(), 1);
        deFora.Rollback();
    }
    EXPECT_EQ(Linhas(), 0);
}

}  // namespace
