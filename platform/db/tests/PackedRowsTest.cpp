// Rows reach a query as the engine packed them (ResultSet::TakePacked): every kind of
// value must read back exactly as the engine's own values say, in place, after edits and
// through the packing an engine without packed rows falls back to.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "platform/core/Currency.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/db/sql/SqliteEngine.h"

namespace {

using db::Value;

class PackedRowsTest : public ::testing::Test {
protected:
    void SetUp() override {
        db_.SetDatabaseName("Data_Base");
        db_.AttachEngine(db::OpenSqliteEngine(":memory:"));
        Run("CREATE TABLE V (ID NUMBER(10) PRIMARY KEY, N NUMBER(19), F NUMBER, M NUMBER(15,2), D DATE, "
            "T VARCHAR2(4000), C CLOB, B BLOB)");
        for (const Row& r : Rows()) {
            db::Binds b{{"ID", db::FieldType::Integer, db::ParamDir::In, Value(r.id)},
                        {"N", db::FieldType::Integer, db::ParamDir::In, r.n},
                        {"F", db::FieldType::Float, db::ParamDir::In, r.f},
                        {"M", db::FieldType::Currency, db::ParamDir::In, r.m},
                        {"D", db::FieldType::DateTime, db::ParamDir::In, r.d},
                        {"T", db::FieldType::String, db::ParamDir::In, r.t},
                        {"C", db::FieldType::Memo, db::ParamDir::In, r.c},
                        {"B", db::FieldType::Blob, db::ParamDir::In, r.b}};
            db_.Execute("INSERT INTO V VALUES (:ID, :N, :F, :M, :D, :T, :C, :B)", b);
        }
    }
    void Run(const std::string& sql) {
        db::Binds b;
        db_.Execute(sql, b);
    }
    struct Row {
        int id;
        Value n, f, m, d, t, c, b;
    };
    static std::vector<Row> Rows() {
        const std::string withNul("a\0b\0", 4);
        const std::string accents = "Açougue São João — ½ kg";
        const std::string longText(20000, 'x');  // a length of three bytes when packed
        db::Blob bytes;
        for (int i = 0; i < 256; ++i) bytes.push_back(static_cast<std::uint8_t>(i));
        const auto big = std::numeric_limits<std::int64_t>::max();
        const auto small = std::numeric_limits<std::int64_t>::min() + 1;
        return {
            {1, Value(), Value(), Value(), Value(), Value(), Value(), Value()},
            {2, Value(0), Value(0.1), Value(1234567890123.45), Value(45000.5), Value(withNul), Value(accents),
             Value(bytes)},
            {3, Value(big), Value(-1e300), Value(-0.01), Value(2.0), Value(accents), Value(longText), Value(db::Blob{})},
            {4, Value(small), Value(63.0), Value(64.0), Value(73051.999988426), Value(longText.substr(0, 4000)),
             Value(withNul), Value(db::Blob{0})},
            {5, Value(-1), Value(8191.5), Value(-8192.0), Value(), Value("x"), Value(), Value(db::Blob{0, 0xFF})},
        };
    }
    // What the engine's own values are, row by row (Next and Get).
    std::vector<std::vector<Value>> EngineValues(const std::string& sql) {
        db::Binds none;
        db::ExecResult r = db_.Engine().Execute(sql, none);
        std::vector<std::vector<Value>> out;
        while (r.rows->Next()) {
            out.emplace_back();
            for (size_t c = 0; c < r.rows->Columns().size(); ++c) out.back().push_back(r.rows->Get(int(c)));
        }
        return out;
    }
    db::Database db_;
};

const char* kAll = "SELECT ID, N, F, M, D, T, C, B FROM V ORDER BY ID";

TEST_F(PackedRowsTest, EveryKindOfValueReadsAsTheEngineHandsIt) {
    const auto expected = EngineValues(kAll);
    ASSERT_EQ(expected.size(), Rows().size());
    db::Query q(&db_);
    q.SQL().Add(kAll);
    q.Open();
    ASSERT_EQ(q.RecordCount(), static_cast<int>(expected.size()));
    size_t row = 0;
    for (q.First(); !q.Eof(); q.Next(), ++row)
        for (int c = 0; c < q.FieldCount(); ++c)
            EXPECT_EQ(q.FieldValue(c), expected[row][static_cast<size_t>(c)]) << "row " << row << " column " << c;
    // The values as written, so the comparison above is not of two equal faults.
    q.First();
    q.Next();
    EXPECT_EQ(q.FieldByName("T")->AsString(), std::string("a\0b\0", 4));
    EXPECT_EQ(q.FieldByName("C")->AsString(), "Açougue São João — ½ kg");
    EXPECT_EQ(q.FieldByName("M")->Value(), Value(1234567890123.45));
    EXPECT_EQ(q.FieldByName("M")->AsCurrency().Raw(), 12345678901234500);  // exact to the cent
    EXPECT_EQ(q.FieldByName("D")->AsString(), "15/03/2023 12:00:00");
    EXPECT_EQ(q.FieldByName("B")->Value().Bytes().size(), 256u);
    q.Next();
    EXPECT_EQ(q.FieldByName("N")->Value(), Value(std::numeric_limits<std::int64_t>::max()));
    EXPECT_EQ(q.FieldByName("C")->AsString().size(), 20000u);
    EXPECT_EQ(q.FieldByName("M")->AsCurrency().Raw(), -100);
    q.Next();
    EXPECT_EQ(q.FieldByName("N")->Value(), Value(std::numeric_limits<std::int64_t>::min() + 1));
    q.First();
    for (int c = 1; c < q.FieldCount(); ++c) EXPECT_TRUE(q.Fields(c)->IsNull()) << c;
}

// Rows read in place, by bookmark and after an edit, with a calculated field past the
// columns the engine packed.
TEST_F(PackedRowsTest, RowsReadInPlaceByBookmarkAndAfterAnEdit) {
    db::Query q(&db_);
    db::UpdateSQL upd;
    q.SetCachedUpdates(true);
    q.SetUpdateObject(&upd);
    upd.ModifySQL().Add("UPDATE V SET T = :T WHERE ID = :OLD_ID");
    q.FieldDefs().AddCalculated("TAMANHO", db::FieldType::Integer);
    q.OnCalcFields = [](db::DataSet* ds) {
        ds->FieldByName("TAMANHO")->SetAsInteger(static_cast<int>(ds->FieldByName("T")->AsString().size()));
    };
    q.SQL().Add(kAll);
    q.Open();
    ASSERT_EQ(q.FieldCount(), 9);
    EXPECT_TRUE(q.FieldByName("TAMANHO")->IsNull() || q.FieldByName("TAMANHO")->AsInteger() == 0);
    {
        db::RecordReader reader(q, 2);
        EXPECT_EQ(q.FieldByName("ID")->AsInteger(), 3);
        EXPECT_EQ(q.FieldByName("C")->AsString().size(), 20000u);
        EXPECT_EQ(q.FieldByName("TAMANHO")->AsInteger(), static_cast<int>(std::string("Açougue São João — ½ kg").size()));
    }
    q.SetRecNo(4);
    db::Bookmark fourth = q.GetBookmark();
    q.First();
    q.GotoBookmark(fourth);
    EXPECT_EQ(q.FieldByName("ID")->AsInteger(), 4);
    q.Edit();
    q.FieldByName("T")->SetAsString("novo");
    q.Post();
    EXPECT_EQ(q.FieldByName("T")->AsString(), "novo");
    EXPECT_EQ(q.FieldByName("T")->OldValue().Text().size(), 4000u);
    EXPECT_EQ(q.FieldByName("TAMANHO")->AsInteger(), 4);
    EXPECT_EQ(q.FieldByName("C")->AsString(), std::string("a\0b\0", 4));
    db_.StartTransaction();
    q.ApplyUpdates();
    db_.Commit();
    q.CommitUpdates();
    EXPECT_EQ(EngineValues("SELECT T FROM V WHERE ID = 4")[0][0], Value("novo"));
}

// An engine that does not keep its rows packed hands them through ResultSet's own
// TakePacked, which packs the values it takes: the same bytes, the same values.
TEST_F(PackedRowsTest, TheFallbackPacksTheSameBytesAsTheEngine) {
    db::Binds none;
    db::ExecResult packed = db_.Engine().Execute(kAll, none);
    db::ExecResult fallback = db_.Engine().Execute(kAll, none);
    std::string_view a, b;
    int rows = 0;
    while (packed.rows->TakePacked(a)) {
        ASSERT_TRUE(fallback.rows->ResultSet::TakePacked(b));
        EXPECT_EQ(std::string(a), std::string(b)) << "row " << rows;
        ++rows;
    }
    EXPECT_FALSE(fallback.rows->ResultSet::TakePacked(b));
    EXPECT_EQ(rows, 5);
    EXPECT_FALSE(packed.rows->TakePacked(a));  // past the end it stays there
}

// Rows stay where the engine packed them, in blocks of 64 KB each holding whole rows:
// thousands of rows over many blocks, one row larger than a block between them, read in
// place, edited, deleted and put back, and loaded again as read by a reopen.
TEST_F(PackedRowsTest, RowsOverManyBlocksReadInPlaceThroughEditsAndAReopen) {
    Run("CREATE TABLE W (ID NUMBER(10) PRIMARY KEY, T VARCHAR2(4000), C CLOB, N NUMBER)");
    db_.StartTransaction();
    for (int i = 1; i <= 3000; ++i) {
        // Texts of every length up to 300 bytes, so rows end anywhere in a block.
        Value c = i == 1500 ? Value(std::string(100000, 'y')) : i % 7 == 0 ? Value() : Value(std::string(size_t(i % 301), 'c'));
        db::Binds b{{"ID", db::FieldType::Integer, db::ParamDir::In, Value(i)},
                    {"T", db::FieldType::String, db::ParamDir::In, Value("t" + std::to_string(i))},
                    {"C", db::FieldType::Memo, db::ParamDir::In, c},
                    {"N", db::FieldType::Float, db::ParamDir::In, i % 5 ? Value(i * 0.5) : Value()}};
        db_.Execute("INSERT INTO W VALUES (:ID, :T, :C, :N)", b);
    }
    db_.Commit();
    const char* sql = "SELECT ID, T, C, N FROM W ORDER BY ID";
    const auto expected = EngineValues(sql);  // Next and Get, which read the same blocks
    ASSERT_EQ(expected.size(), 3000u);
    EXPECT_EQ(expected[1499][2].Text().size(), 100000u);
    EXPECT_EQ(expected[299][2].Text(), std::string(300, 'c'));
    EXPECT_TRUE(expected[6][2].IsNull());

    db::Query q(&db_);
    q.SetCachedUpdates(true);
    q.SetReusableRows(true);
    q.SQL().Add(sql);
    q.Open();
    auto matches = [&](const std::vector<std::vector<Value>>& rows) {
        ASSERT_EQ(q.RecordCount(), static_cast<int>(rows.size()));
        size_t row = 0;
        for (q.First(); !q.Eof(); q.Next(), ++row)
            for (int c = 0; c < q.FieldCount(); ++c)
                ASSERT_EQ(q.FieldValue(c), rows[row][static_cast<size_t>(c)]) << "row " << row << " column " << c;
        for (size_t r = 0; r < rows.size(); r += 97)
            ASSERT_EQ(q.RecordValue(static_cast<int>(r), 2), rows[r][2]) << "row " << r;
    };
    matches(expected);

    // An edit gets bytes of its own; the row as read stays readable as the old value.
    q.SetRecNo(1500);
    q.Edit();
    q.FieldByName("C")->SetAsString("curto");
    q.Post();
    EXPECT_EQ(q.FieldByName("C")->OldValue().Text().size(), 100000u);
    q.SetRecNo(2);
    q.Delete();
    auto edited = expected;
    edited[1499][2] = Value("curto");
    edited.erase(edited.begin() + 1);
    matches(edited);
    q.CancelUpdates();
    matches(expected);

    // Nothing changed since: the rows as read are loaded again, blocks and all.
    q.SetRecNo(10);
    q.Edit();
    q.FieldByName("T")->SetAsString("mudado");
    q.Post();
    q.Reopen();
    EXPECT_TRUE(q.RowsReused());
    matches(expected);
    q.Reopen();
    EXPECT_TRUE(q.RowsReused());
    matches(expected);
}

}  // namespace
