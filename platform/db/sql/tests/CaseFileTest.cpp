// Runs the SQL case files in cases/: one statement per record and its expected
// rows or Oracle error, each file on a fresh in-memory engine with a pinned clock.
//
//   statement ok | error ORA-NNNNN | query | translate
//   :NAME=text  :NAME#=number  :NAME@=dd/mm/yyyy   (binds, lines of their own)
//   <statement lines>
//   ----                                           (query/translate: expected lines)
//   a|NULL|1,5
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/DateTime.h"
#include "platform/db/sql/SqliteEngine.h"

namespace {

using namespace db;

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

// Stand-ins with the shapes the system calls: a zero-argument function, a
// procedure setting session state, one with an out parameter, a table function.
void RegisterCaseRoutines(RoutineRegistry& r) {
  r.Register({"KORVA.PKG_KORVA.GET_EMPRESA", RoutineKind::Function, {}, FieldType::Integer, {},
              [](RoutineCall& c) { c.result = c.session.Company(); }});
  r.Register({"KORVA.PKG_KORVA.SET_EMPRESA", RoutineKind::Procedure, {{"P_EMPRESA"}}, FieldType::Unknown, {},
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
  r.Register({"KORVA.DOBRA", RoutineKind::Procedure,
              {{"P_VALOR"}, {"P_RESULTADO", FieldType::Integer, ParamDir::Out}}, FieldType::Unknown, {},
              [](RoutineCall& c) {
                c.args[1] = Value(c.Arg(0).IsInteger() ? c.Arg(0).Integer() * 2 : c.Arg(0).Float() * 2);
              }});
  r.Register({"KORVA.FALHA", RoutineKind::Procedure, {}, FieldType::Unknown, {},
              [](RoutineCall& c) { c.Raise(-20005, "Falha do pacote"); }});
  Routine tf{"KORVA.PKG_TESTE.PPL_NUMEROS", RoutineKind::TableFunction, {{"P_ATE"}}, FieldType::Unknown, {}, {}};
  tf.columns = {ColumnInfo{"NUMERO", FieldType::Integer}, ColumnInfo{"DOBRO", FieldType::Integer}};
  tf.body = [](RoutineCall& c) {
    auto last = c.Arg(0).IsInteger() ? c.Arg(0).Integer() : static_cast<std::int64_t>(c.Arg(0).Float());
    for (std::int64_t n = 1; n <= last; ++n) c.rows.push_back({Value(n), Value(n * 2)});
  };
  r.Register(tf);
}

struct Record {
  std::string kind;  // statement ok / error ORA-x / query / translate
  Binds binds;
  std::string sql;
  std::vector<std::string> expected;
  int line = 0;
};

std::vector<Record> Parse(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::vector<Record> out;
  std::string line;
  int n = 0;
  Record cur;
  enum { Idle, Sql, Expect } state = Idle;
  auto flush = [&] {
    if (!cur.kind.empty()) out.push_back(cur);
    cur = Record{};
    state = Idle;
  };
  while (std::getline(in, line)) {
    ++n;
    if (state == Idle) {
      if (line.empty() || line[0] == '#') continue;
      cur.kind = line;
      cur.line = n;
      state = Sql;
      continue;
    }
    if (line.empty()) {
      flush();
      continue;
    }
    if (state == Sql && line == "----") {
      state = Expect;
      continue;
    }
    if (state == Sql && line[0] == ':' && line.find('=') != std::string::npos && line.find(' ') == std::string::npos) {
      auto eq = line.find('=');
      std::string name = line.substr(1, eq - 1);
      std::string value = line.substr(eq + 1);
      FieldType type = FieldType::String;
      Value v(value);
      if (name.back() == '#') type = FieldType::Float, name.pop_back(), v = Value(std::stod(value));
      else if (name.back() == '@') type = FieldType::DateTime, name.pop_back();
      else if (value == "NULL") v = Value();
      cur.binds.push_back(Bind{name, type, ParamDir::In, v});
      continue;
    }
    if (state == Sql) cur.sql += (cur.sql.empty() ? "" : "\n") + line;
    else cur.expected.push_back(line);
  }
  flush();
  return out;
}

class CaseFiles : public ::testing::TestWithParam<std::string> {};

TEST_P(CaseFiles, Pass) {
  std::filesystem::path file = std::filesystem::path("tests/cases") / GetParam();
  RoutineRegistry routines;
  RegisterCaseRoutines(routines);
  EngineOptions options;
  options.routines = &routines;
  auto engine = OpenSqliteEngine(":memory:", options);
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
    try {
      auto res = engine->Execute(r.sql, r.binds);
      if (r.kind.rfind("error", 0) == 0) {
        ADD_FAILURE() << "expected " << r.kind;
        continue;
      }
      if (r.kind != "query") continue;
      std::vector<std::string> got;
      if (res.rows) {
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
      if (r.kind.rfind("error ", 0) == 0) {
        std::string code = r.kind.substr(6);
        EXPECT_EQ(std::string(e.what()).substr(0, code.size()), code) << e.what();
      } else {
        ADD_FAILURE() << e.what();
      }
    }
  }
}

std::vector<std::string> CaseNames() {
  std::vector<std::string> names;
  for (auto& f : std::filesystem::directory_iterator("tests/cases"))
    if (f.path().extension() == ".case") names.push_back(f.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

INSTANTIATE_TEST_SUITE_P(Sql, CaseFiles, ::testing::ValuesIn(CaseNames()), [](const auto& info) {
  std::string n = info.param.substr(0, info.param.find('.'));
  for (auto& c : n)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return n;
});

}  // namespace
