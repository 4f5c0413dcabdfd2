#include <gtest/gtest.h>

#include <string>

#include "testing/db/DatabaseFixture.h"

namespace {

// Amounts in words as the printed documents write them, through SQL.
TEST(Extenso, AmountsInWords) {
    const struct {
        const char* valor;
        const char* extenso;
    } casos[] = {
        {"0", "zero reais"},
        {"1", "um real"},
        {"0.01", "um centavo"},
        {"0.25", "vinte e cinco centavos"},
        {"1530.25", "mil quinhentos e trinta reais e vinte e cinco centavos"},
        {"100", "cem reais"},
        {"101", "cento e um reais"},
        {"1200", "mil e duzentos reais"},
        {"1050", "mil e cinquenta reais"},
        {"2014.9", "dois mil e quatorze reais e noventa centavos"},
        {"17816.345", "dezessete mil oitocentos e dezesseis reais e trinta e cinco centavos"},
        {"1000000", "um milhão de reais"},
        {"2500000", "dois milhões quinhentos mil reais"},
        {"3000001.01", "três milhões e um reais e um centavo"},
        {"-12.5", "menos doze reais e cinquenta centavos"},
    };
    testing_db::TestDatabase t;
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.valor);
        EXPECT_EQ(t.Scalar(std::string("SELECT KORVA.EXTENSO(") + caso.valor + ") FROM DUAL").Text(), caso.extenso);
    }
    EXPECT_TRUE(t.Scalar("SELECT KORVA.EXTENSO(NULL) FROM DUAL").IsNull());
}

}  // namespace
