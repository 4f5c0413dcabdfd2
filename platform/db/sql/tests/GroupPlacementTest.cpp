// A join grouped by the columns of a table reached through its key, summed by the
// key first: the same rows, value for value (doubles bit for bit), as the same join
// written with JOIN ... ON, which the translator sums row by row.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/db/sql/SqliteEngine.h"

namespace {

using namespace db;

struct GroupPlacement : ::testing::Test {
    std::unique_ptr<Engine> e = OpenSqliteEngine(":memory:");

    void SetUp() override {
        Binds none;
        e->Execute("CREATE TABLE KORVA.CONTA (ID NUMBER(5) PRIMARY KEY, GRUPO VARCHAR2(10))", none);
        e->Execute("CREATE TABLE KORVA.ITEM (ID NUMBER(10) PRIMARY KEY, CONTA NUMBER(10), VALOR NUMBER(15,2), "
                   "QTD NUMBER(15,3), N NUMBER(9))",
                   none);
        e->StartTransaction();
        // Groups shared by several keys; key 9 has only empty amounts; no row for keys 40-49.
        for (int k = 1; k < 40; ++k) {
            Binds b{{"K", FieldType::Integer, ParamDir::In, Value(std::int64_t{k})},
                    {"G", FieldType::String, ParamDir::In, Value("G" + std::to_string(k % 7))}};
            e->Execute("INSERT INTO KORVA.CONTA VALUES (:K, :G)", b);
        }
        for (std::int64_t i = 1; i <= 3000; ++i) {
            std::int64_t conta = 1 + (i * 31) % 49, cents = (i * 7919) % 2000003 - 1000000;
            // Now and then the largest amount the column holds: a key's part sums past 15 digits.
            if (i % 97 == 0) cents = 999999999999999;
            bool noAmount = conta == 9 || i % 13 == 0;
            Binds b{{"I", FieldType::Integer, ParamDir::In, Value(i)},
                    {"C", FieldType::Integer, ParamDir::In, i % 17 == 0 ? Value() : Value(conta)},
                    {"V", FieldType::Integer, ParamDir::In, noAmount ? Value() : Value(cents)},
                    {"Q", FieldType::Integer, ParamDir::In, Value((i * 131) % 50000)},
                    {"N", FieldType::Integer, ParamDir::In, Value(i % 1000)}};
            e->Execute("INSERT INTO KORVA.ITEM VALUES (:I, :C, :V / 100, :Q / 1000, :N)", b);
        }
        e->Commit();
    }

    // Every row of the statement as text, doubles by their bits.
    std::vector<std::string> Rows(const std::string& sql, Binds binds) {
        auto r = e->Execute(sql, binds);
        std::vector<std::string> rows;
        while (r.rows->Next()) {
            std::string row;
            for (size_t n = 0; n < r.rows->Columns().size(); ++n) {
                const Value& v = r.rows->Get(static_cast<int>(n));
                if (v.IsNull()) row += "NULL|";
                else if (v.IsInteger()) row += "i" + std::to_string(v.Integer()) + "|";
                else if (v.IsFloat()) {
                    double d = v.Float();
                    std::uint64_t bits;
                    std::memcpy(&bits, &d, sizeof bits);
                    row += "f" + std::to_string(bits) + "|";
                } else row += "t" + v.Text() + "|";
            }
            rows.push_back(row);
        }
        return rows;
    }
};

TEST_F(GroupPlacement, SumsByTheKeyFirstGiveTheRowByRowAnswer) {
    struct Case {
        const char* placed;
        const char* rowByRow;
    } cases[] = {
        {"SELECT C.GRUPO, COUNT(*), SUM(L.VALOR), AVG(L.VALOR), COUNT(L.VALOR), SUM(L.QTD), SUM(L.N) "
         "FROM KORVA.ITEM L, KORVA.CONTA C WHERE C.ID = L.CONTA GROUP BY C.GRUPO ORDER BY C.GRUPO",
         "SELECT C.GRUPO, COUNT(*), SUM(L.VALOR), AVG(L.VALOR), COUNT(L.VALOR), SUM(L.QTD), SUM(L.N) "
         "FROM KORVA.ITEM L JOIN KORVA.CONTA C ON C.ID = L.CONTA GROUP BY C.GRUPO ORDER BY C.GRUPO"},
        // A condition and a bind on the others, the key itself among the groups, a position to sort by.
        {"SELECT C.ID, C.GRUPO G, SUM(L.VALOR), COUNT(*) FROM KORVA.ITEM L, KORVA.CONTA C "
         "WHERE L.CONTA = C.ID AND L.QTD > :Q GROUP BY C.GRUPO, C.ID ORDER BY 3 DESC, C.ID",
         "SELECT C.ID, C.GRUPO G, SUM(L.VALOR), COUNT(*) FROM KORVA.ITEM L JOIN KORVA.CONTA C "
         "ON L.CONTA = C.ID WHERE L.QTD > :Q GROUP BY C.GRUPO, C.ID ORDER BY 3 DESC, C.ID"},
    };
    Binds binds{{"Q", FieldType::Float, ParamDir::In, Value(12.5)}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.placed);
        ASSERT_NE(e->Translate(c.placed).find("ORA_SUM_MERGE"), std::string::npos);
        ASSERT_EQ(e->Translate(c.rowByRow).find("ORA_SUM_MERGE"), std::string::npos);
        auto placed = Rows(c.placed, binds);
        EXPECT_GT(placed.size(), 5u);
        EXPECT_EQ(placed, Rows(c.rowByRow, binds));
    }
}

// Each group's SUM and AVG as exact decimals, summed at once and in two steps (by the key
// first): the same values, whatever the signs, NULLs, halves and sizes.
TEST(ExactSums, GroupsSumTheirDecimalsAtOnceAndByTheKeyFirst) {
    auto e = OpenSqliteEngine(":memory:");
    Binds none;
    e->Execute("CREATE TABLE KORVA.G (ID NUMBER(5) PRIMARY KEY, NOME VARCHAR2(10))", none);
    e->Execute("CREATE TABLE KORVA.V (ID NUMBER(10) PRIMARY KEY, G NUMBER(5), VALOR NUMBER(15,3))", none);
    const struct {
        std::vector<const char*> values;
        Value sum, avg;
    } cases[] = {
        {{"0.1", "0.2", "0.3"}, Value(0.6), Value(0.2)},
        {{"-0.05", "1234567890.15"}, Value(1234567890.1), Value(617283945.05)},
        {{"NULL", "NULL"}, Value(), Value()},
        {{"NULL", "2.5", "-2.5", "0.5"}, Value(0.5), Value(0.166666666666667)},
        {{"2.675", "0.005"}, Value(2.68), Value(1.34)},
        {{"0.125", "-0.375"}, Value(-0.25), Value(-0.125)},
        {{"999999999999", "999999999999", "-1"}, Value(std::int64_t{1999999999997}), Value(666666666665.667)},
        {{"999999999999.999", "999999999999.999", "-0.001"}, Value(1999999999999.997), Value(666666666666.666)},
        {{"-999999999999.99", "-999999999999.99", "0.01"}, Value(-1999999999999.97), Value(-666666666666.657)},
    };
    std::int64_t id = 0;
    for (size_t g = 0; g < std::size(cases); ++g) {
        e->Execute("INSERT INTO KORVA.G VALUES (" + std::to_string(g) + ", 'G" + std::to_string(g) + "')", none);
        for (const char* v : cases[g].values)
            e->Execute("INSERT INTO KORVA.V VALUES (" + std::to_string(++id) + ", " + std::to_string(g) + ", " + v + ")",
                       none);
    }
    const char* placed = "SELECT N.ID, SUM(V.VALOR), AVG(V.VALOR) FROM KORVA.V V, KORVA.G N WHERE N.ID = V.G "
                         "GROUP BY N.ID, N.NOME ORDER BY N.ID";
    ASSERT_NE(e->Translate(placed).find("ORA_SUM_MERGE"), std::string::npos);
    for (const char* sql : {"SELECT G, SUM(VALOR), AVG(VALOR) FROM KORVA.V GROUP BY G ORDER BY G", placed}) {
        SCOPED_TRACE(sql);
        auto r = e->Execute(sql, none);
        for (size_t g = 0; g < std::size(cases); ++g) {
            SCOPED_TRACE(g);
            ASSERT_TRUE(r.rows->Next());
            EXPECT_EQ(r.rows->Get(1), cases[g].sum);
            EXPECT_EQ(r.rows->Get(2), cases[g].avg);
        }
        EXPECT_FALSE(r.rows->Next());
    }
}

}  // namespace
