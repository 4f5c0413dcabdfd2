/*
 * Reads named parameters out of SQL text and holds the values bound to them. ParseSqlParams
 * returns the distinct names and a rewritten text, and Params::ParseSQL builds the parameter list
 * that is then searched by name or position. Values live in the Param objects, so a new text
 * starts unbound until AssignValues copies them over from the earlier list.
 */
#include <gtest/gtest.h>

#include "platform/db/Errors.h"
#include "platform/db/Params.h"

namespace {

// A name keeps its first spelling while its markers turn to upper case: :x and :X give the one
// name x and two :X markers. Outside literals and comments a double colon becomes a single one and
// names no parameter; inside them it stays as written.
TEST(ParamsParse, MarksLiteralsAndComments) {
    struct Case {
        const char* sql;
        std::vector<std::string> names;
        const char* text;
    } cases[] = {
        {"select * from t where a = :A and b = :b", {"A", "b"}, "select * from t where a = :A and b = :B"},
        {"where a = :x or b = :X", {"x"}, "where a = :X or b = :X"},
        {"where a = :1", {"1"}, "where a = :1"},
        {"select 'a:b' from dual where x = :P", {"P"}, "select 'a:b' from dual where x = :P"},
        {"select 1 /* :NOPE */ -- :NO\nfrom dual", {}, "select 1 /* :NOPE */ -- :NO\nfrom dual"},
        {"/*B(R) where x = ::Y B(R)*/", {}, "/*B(R) where x = ::Y B(R)*/"},
        {"select a::b from t", {}, "select a:b from t"},
        {"begin x := :V; end;", {"V"}, "begin x := :V; end;"},
        {"select to_char(d, 'HH24::MI') from dual", {}, "select to_char(d, 'HH24::MI') from dual"},
        {"select \"A:B\" from t where c = :C", {"C"}, "select \"A:B\" from t where c = :C"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.sql);
        db::ParsedSql p = db::ParseSqlParams(c.sql);
        EXPECT_EQ(p.names, c.names);
        EXPECT_EQ(p.text, c.text);
    }
}

TEST(ParamsParse, ByNameAndPosition) {
    db::Params ps;
    // Three markers make two parameters, since :empresa and :EMPRESA are the same name.
    ps.ParseSQL("where a = :empresa and b = :Data and c = :EMPRESA");
    ASSERT_EQ(ps.Count(), 2);
    EXPECT_EQ(ps.ParamByName("EMPRESA"), ps.Items(0));
    EXPECT_EQ(ps.ParamByName("data"), ps[1]);
    EXPECT_THROW(ps.ParamByName("X"), db::EDatabaseError);
    try {
        ps.ParamByName("X");
    } catch (const db::EDatabaseError& e) {
        EXPECT_EQ(e.Message(), "Parameter 'X' not found");
    }
}

TEST(ParamsBind, TypesAndEmptyTextIsNull) {
    db::Param p("X");
    EXPECT_FALSE(p.Bound());
    p.SetAsString("");
    EXPECT_TRUE(p.Bound());
    EXPECT_TRUE(p.IsNull());
    EXPECT_EQ(p.DataType(), db::FieldType::String);
    // A date drops the time of day: 45000.75 is kept as 45000.0.
    p.SetAsDate(45000.75);
    EXPECT_EQ(p.Value(), db::Value(45000.0));
    EXPECT_EQ(p.DataType(), db::FieldType::Date);
    p.SetAsBoolean(true);
    EXPECT_EQ(p.Value(), db::Value(1));
    p.SetAsCurrency(core::Currency(12.34));
    EXPECT_EQ(p.DataType(), db::FieldType::Currency);
    EXPECT_DOUBLE_EQ(p.AsFloat(), 12.34);
}

TEST(ParamsParse, ChangedTextKeepsValuesByName) {
    db::Params a;
    a.ParseSQL("where x = :X and y = :Y");
    a.ParamByName("X")->SetAsInteger(5);
    db::Params b;
    b.ParseSQL("where x = :X and z = :Z");
    // X is in both lists and takes the 5; Z has no namesake in the first list and stays unbound.
    b.AssignValues(a);
    EXPECT_EQ(b.ParamByName("X")->AsInteger(), 5);
    EXPECT_FALSE(b.ParamByName("Z")->Bound());
}

}  // namespace
