// Runs the SQL case files in cases/: one statement per record and its expected
// rows or Oracle error, each file on a fresh in-memory engine with a pinned clock.
//
//   statement ok | error ORA-NNNNN | query | query names (column names first)
//   | query types (only the columns' reported FieldTypes) | translate
//   | call (a stored routine by name, Engine::CallProcedure) | call error ORA-NNNNN
//   :NAME=text  :NAME#=number  :NAME@=dd/mm/yyyy   (binds, lines of their own)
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
#include "platform/db/sql/SqliteEngine.h"
#include "platform/db/sql/tests/CaseFile.h"
#include "platform/db/sql/tests/MemoryEngine.h"

namespace {

using namespace db;
using sqltest::CaseNames;
using sqltest::Parse;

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

double Number(const Value& v) { return v.IsInteger() ? static_cast<double>(v.Integer()) : v.IsFloat() ? v.Float() : 0; }

// Stand-ins with the shapes the system calls: a zero-argument function, a
// procedure setting session state, one with an out parameter, a table function.
void RegisterCaseRoutines(RoutineRegistry& r) {
    r.Register({"KORVA.PKG_KORVA.GET_EMPRESA", RoutineKind::Function, {}, FieldType::Integer, {}, [](RoutineCall& c) {
                    c.result = c.session.Company();
                }});
    r.Register({"KORVA.PKG_KORVA.SET_EMPRESA",
                RoutineKind::Procedure,
                {{"P_EMPRESA"}},
                FieldType::Unknown,
                {},
                [](RoutineCall& c) { c.session.SetCompany(c.Arg(0)); }});
    r.Register({"KORVA.SO_NUMERO", RoutineKind::Function, {{"P_TEXTO"}}, FieldType::String, {}, [](RoutineCall& c) {
                    std::string o;
                    if (c.Arg(0).IsText())
                        for (char ch : c.Arg(0).Text())
                            if (ch >= '0' && ch <= '9') o += ch;
                    c.result = o;
                }});
    r.Register({"KORVA.VALIDAR", RoutineKind::Function, {{"P_VALOR"}}, FieldType::String, {}, [](RoutineCall& c) {
                    if (c.Arg(0).IsNumber() && (c.Arg(0).IsInteger() ? c.Arg(0).Integer() : c.Arg(0).Float()) > 5)
                        c.result = "Valor acima do limite";
                }});
    r.Register({"KORVA.DOBRA",
                RoutineKind::Procedure,
                {{"P_VALOR"}, {"P_RESULTADO", FieldType::Integer, ParamDir::Out}},
                FieldType::Unknown,
                {},
                [](RoutineCall& c) {
                    c.args[1] = Value(c.Arg(0).IsInteger() ? c.Arg(0).Integer() * 2 : c.Arg(0).Float() * 2);
                }});
    r.Register({"KORVA.FALHA", RoutineKind::Procedure, {}, FieldType::Unknown, {}, [](RoutineCall& c) {
                    c.Raise(-20005, "Falha do pacote");
                }});
    Routine tf{"KORVA.PKG_TESTE.PPL_NUMEROS", RoutineKind::TableFunction, {{"P_ATE"}}, FieldType::Unknown, {}, {}};
    tf.columns = {ColumnInfo{"NUMERO", FieldType::Integer}, ColumnInfo{"DOBRO", FieldType::Integer}};
    tf.body = [](RoutineCall& c) {
        auto last = c.Arg(0).IsInteger() ? c.Arg(0).Integer() : static_cast<std::int64_t>(c.Arg(0).Float());
        for (std::int64_t n = 1; n <= last; ++n) c.rows.push_back({Value(n), Value(n * 2)});
    };
    r.Register(tf);

    // The call shapes of the routines list: a function in every schema, defaults
    // left out or skipped by name, a date result, a flag tested in IF, an in/out
    // procedure, parameter names with '#', a zero-argument procedure.
    for (const char* schema :
         {"KORVA", "KORVA_VEN", "KORVA_MAT", "KORVA_FIN", "KORVA_FIS", "KORVA_NFE", "KORVA_PEC", "KORVA_GER",
          "KORVA_RH", "KORVA_PDV", "KORVA_PCP", "KORVA_FRO", "KORVA_COOP", "KORVA_AGR", "KORVA_ACAD", "KORVA_MAN"}) {
        std::string s = schema;
        r.Register(
            {s + ".PKG_ECO.ECO", RoutineKind::Function, {{"P_VALOR"}}, FieldType::String, {}, [s](RoutineCall& c) {
                 c.result = s + ":" + (c.Arg(0).IsText() ? c.Arg(0).Text() : "?");
             }});
    }
    r.Register({"KORVA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO",
                RoutineKind::Function,
                {{"P_TITULO"},
                 {"P_DATA", FieldType::DateTime, ParamDir::In, Value()},
                 {"P_INDICE", FieldType::Integer, ParamDir::In, Value(1)}},
                FieldType::Float,
                {},
                [](RoutineCall& c) {
                    // 100 per title, a tenth off when a date is given, times the index.
                    double v = 100.0 * (c.Arg(0).IsNull() ? 0 : 1) * (c.Arg(1).IsNull() ? 1 : 0.9);
                    c.result = Value(v * Number(c.Arg(2)));
                }});
    r.Register({"KORVA_PDV.DATAVIGENCIANOTATECNICA",
                RoutineKind::Function,
                {{"P_DIAS"}},
                FieldType::Date,
                {},
                [](RoutineCall& c) { c.result = Value(std::floor(c.session.SysDate()) + Number(c.Arg(0))); }});
    r.Register({"KORVA.PKG_TESTE.EH_PAR", RoutineKind::Function, {{"P_N"}}, FieldType::Boolean, {}, [](RoutineCall& c) {
                    c.result = Value(static_cast<std::int64_t>(Number(c.Arg(0))) % 2 == 0 ? 1 : 0);
                }});
    r.Register({"KORVA_NFE.DESCRICAO_SITUACAO_TELAS",
                RoutineKind::Procedure,
                {{"P_SITUACAO", FieldType::String, ParamDir::InOut}, {"P_COR", FieldType::Integer, ParamDir::Out}},
                FieldType::Unknown,
                {},
                [](RoutineCall& c) {
                    bool ok = c.Arg(0).IsText() && c.Arg(0).Text() == "A";
                    c.args[0] = Value(ok ? "AUTORIZADA" : "PENDENTE");
                    c.args[1] = Value(ok ? 32768 : 255);
                }});
    r.Register({"KORVA_MAT.PKG_TRIBUTACAO_ENTRADA.EXCLUI_TRIBUTACAO",
                RoutineKind::Procedure,
                {{"NOTA_ENTRADA#"}, {"NATUREZA#"}, {"LINHAS#", FieldType::Integer, ParamDir::Out}},
                FieldType::Unknown,
                {},
                [](RoutineCall& c) { c.args[2] = Value(Number(c.Arg(0)) * 10 + Number(c.Arg(1))); }});
    r.Register({"KORVA.SET_NLS_PARAMETERS", RoutineKind::Procedure, {}, FieldType::Unknown, {}, [](RoutineCall& c) {
                    NlsSettings nls;
                    c.session.SetNls(nls);
                }});
    Routine saldo{"KORVA_MAT.PKG_SALDO_ESTOQUE.PPL_SALDO_DISPONIVEL",
                  RoutineKind::TableFunction,
                  {{"P_MATERIAL"}, {"P_EMPRESA"}, {"P_LOTE", FieldType::Integer, ParamDir::In, Value(0)}},
                  FieldType::Unknown,
                  {},
                  {}};
    saldo.columns = {ColumnInfo{"QTDE_DISPONIVEL_PRODUCAO", FieldType::Float},
                     ColumnInfo{"DATA_SALDO", FieldType::Date}};
    saldo.body = [](RoutineCall& c) {
        c.rows.push_back({Value(Number(c.Arg(0)) * 1.5 + Number(c.Arg(2))), Value(std::floor(c.session.SysDate()))});
    };
    r.Register(saldo);
    // The fifteen parameters of the price table's row function; weights show the order.
    Routine preco{
        "KORVA_VEN.PKG_TABELA_PRECO.PPL_TABELA_PRECO", RoutineKind::TableFunction, {}, FieldType::Unknown, {}, {}};
    for (int n = 1; n <= 15; ++n) preco.params.push_back({"P_" + std::to_string(n)});
    preco.columns = {ColumnInfo{"VALOR_UNITARIO", FieldType::Float}};
    preco.body = [](RoutineCall& c) {
        double sum = 0;
        for (size_t n = 0; n < 15; ++n) sum += Number(c.Arg(n)) * static_cast<double>(n + 1);
        c.rows.push_back({Value(sum)});
    };
    r.Register(preco);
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
