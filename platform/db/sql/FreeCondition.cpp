#include "platform/db/FreeCondition.h"

#include <algorithm>
#include <set>

#include "platform/core/Text.h"
#include "platform/db/Engine.h"
#include "platform/db/sql/FunctionTable.h"
#include "platform/db/sql/Tokenizer.h"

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

bool MayCall(const std::string& upper) {
    if (upper == "IN" || upper == "AND" || upper == "OR" || upper == "NOT") return true;
    const sql::SqlFunction* f = sql::FindSqlFunction(upper);
    return f && f->Has(sql::kFreeFilter);
}

bool HasComment(const std::string& before) {
    return before.find("/*") != std::string::npos || before.find("--") != std::string::npos;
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
        if (HasComment(t.before)) return {Fault::Comment, {}};
        if (t.Is(Tok::End)) break;
        const sql::Token& next = toks[std::min(i + 1, toks.size() - 1)];
        switch (t.kind) {
            case Tok::Bind: return {Fault::Bind, {}};
            case Tok::Op:
                if (t.text == ";") return {Fault::Separator, {}};
                if (t.text == "(") ++depth;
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
                    if (MayCall(w)) break;
                    return {Fault::Function, t.text};
                }
                // X.FIELD: the wrapped query's own alias only.
                if (next.IsOp(".")) {
                    if (!core::SameText(w, alias)) return {Fault::Table, t.text};
                    const sql::Token& field = toks[std::min(i + 2, toks.size() - 1)];
                    if (!(field.Is(Tok::Word) || field.Is(Tok::Quoted)) || !isColumn(field.text))
                        return {Fault::UnknownColumn, field.text};
                    i += 2;
                    break;
                }
                if (IsConditionWord(w) || isColumn(t.text)) break;
                return {Fault::UnknownColumn, t.text};
            }
            default: break;
        }
    }
    if (depth != 0) return {Fault::Parentheses, {}};
    return {};
}

}  // namespace db
