// The stand-ins' readers and binds of keys: a key past 2^53 (which no double holds) stays
// whole from the row or argument it is read from to the statement it is bound to.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "database/routines/Builders.h"
#include "database/routines/Routines.h"
#include "platform/db/sql/SqliteEngine.h"

namespace {

using database::builders::Chave;
using database::builders::Inteiro;

constexpr std::int64_t kAlemDoDouble = 9007199254740993;  // 2^53 + 1

TEST(ChavesDosSubstitutos, AKeyIsReadWholeFromEveryKindOfValue) {
    const struct {
        const char* caso;
        db::Value valor;
        std::int64_t chave;
    } casos[] = {
        {"integer past 2^53", db::Value(kAlemDoDouble), kAlemDoDouble},
        {"largest integer", db::Value(std::numeric_limits<std::int64_t>::max()), std::numeric_limits<std::int64_t>::max()},
        {"text past 2^53", db::Value(std::string("9007199254740993")), kAlemDoDouble},
        {"float", db::Value(5101.0), 5101},
        {"fraction rounds", db::Value(41.6), 42},
        {"text fraction", db::Value(std::string("12.5")), 13},
        {"text no number", db::Value(std::string("A1")), 0},
        {"null", db::Value(), 0},
    };
    for (const auto& c : casos) EXPECT_EQ(Inteiro(c.valor), c.chave) << c.caso;
}

TEST(ChavesDosSubstitutos, AKeyBoundByNameReachesTheStatementWhole) {
    auto engine = db::OpenSqliteEngine(":memory:");
    db::Binds nada;
    engine->Execute("CREATE TABLE CHAVES (ID NUMBER(19) NOT NULL, NOME VARCHAR2(10))", nada);
    engine->Execute("INSERT INTO CHAVES (ID, NOME) VALUES (9007199254740992, 'VIZINHA')", nada);
    engine->Execute("INSERT INTO CHAVES (ID, NOME) VALUES (9007199254740993, 'PROPRIA')", nada);
    for (const db::Value& chave : {db::Value(kAlemDoDouble), db::Value(std::string("9007199254740993"))}) {
        SCOPED_TRACE(chave.IsText() ? "as text" : "as integer");
        db::Binds binds = Chave("K", chave);
        auto r = engine->Execute("SELECT ID, NOME FROM CHAVES WHERE ID = :K", binds);
        ASSERT_TRUE(r.rows && r.rows->Next());
        EXPECT_EQ(r.rows->Get(1).Text(), "PROPRIA");
        EXPECT_EQ(Inteiro(r.rows->Get(0)), kAlemDoDouble);
        EXPECT_FALSE(r.rows->Next()) << "the neighbouring key a unit below is another row";
    }
}

// No stand-in takes a key as a double: every parameter named as a key (an ID_, SEQUENCIAL_
// or SEQ_ name, a company, material, item or cost-object code) is a whole number, so a key
// handed to it reaches its statement with every digit.
TEST(ChavesDosSubstitutos, NoStandInTakesAKeyAsADouble) {
    db::RoutineRegistry registro;
    database::RegisterRoutines(registro);
    auto chave = [](std::string nome) {
        if (nome.rfind("P_", 0) == 0) nome = nome.substr(2);
        for (const char* prefixo : {"ID_", "SEQUENCIAL", "SEQ_", "CODIGO_EMPRESA", "CODIGO_OBJETO_CUSTO",
                                    "CODIGO_CONTA_CONTABIL", "CODIGO_EMPENHO", "CODIGO_FORNECEDOR", "CODIGO_CLIENTE"})
            if (nome.rfind(prefixo, 0) == 0) return true;
        for (const char* igual : {"EMPRESA", "EMPRESA_LOCAL", "MATERIAL", "ITEM", "OBJETO_CUSTO_PAGAR",
                                  "OBJETO_CUSTO_RECEBER", "EMPENHO_PAGAR"})
            if (nome == igual) return true;
        return false;
    };
    std::string emDouble;
    for (const auto& r : registro.All())
        for (const db::RoutineParam& p : r->params)
            if (chave(p.name) && p.type == db::FieldType::Float) emDouble += r->name + "(" + p.name + ") ";
    EXPECT_EQ(emDouble, "");
    // Nor answers one: a table function's key columns are whole numbers too.
    std::string colunas;
    for (const auto& r : registro.All())
        for (const db::ColumnInfo& c : r->columns)
            if (chave(c.name) && c.type == db::FieldType::Float) colunas += r->name + "." + c.name + " ";
    EXPECT_EQ(colunas, "");
}

}  // namespace
