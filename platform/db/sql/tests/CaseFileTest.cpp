// Runs the SQL case files in cases/: one statement per record and its expected
// rows or Oracle error, each file on a fresh in-memory engine with a pinned clock.
//
//   statement ok | error ORA-NNNNN | query | query names (column names first)
//   | query types (only the columns' reported FieldTypes) | translate
//   | call (a stored routine by name, Engine::CallProcedure) | call error ORA-NNNNN
//   :NAME=text  :NAME#=number  :NAME@=dd/mm/yyyy   (binds, lines of their own)
//   :NAME%=text  (text bound as an integer, as a key typed in an edit arrives)
//   <statement lines>
//   ----                                           (query/translate: expected lines;
//   a|NULL|1,5                                      call: every bind, :NAME=value)
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/DateTime.h"
#include "platform/db/sql/FunctionTable.h"
#include "platform/db/sql/ShapeCache.h"
#include "platform/db/sql/SqliteEngine.h"
#include "platform/db/sql/SqliteEngineImpl.h"
#include "platform/db/sql/tests/CaseFile.h"
#include "platform/db/sql/tests/CaseRoutines.h"
#include "platform/db/sql/tests/MemoryEngine.h"

namespace {

using namespace db;
using sqltest::CaseNames;
using sqltest::Parse;
using sqltest::RegisterCaseRoutines;

std::string Show(const Value& v) {
    if (v.IsNull()) return "NULL";
    if (v.IsInteger()) return std::to_string(v.Integer());
    if (v.IsFloat()) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.12g", v.Float());
        return buf;
    }
    if (v.IsText()) return v.Text();
    return "<blob>";
}

const char* TypeName(FieldType t) {
    switch (t) {
        case FieldType::Unknown: return "Unknown";
        case FieldType::String: return "String";
        case FieldType::Integer: return "Integer";
        case FieldType::Float: return "Float";
        case FieldType::Currency: return "Currency";
        case FieldType::Date: return "Date";
        case FieldType::DateTime: return "DateTime";
        case FieldType::Boolean: return "Boolean";
        case FieldType::Blob: return "Blob";
        case FieldType::Memo: return "Memo";
    }
    return "?";
}

class CaseFiles : public ::testing::TestWithParam<std::string> {};

TEST_P(CaseFiles, Pass) {
    std::filesystem::path file = std::filesystem::path(KORVA_SQL_CASES_DIR) / GetParam();
    RoutineRegistry routines;
    RegisterCaseRoutines(routines);
    auto engine = sqltest::OpenMemoryEngine(routines);
    engine->Session().SetClock([] { return core::EncodeDateTime(2024, 3, 15, 10, 30, 0); });
    for (auto& r : Parse(file)) {
        SCOPED_TRACE(file.string() + ":" + std::to_string(r.line) + "\n" + r.sql);
        if (r.kind == "translate") {
            std::string text;
            try {
                text = engine->Translate(r.sql);
            } catch (const EngineError& e) {
                text = std::string("error ") + e.what();
            }
            std::string expected;
            for (auto& l : r.expected) expected += (expected.empty() ? "" : "\n") + l;
            EXPECT_EQ(text, expected);
            continue;
        }
        bool call = r.kind.rfind("call", 0) == 0;
        std::string kind = call && r.kind != "call" ? r.kind.substr(5) : r.kind;
        try {
            if (call) {
                engine->CallProcedure(r.sql, r.binds);
                if (kind != "call") {
                    ADD_FAILURE() << "expected " << kind;
                    continue;
                }
                std::vector<std::string> got;
                for (auto& b : r.binds) got.push_back(":" + b.name + "=" + Show(b.value));
                EXPECT_EQ(got, r.expected);
                continue;
            }
            auto res = engine->Execute(r.sql, r.binds);
            if (r.kind.rfind("error", 0) == 0) {
                ADD_FAILURE() << "expected " << r.kind;
                continue;
            }
            if (r.kind != "query" && r.kind != "query names" && r.kind != "query types") continue;
            std::vector<std::string> got;
            if (res.rows && r.kind != "query") {
                std::string head;
                for (size_t c = 0; c < res.rows->Columns().size(); ++c) {
                    const ColumnInfo& col = res.rows->Columns()[c];
                    head += (c ? "|" : "") + (r.kind == "query names" ? col.name : std::string(TypeName(col.type)));
                }
                got.push_back(head);
            }
            if (res.rows && r.kind != "query types") {
                while (res.rows->Next()) {
                    std::string row;
                    for (size_t c = 0; c < res.rows->Columns().size(); ++c)
                        row += (c ? "|" : "") + Show(res.rows->Get(static_cast<int>(c)));
                    got.push_back(row);
                }
            }
            for (auto& b : r.binds)
                if (b.dir != ParamDir::In) got.push_back(":" + b.name + "=" + Show(b.value));
            EXPECT_EQ(got, r.expected);
        } catch (const EngineError& e) {
            if (kind.rfind("error ", 0) == 0) {
                std::string code = kind.substr(6);
                EXPECT_EQ(std::string(e.what()).substr(0, code.size()), code) << e.what();
            } else {
                ADD_FAILURE() << e.what();
            }
        }
    }
}

// The text again with other literals of the same classes: each digit and each
// letter or digit of a text moved on by `step` (an apostrophe stays one).
std::string OtherLiterals(const std::string& sql, const db::sql::LiteralScan& scan, int step) {
    std::string out;
    size_t at = 0;
    for (std::string_view literal : scan.literals) {
        size_t offset = static_cast<size_t>(literal.data() - sql.data());
        out.append(sql, at, offset - at);
        at = offset + literal.size();
        std::string v(literal);
        for (size_t i = 0; i < v.size(); ++i) {
            char& c = v[i];
            if (c >= '0' && c <= '9') c = static_cast<char>('0' + (c - '0' + step) % 10);
            else if (c >= 'a' && c <= 'z') c = static_cast<char>('a' + (c - 'a' + step) % 26);
            else if (c >= 'A' && c <= 'Z') c = static_cast<char>('A' + (c - 'A' + step) % 26);
            if (i == 0 && c == '0') c = '1';
        }
        out += v;
    }
    out.append(sql, at);
    return out;
}

db::sql::Translation TranslateOrError(std::string_view sql, db::sql::ShapeCache* shapes, db::sql::Catalog& catalog,
                             std::string& error) {
    auto translate = [](void* c, std::string_view s) { return db::sql::Translate(s, *static_cast<db::sql::Catalog*>(c)); };
    try {
        return shapes ? shapes->Translate(sql, translate, &catalog) : translate(&catalog, sql);
    } catch (const EngineError& e) {
        error = e.what();
    }
    return {};
}

// Every statement of the case files, translated from a shape learnt on two other
// texts of it, is what its own text translates to (the same errors included).
TEST_P(CaseFiles, ShapesTranslateAsTheirOwnText) {
    std::filesystem::path file = std::filesystem::path(KORVA_SQL_CASES_DIR) / GetParam();
    RoutineRegistry routines;
    RegisterCaseRoutines(routines);
    auto engine = sqltest::OpenMemoryEngine(routines);
    engine->Session().SetClock([] { return core::EncodeDateTime(2024, 3, 15, 10, 30, 0); });
    auto& catalog = dynamic_cast<db::sql::SqliteEngine&>(*engine);
    for (auto& r : Parse(file)) {
        SCOPED_TRACE(file.string() + ":" + std::to_string(r.line) + "\n" + r.sql);
        bool call = r.kind.rfind("call", 0) == 0;
        db::sql::LiteralScan scan;
        if (!call && db::sql::ScanLiterals(r.sql, scan) && !scan.literals.empty()) {
            db::sql::ShapeCache shapes;
            std::string ignored, ownError, shapeError;
            for (int step : {3, 7}) TranslateOrError(OtherLiterals(r.sql, scan, step), &shapes, catalog, ignored);
            db::sql::Translation own = TranslateOrError(r.sql, nullptr, catalog, ownError);
            db::sql::Translation shaped = TranslateOrError(r.sql, &shapes, catalog, shapeError);
            EXPECT_EQ(shaped.text, own.text);
            EXPECT_TRUE(db::sql::SameApartFromText(shaped, own));
            EXPECT_EQ(shapeError, ownError);
        }
        // On with the file, so later statements find its tables and rows.
        try {
            if (call) engine->CallProcedure(r.sql, r.binds);
            else if (r.kind != "translate") engine->Execute(r.sql, r.binds);
        } catch (const EngineError&) {
        }
    }
}

// The result types' case file names every function of the engine's table, so a
// function added without its type shows here.
TEST(CaseFiles, ResultTypesCoverEveryFunction) {
    std::ifstream in(KORVA_SQL_CASES_DIR "/32_result_types.case");
    std::stringstream text;
    text << in.rdbuf();
    std::string upper = text.str();
    for (auto& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (const auto& f : db::sql::SqlFunctions()) {
        std::string call = std::string(f.name) + "(";
        EXPECT_NE(upper.find(call), std::string::npos) << f.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Sql, CaseFiles, ::testing::ValuesIn(CaseNames()), [](const auto& info) {
    std::string n = info.param.substr(0, info.param.find('.'));
    for (auto& c : n)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return n;
});

}  // namespace
