#include <gtest/gtest.h>

#include <string>

#include "testing/db/DatabaseFixture.h"

namespace {

// The database's amount in words is the print library's wording (its own tests hold the
// rules); null stays null.
TEST(ExtensoSql, AmountsInWordsThroughSql) {
    const struct {
        const char* valor;
        const char* extenso;
    } casos[] = {
        {"1530.25", "mil quinhentos e trinta reais e vinte e cinco centavos"},
        {"0.01", "um centavo"},
    };
    testing_db::TestDatabase t;
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.valor);
        EXPECT_EQ(t.Scalar(std::string("SELECT KORVA.EXTENSO(") + caso.valor + ") FROM DUAL").Text(), caso.extenso);
    }
    EXPECT_TRUE(t.Scalar("SELECT KORVA.EXTENSO(NULL) FROM DUAL").IsNull());
}

}  // namespace
