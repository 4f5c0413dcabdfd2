// What the translator's passes ask of the tokens: a keyword test that folds case as the
// text comparison does, and the scopes a pass reads from its index, worked out once for
// the whole statement, which are the ones the long way finds for each block: every
// enclosing block's FROM items, an inline view not looked into from inside it, inner
// names winning.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/core/Text.h"
#include "platform/db/sql/translate/Types.h"

namespace {

using namespace db;
using namespace db::sql;
using namespace db::sql::translate;

class Tabelas : public Catalog {
public:
    bool IsRoutine(std::string_view) const override { return false; }
    bool IsTableFunction(std::string_view) const override { return false; }
    FieldType RoutineResult(std::string_view) const override { return FieldType::Unknown; }
    std::string ColumnType(std::string_view table, std::string_view column) const override {
        auto t = colunas_.find(std::string(table));
        if (t == colunas_.end()) return {};
        auto c = t->second.find(std::string(column));
        return c == t->second.end() ? std::string() : c->second;
    }
    std::vector<std::string> Columns(std::string_view table) const override {
        std::vector<std::string> out;
        if (auto t = colunas_.find(std::string(table)); t != colunas_.end())
            for (auto& [n, tipo] : t->second) out.push_back(n);
        return out;
    }

private:
    std::map<std::string, std::map<std::string, std::string>> colunas_{
        {"KORVA.NOTA", {{"NUMERO", "NUMBER(9)"}, {"EMISSAO", "DATE"}, {"CLIENTE", "NUMBER(9)"}}},
        {"KORVA.ITEM", {{"NUMERO", "NUMBER(9)"}, {"VALOR", "NUMBER(15,2)"}, {"PRODUTO", "VARCHAR2(20)"}}},
        {"KORVA.CLIENTE", {{"CLIENTE", "NUMBER(9)"}, {"NOME", "VARCHAR2(60)"}, {"DESDE", "DATE"}}},
    };
};

std::string Descreve(const Scope& s) {
    std::string out;
    for (auto& [q, t] : s.tables) out += "T " + q + "=" + t + "\n";
    auto colunas = [&](const char* tipo, const std::map<std::string, ColumnList>& m) {
        for (auto& [q, cols] : m) {
            out += std::string(tipo) + " " + q + ":";
            for (auto& [n, f] : cols) out += " " + n + "/" + std::to_string(static_cast<int>(f));
            out += "\n";
        }
    };
    colunas("V", s.views);
    colunas("W", s.ctes);
    return out;
}

TEST(Token, IsWordFoldsCaseAsTheTextComparisonDoes) {
    struct Caso {
        const char* texto;
        const char* palavra;
        bool igual;
    } casos[] = {
        {"select", "SELECT", true},      {"SeLeCt", "SELECT", true},   {"SELECTS", "SELECT", false},
        {"SELEC", "SELECT", false},      {"ação", "AÇÃO", true},       {"AÇÃO", "ação", true},
        {"acao", "AÇÃO", false},         {"ÿ", "Ÿ", true},             {"\xC3", "SELECT", false},
        {"\xC3", "\xEF\xBF\xBD", true},  // a broken byte reads as the replacement character
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.texto) + " / " + c.palavra);
        Token palavra{Tok::Word, c.texto, "", 0};
        EXPECT_EQ(palavra.IsWord(c.palavra), c.igual);
        EXPECT_EQ(palavra.IsWord(c.palavra), core::SameText(c.texto, c.palavra));
        EXPECT_FALSE((Token{Tok::Quoted, c.texto, "", 0}.IsWord(c.palavra)));
    }
}

TEST(ScopeIndex, EachBlockSeesWhatTheLongWayFinds) {
    const char* comandos[] = {
        // Views nested three deep, a subquery in the middle view's WHERE beside its own view.
        "SELECT v.NUMERO, v.TOTAL FROM (SELECT x.NUMERO, x.TOTAL FROM (SELECT i.NUMERO, SUM(i.VALOR) TOTAL "
        "FROM KORVA.ITEM i WHERE i.PRODUTO IN (SELECT PRODUTO FROM KORVA.ITEM WHERE VALOR > 0) GROUP BY i.NUMERO) x "
        "WHERE x.NUMERO IN (SELECT n.NUMERO FROM KORVA.NOTA n WHERE n.CLIENTE = 1)) v, KORVA.CLIENTE c "
        "WHERE c.CLIENTE = (SELECT MAX(n2.CLIENTE) FROM KORVA.NOTA n2 WHERE n2.NUMERO = v.NUMERO)",
        // A scalar subquery in the select list reading a view of the outer block; a join's
        // ON with a subquery; a set operation inside a view.
        "SELECT (SELECT MAX(w.DESDE) FROM (SELECT DESDE FROM KORVA.CLIENTE) w WHERE w.DESDE < n.EMISSAO) ULTIMO, u.NUMERO "
        "FROM KORVA.NOTA n JOIN (SELECT NUMERO FROM KORVA.ITEM UNION SELECT NUMERO FROM KORVA.NOTA) u "
        "ON u.NUMERO = n.NUMERO AND n.CLIENTE IN (SELECT CLIENTE FROM KORVA.CLIENTE WHERE NOME LIKE 'A%')",
        // A WITH read by a view, and the same name given to views at two depths.
        "WITH q AS (SELECT NUMERO, EMISSAO FROM KORVA.NOTA) SELECT a.NUMERO FROM (SELECT a.NUMERO FROM "
        "(SELECT q.NUMERO FROM q WHERE q.EMISSAO > (SELECT MIN(EMISSAO) FROM q)) a) a",
        // A DML statement: its target beside every block.
        "UPDATE KORVA.ITEM it SET VALOR = (SELECT SUM(z.VALOR) FROM (SELECT VALOR, NUMERO FROM KORVA.ITEM "
        "WHERE NUMERO IN (SELECT NUMERO FROM KORVA.NOTA)) z WHERE z.NUMERO = it.NUMERO) WHERE it.NUMERO > 0",
    };
    Tabelas cat;
    for (const char* sql : comandos) {
        SCOPED_TRACE(sql);
        Tokens t = Tokenize(sql);
        ScopeIndex index(t, cat);
        int blocos = 0;
        for (size_t s = 0; s + 1 < t.size(); ++s) {
            if (!t[s].IsWord("SELECT")) continue;
            ++blocos;
            SCOPED_TRACE("block at token " + std::to_string(s));
            EXPECT_EQ(Descreve(index.At(t, s + 1)), Descreve(ScopeAt(t, s + 1, cat)));
        }
        EXPECT_GE(blocos, 3);
    }
}

}  // namespace
