/*
 * Decides whether a condition typed by a user may go into the WHERE of a query, and returns the
 * first fault it meets or an empty one. CheckFreeCondition splits the text into tokens, walks them
 * against the given columns, the query's alias and the functions flagged for free filters, and
 * then lets the translator judge the same tokens. The walk has to come first, as the translator is
 * given an empty catalogue and cannot tell a wrong column or table. Words are refused unless
 * recognised, so SELECT in a subquery fails as an unknown column.
 */
#include "platform/db/FreeCondition.h"

#include <algorithm>
#include <set>

#include "platform/core/Text.h"
#include "platform/db/Engine.h"
#include "platform/db/sql/FunctionTable.h"
#include "platform/db/sql/Tokenizer.h"
#include "platform/db/sql/Translator.h"

namespace db {

namespace {

using sql::Tok;
using Fault = FreeConditionFault;

// Words a condition may use that are not columns.
bool IsConditionWord(const std::string& upper) {
    static const std::set<std::string> words{"AND",    "OR",   "NOT",  "IN",   "IS",   "NULL", "LIKE",   "BETWEEN",
                                             "ESCAPE", "CASE", "WHEN", "THEN", "ELSE", "END",  "SYSDATE"};
    return words.count(upper) > 0;
}

// AND, OR, NOT and IN may stand before a parenthesis without being calls, as in A = 1 AND (B = 2).
// Any other name needs the kFreeFilter flag in the function table: NVL has it, SUM does not, and a
// name the table lacks, such as EXISTS, is refused too.
bool MayCall(const std::string& upper) {
    if (upper == "IN" || upper == "AND" || upper == "OR" || upper == "NOT") return true;
    const sql::SqlFunction* f = sql::FindSqlFunction(upper);
    return f && f->Has(sql::kFreeFilter);
}

// Looks at the text between tokens, so a string literal that contains two dashes is not taken for
// a comment.
bool HasComment(const std::string& before) {
    return before.find("/*") != std::string::npos || before.find("--") != std::string::npos;
}

// The condition goes into a query whose tables the check does not know: it is
// translated for its shape only.
class NoCatalog : public sql::Catalog {
public:
    bool IsRoutine(std::string_view) const override { return false; }
    bool IsTableFunction(std::string_view) const override { return false; }
    FieldType RoutineResult(std::string_view) const override { return FieldType::Unknown; }
    std::string ColumnType(std::string_view, std::string_view) const override { return {}; }
};

// The translator's own verdict on "SELECT 1 FROM DUAL WHERE (condition)", with the
// positions of the condition as typed; empty when it takes it.
std::string TranslatorRefusal(std::string_view condition, const sql::Tokens& toks) {
    sql::Tokens q;
    for (const char* w : {"SELECT", "1", "FROM", "DUAL", "WHERE"})
        q.push_back(sql::Token{w[0] == '1' ? Tok::Number : Tok::Word, w, " ", -1});
    q.push_back(sql::Token{Tok::Op, "(", " ", -1});
    // Leaves out the condition's own End token, which would otherwise end the query before the
    // closing parenthesis; a new End follows below.
    q.insert(q.end(), toks.begin(), toks.end() - 1);
    q.push_back(sql::Token{Tok::Op, ")", "", -1});
    q.push_back(sql::Token{Tok::End, "", "", static_cast<int>(condition.size())});
    try {
        // The translation itself is thrown away: only whether it throws matters.
        sql::TranslateTokens(std::move(q), condition, NoCatalog{});
    } catch (const std::exception& e) {
        return e.what();
    }
    return {};
}

}  // namespace

FreeConditionFault CheckFreeCondition(std::string_view condition, const std::vector<std::string>& columns,
                                      std::string_view alias) {
    sql::Tokens toks;
    try {
        toks = sql::Tokenize(condition);
    } catch (const std::exception& e) {
        return {Fault::Unreadable, e.what()};
    }
    std::set<std::string> names;
    for (auto& c : columns) names.insert(core::UpperCase(c));
    auto isColumn = [&](const std::string& name) { return names.count(core::UpperCase(name)) > 0; };
    int depth = 0;
    for (size_t i = 0; i < toks.size(); ++i) {
        const sql::Token& t = toks[i];
        // Tested before the End check so that a comment after the last word, held by the End
        // token, is found as well.
        if (HasComment(t.before)) return {Fault::Comment, {}};
        if (t.Is(Tok::End)) break;
        const sql::Token& next = toks[std::min(i + 1, toks.size() - 1)];
        switch (t.kind) {
            case Tok::Bind: return {Fault::Bind, {}};
            case Tok::Op:
                if (t.text == ";") return {Fault::Separator, {}};
                if (t.text == "(") ++depth;
                // A closing parenthesis may never come before its opening one. A = 1) OR (B = 2
                // balances in number, but its first parenthesis would close the one wrapped around
                // the condition; depth falls to -1 there and stops it.
                if (t.text == ")" && --depth < 0) return {Fault::Parentheses, {}};
                if (t.text == "@") return {Fault::DatabaseLink, {}};
                break;
            case Tok::Quoted:
                if (!isColumn(t.text)) return {Fault::UnknownColumn, "\"" + t.text + "\""};
                if (next.IsOp(".")) return {Fault::QualifiedName, t.text};
                break;
            case Tok::Word: {
                const std::string w = core::UpperCase(t.text);
                if (next.IsOp("(")) {
                    // Leaves just the switch; the parenthesis is the next token and is counted
                    // then.
                    if (MayCall(w)) break;
                    return {Fault::Function, t.text};
                }
                // X.FIELD: the wrapped query's own alias only.
                if (next.IsOp(".")) {
                    if (!core::SameText(w, alias)) return {Fault::Table, t.text};
                    const sql::Token& field = toks[std::min(i + 2, toks.size() - 1)];
                    if (!(field.Is(Tok::Word) || field.Is(Tok::Quoted)) || !isColumn(field.text))
                        return {Fault::UnknownColumn, field.text};
                    // Steps over the point and the field, already judged here: from T at 0 in
                    // T.NOME to 2, and the loop goes on at 3.
                    i += 2;
                    break;
                }
                if (IsConditionWord(w) || isColumn(t.text)) break;
                return {Fault::UnknownColumn, t.text};
            }
            default: break;
        }
    }
    // Catches what was opened and not closed, such as (A = 1, where depth ends at 1.
    if (depth != 0) return {Fault::Parentheses, {}};
    // What the translator would refuse never reaches it from here (nor hangs it).
    if (std::string why = TranslatorRefusal(condition, toks); !why.empty()) return {Fault::Unreadable, why};
    return {};
}

}  // namespace db
