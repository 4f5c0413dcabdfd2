// The rounding classes scanned over every amount of their range through the
// engine, rather than sampled in the case files: ROUND and TO_CHAR of every
// x.xx5, TRUNC of every x.xx, NUMBER(15,2) storing every x.xx5, and the SUM of
// every cent up to 999.99; every quotient of amounts by counts and weights.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Decimal.h"
#include "platform/db/sql/tests/MemoryEngine.h"

namespace {

using namespace db;

// Each test gets its own engine and an empty table. The registry is declared before the engine so
// that it is destroyed after it.
struct DecimalScan : ::testing::Test {
    RoutineRegistry routines;
    std::unique_ptr<Engine> e;
    void SetUp() override {
        e = sqltest::OpenMemoryEngine(routines);
        Binds none;
        e->Execute("CREATE TABLE KORVA.VALOR (ID NUMBER(10), VALOR NUMBER(15,2))", none);
    }
    Value One(const std::string& sql, double v) {
        Binds b{{"V", FieldType::Float, ParamDir::In, Value(v)}};
        auto r = e->Execute(sql, b);
        r.rows->Next();
        return r.rows->Get(0);
    }
};

// Lets whole results compare equal whether the engine returns them as integers or floats.
double Number(const Value& v) { return v.IsInteger() ? static_cast<double>(v.Integer()) : v.Float(); }

// Builds the expected text with integer arithmetic alone, so no rounding under test leaks into it:
// 5 gives '0,05' and 123456 gives '1234,56'. Meant for amounts of zero or more.
std::string Cents(int cents) {
    std::string s = std::to_string(cents / 100) + "," + std::to_string(cents % 100 / 10) + std::to_string(cents % 10);
    return s;
}

TEST_F(DecimalScan, RoundAndToCharTakeEveryHalfCentUp) {
    int wrong = 0;
    for (int k = 0; k < 100000; ++k) {  // 0.005 ... 999.995
        // One division of an exact integer gives the double nearest the decimal. For k = 100 that
        // double lies just below 1.005, so rounding its binary value would give 1.00 where 1.01 is
        // wanted.
        const double value = (10.0 * k + 5) / 1000;
        Binds b{{"V", FieldType::Float, ParamDir::In, Value(value)}};
        auto r = e->Execute("SELECT ROUND(:V, 2), TO_CHAR(:V, 'FM9990D00'), ROUND(-:V, 2) FROM DUAL", b);
        r.rows->Next();
        // Exact equality is intended: the result must be the very double nearest the cent.
        // Negative halves go away from zero, -0.005 to -0.01.
        const bool right = Number(r.rows->Get(0)) == (k + 1) / 100.0 && r.rows->Get(1).Text() == Cents(k + 1) &&
                           Number(r.rows->Get(2)) == -(k + 1) / 100.0;
        // Every miss is counted but only the first five are printed, so a broken rule does not
        // flood the log.
        if (!right && ++wrong <= 5) ADD_FAILURE() << value << ": " << r.rows->Get(1).Text();
    }
    EXPECT_EQ(wrong, 0);
}

TEST_F(DecimalScan, TruncKeepsEveryCent) {
    int wrong = 0;
    for (int k = 0; k < 100000; ++k) {  // 0.00 ... 999.99
        const double value = k / 100.0;
        Binds b{{"V", FieldType::Float, ParamDir::In, Value(value)}};
        // TRUNC(:V * 100) is the hard one: 0.29 * 100 is 28.999999999999996 in doubles and must
        // still give 29.
        auto r = e->Execute("SELECT TRUNC(:V, 2), TRUNC(:V * 100), TO_CHAR(:V, 'FM990D00') FROM DUAL", b);
        r.rows->Next();
        const bool right =
            Number(r.rows->Get(0)) == value && Number(r.rows->Get(1)) == k && r.rows->Get(2).Text() == Cents(k);
        if (!right && ++wrong <= 5) ADD_FAILURE() << value;
    }
    EXPECT_EQ(wrong, 0);
}

TEST_F(DecimalScan, NumberColumnStoresEveryHalfCentRoundedAndSumsExactly) {
    // One transaction spares a commit for each of the 100000 inserts.
    e->StartTransaction();
    for (int k = 0; k < 100000; ++k) {
        Binds b{{"ID", FieldType::Integer, ParamDir::In, Value(std::int64_t{k})},
                {"V", FieldType::Float, ParamDir::In, Value((10.0 * k + 5) / 1000)}};
        e->Execute("INSERT INTO KORVA.VALOR (ID, VALOR) VALUES (:ID, :V)", b);
    }
    e->Commit();
    Binds none;
    auto r = e->Execute("SELECT ID, VALOR FROM KORVA.VALOR ORDER BY ID", none);
    int wrong = 0;
    while (r.rows->Next()) {
        // The ID is the k that made the row, so each row carries its own expected value. Missing
        // rows would go unnoticed here; the total below catches them.
        const auto k = r.rows->Get(0).Integer();
        if (Number(r.rows->Get(1)) != (k + 1) / 100.0 && ++wrong <= 5) ADD_FAILURE() << k;
    }
    EXPECT_EQ(wrong, 0);
    // 0.01 + 0.02 + ... + 1000.00, exactly.
    Binds total{{"TOTAL", FieldType::Float, ParamDir::In, Value(50000500.0)}};
    // The engine itself compares the sum, and a row comes back only when it equals the total:
    // 100000 * 100001 / 2 cents is 50000500.00.
    auto s = e->Execute("SELECT COUNT(*) FROM KORVA.VALOR HAVING SUM(VALOR) = :TOTAL", total);
    EXPECT_TRUE(s.rows->Next());
}

// A quotient is the double nearest its 15 significant digits, as DecimalValue gives them:
// amounts of every size over counts, weights and rates, signs both ways.
TEST_F(DecimalScan, QuotientsAreTheirFifteenDigits) {
    int wrong = 0;
    for (int k = 1; k < 40000; ++k) {
        // Odd k gives positive amounts, even k negative: k = 1 gives 158.38, k = 2 gives -475.14.
        const double a = (k % 2 ? 1 : -1) * (k * 7919.0 * (1 + k % 97)) / 100;
        // The numerator runs from 1 to 997, so the divisor is never zero. Dividing it by 1, 1000
        // or 7 in turn gives counts, thousandths and endless fractions.
        const double b = (1 + k % 997) / (k % 3 == 0 ? 1.0 : k % 3 == 1 ? 1000.0 : 7.0);
        Binds bs{{"A", FieldType::Float, ParamDir::In, Value(a)}, {"B", FieldType::Float, ParamDir::In, Value(b)}};
        auto r = e->Execute("SELECT :A / :B FROM DUAL", bs);
        r.rows->Next();
        if (Number(r.rows->Get(0)) != core::DecimalValue(a / b) && ++wrong <= 5)
            ADD_FAILURE() << a << " / " << b << ": " << Number(r.rows->Get(0));
    }
    EXPECT_EQ(wrong, 0);
}

}  // namespace
