// The four money roundings of the purchase windows side by side: the "0.00" read-back and the
// database's ROUND take halves away from zero, RoundTo2 and RedondaValores to the even cent.
#include <gtest/gtest.h>

#include "purchasing/Arredondamento.h"
#include "testing/db/DatabaseFixture.h"

namespace {

TEST(Arredondamento, EachRoundingTakesItsHalvesItsOwnWay) {
    testing_db::TestDatabase t;
    struct Caso {
        double valor, arredonda2, roundTo2, redondaValores, redonda;
    };
    // Halves whose cent before is even and odd, negative ones, a binary 1.005 and a
    // value already whole in cents.
    const Caso casos[] = {
        {2.665, 2.67, 2.66, 2.66, 2.67},     {2.675, 2.68, 2.68, 2.68, 2.68},
        {-2.665, -2.67, -2.66, -2.66, -2.67}, {1.005, 1.01, 1.00, 1.00, 1.01},
        {63.504, 63.50, 63.50, 63.50, 63.50}, {70.56, 70.56, 70.56, 70.56, 70.56},
        {0.125, 0.13, 0.12, 0.12, 0.13},     {1234567.895, 1234567.90, 1234567.90, 1234567.90, 1234567.90},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.valor);
        EXPECT_DOUBLE_EQ(compras::Arredonda2(c.valor), c.arredonda2);
        EXPECT_DOUBLE_EQ(compras::RoundTo2(c.valor), c.roundTo2);
        EXPECT_DOUBLE_EQ(compras::RedondaValores(2, c.valor), c.redondaValores);
        EXPECT_DOUBLE_EQ(compras::Redonda(2, c.valor), c.redonda);
    }
    // The database's round keeps the places it is asked for.
    EXPECT_DOUBLE_EQ(compras::Redonda(4, 12.34565), 12.3457);
    EXPECT_DOUBLE_EQ(compras::Redonda(0, 2.5), 3);
}

}  // namespace
