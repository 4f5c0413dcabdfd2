#include "platform/db/sql/Translator.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "platform/core/Text.h"
#include "platform/db/sql/translate/Passes.h"

namespace db::sql {

using namespace translate;

void RejectDatabaseLinks(const Tokens& t, std::string_view source) {
    for (const Token& k : t)
        if (k.IsOp("@"))
            throw Ora(2019, "connection description for remote database not found", std::string(source), k.pos);
}

void Untranslatable(std::string_view source, int position, const std::string& why) {
    std::string text = why;
    if (position >= 0) text += " (at offset " + std::to_string(position) + ")";
    throw Ora(6550, text, std::string(source), position);
}

EngineError SyntaxError(std::string_view oracle, std::string_view near, const std::string& message) {
    std::string word(near);
    if (word.size() >= 2 && (word.front() == '"' || word.front() == '`' || word.front() == '[')) word = word.substr(1, word.size() - 2);
    Tokens t;
    try {
        t = Tokenize(oracle);
    } catch (const EngineError&) {
        return Ora(900, "invalid SQL statement (" + message + ")", std::string(oracle));
    }
    // SELECT keywords open at each parenthesis level, and whether their FROM came.
    std::vector<bool> inList{false};
    for (size_t i = 0; i < t.size(); ++i) {
        const Token& k = t[i];
        if (k.IsOp("(")) inList.push_back(false);
        else if (k.IsOp(")") && inList.size() > 1) inList.pop_back();
        else if (k.IsWord("SELECT")) inList.back() = true;
        else if (k.IsWord("FROM")) inList.back() = false;
        bool leftOver = i > 0 && EndsOperand(t[i - 1]) &&
                        (k.kind == Tok::Word || k.kind == Tok::Quoted || k.kind == Tok::Number || k.kind == Tok::String);
        if (!leftOver) continue;
        std::string text = k.kind == Tok::String ? "'" + k.text + "'" : k.text;
        if (!core::SameText(text, word)) continue;
        if (inList.back()) return Ora(923, "FROM keyword not found where expected", std::string(oracle), k.pos);
        return Ora(933, "SQL command not properly ended", std::string(oracle), k.pos);
    }
    return Ora(900, "invalid SQL statement (" + message + ")", std::string(oracle));
}

bool IsSchemaName(std::string_view w) {
    std::string u = core::UpperCase(w);
    if (u == "KORVA") return true;
    if (u.size() > 6 && u.compare(0, 6, "KORVA_") == 0) {
        for (size_t i = 6; i < u.size(); ++i)
            if (!std::isalpha(static_cast<unsigned char>(u[i]))) return false;
        return true;
    }
    return false;
}

std::string TableKey(const std::vector<std::string>& parts) {
    std::string key;
    for (auto& p : parts) {
        if (!key.empty()) key += '.';
        key += p;
    }
    return key;
}

size_t MatchParen(const Tokens& t, size_t open) {
    int depth = 0;
    for (size_t i = open; i < t.size(); ++i) {
        if (t[i].IsOp("(")) ++depth;
        else if (t[i].IsOp(")") && --depth == 0) return i;
    }
    return std::string::npos;
}

namespace {

// Stored code has C++ stand-ins; its body's ';' must not read as a second statement.
void RejectStoredCode(const Tokens& t, size_t create, std::string_view source) {
    size_t w = create + 1;
    if (t[w].IsWord("OR") && t[w + 1].IsWord("REPLACE")) w += 2;
    static const char* code[] = {"TRIGGER", "PROCEDURE", "FUNCTION", "PACKAGE", "TYPE"};
    for (auto n : code)
        if (t[w].IsWord(n)) Untranslatable(source, t[w].pos, "DDL not supported: CREATE " + core::UpperCase(t[w].text));
}

// A single trailing ';' ends the statement.
void DropTrailingSemicolon(Tokens& t, std::string_view source) {
    for (size_t i = 0; i < t.size(); ++i)
        if (t[i].IsOp(";")) {
            for (size_t j = i + 1; j < t.size(); ++j)
                if (t[j].kind != Tok::End) Untranslatable(source, t[j].pos, "more than one statement in one text");
            t.erase(t.begin() + i);
            return;
        }
}

Translation OfKind(StatementKind kind) {
    Translation out;
    out.kind = kind;
    return out;
}

// ALTER SESSION SET NAME = 'value' ...
Translation SessionSettings(const Tokens& t, std::string_view source) {
    Translation out = OfKind(StatementKind::Session);
    for (size_t i = 3; t[i].kind == Tok::Word && t[i + 1].IsOp("=");) {
        if (t[i + 2].kind != Tok::String && t[i + 2].kind != Tok::Word && t[i + 2].kind != Tok::Number)
            Untranslatable(source, t[i + 2].pos, "ALTER SESSION value");
        out.settings.emplace_back(core::UpperCase(t[i].text), t[i + 2].text);
        i += 3;
    }
    return out;
}

// LOCK TABLE a, b IN ... MODE
Translation LockTable(Tokens& t, std::string_view source) {
    Translation out = OfKind(StatementKind::LockTable);
    size_t i = 2;
    for (;;) {
        out.tables.push_back(ObjectName(t, i, source));
        if (t[i].IsOp(",")) ++i;
        else break;
    }
    if (!t[i].IsWord("IN")) Untranslatable(source, t[i].pos, "LOCK TABLE without IN ... MODE");
    return out;
}

// What the engine carries out itself, with no SQLite text: transactions, session
// settings and locks.
std::optional<Translation> EngineStatement(Tokens& t, const Token& k, std::string_view source) {
    if (k.IsWord("COMMIT")) return OfKind(StatementKind::Commit);
    if (k.IsWord("ROLLBACK")) return OfKind(StatementKind::Rollback);
    if (k.IsWord("SET") && t[1].IsWord("ROLE")) return OfKind(StatementKind::NoOp);
    if (k.IsWord("ALTER") && t[1].IsWord("SESSION") && t[2].IsWord("SET")) return SessionSettings(t, source);
    if (k.IsWord("LOCK") && t[1].IsWord("TABLE")) return LockTable(t, source);
    return std::nullopt;
}

bool IsDdl(const Token& k) {
    return k.IsWord("CREATE") || k.IsWord("DROP") || k.IsWord("ALTER") || k.IsWord("TRUNCATE") || k.IsWord("COMMENT") ||
           k.IsWord("GRANT") || k.IsWord("REVOKE");
}

// DDL runs two of the passes and has its own rewrite; what the name pass adds to
// `c.out` (parameters, routines) goes with it.
Translation TranslateDdl(Tokens& t, Context& c) {
    RejectUnsupported(t, c);
    EmptyStringIsNull(t, c);
    Translation d = Ddl(t, c);
    d.params = c.out.params;
    for (auto& r : c.out.routines) d.routines.push_back(r);
    return d;
}

// Types are read from the final text, where joins are explicit and names folded:
// a folded "SCHEMA.TABLE" reads as one word.
void TypeColumns(const Tokens& t, Context& c) {
    Tokens typed = t;
    for (auto& k : typed)
        if (k.kind == Tok::Quoted) k.kind = Tok::Word;
    ColumnTypes(typed, c);
}

// A literal, NULL or a (qualified) column: nothing to call, nothing that can fail.
bool PlainOperand(const Tokens& t, size_t from, size_t to) {
    if (from < to && t[from].IsOp("-") && from + 2 == to && t[from + 1].Is(Tok::Number)) return true;
    if (from + 1 == to && (t[from].Is(Tok::Number) || t[from].Is(Tok::String) || t[from].IsWord("NULL"))) return true;
    for (size_t i = from; i < to; ++i) {
        const bool name = (i - from) % 2 == 0;
        if (name ? !IsName(t[i]) || t[i].IsWord("NEXTVAL") || t[i].IsWord("CURRVAL") : !t[i].IsOp(".")) return false;
    }
    return from < to && (to - from) % 2 == 1;
}

// NVL whose second argument is a literal or a column is SQLite's COALESCE, which the
// engine codes in line rather than calling a function for each row: the same value (the
// first argument unless it is NULL, else the second as it is). Oracle's NVL evaluates both
// arguments, so a second argument that calls anything (a sequence, a routine, a division)
// keeps the function.
void InlineNvl(Tokens& t) {
    for (size_t i = 0; i + 1 < t.size(); ++i) {
        if (!t[i].IsWord("NVL") || !t[i + 1].IsOp("(") || (i > 0 && t[i - 1].IsOp("."))) continue;
        const size_t close = MatchParen(t, i + 1);
        if (close == std::string::npos) continue;
        const Ranges args = Split(t, i + 2, close, ",");
        if (args.size() == 2 && PlainOperand(t, args[1].first, args[1].second)) t[i].text = "COALESCE";
    }
}

}  // namespace

Translation TranslateTokens(Tokens t, std::string_view source, const Catalog& catalog,
                            const TranslateOptions& options) {
    Translation out;
    Context c{source, catalog, options, out};
    PadEnd(t);
    CheckShape(t, source);
    size_t first = 0;
    while (first < t.size() && t[first].IsOp("(")) ++first;
    if (t[first].IsWord("BEGIN") || t[first].IsWord("DECLARE")) return OfKind(StatementKind::Block);
    CheckSqlShape(t, source);
    if (t[first].IsWord("CREATE")) RejectStoredCode(t, first, source);
    DropTrailingSemicolon(t, source);
    const Token& k = t[first];
    if (auto engine = EngineStatement(t, k, source)) {
        // The server runs LOCK TABLE itself (NOWAIT and the lock time-out are the engine's).
        if (options.target == Target::Postgres && engine->kind == StatementKind::LockTable) engine->text = Generate(t);
        return *engine;
    }
    if (options.target == Target::Postgres) return TranslatePostgres(t, c);
    if (IsDdl(k)) return TranslateDdl(t, c);
    if (k.IsWord("SELECT") || k.IsWord("WITH")) out.kind = StatementKind::Query;
    else if (k.IsWord("INSERT") || k.IsWord("UPDATE") || k.IsWord("DELETE")) out.kind = StatementKind::Dml;
    else if (k.IsWord("MERGE")) Untranslatable(source, k.pos, std::string(kNotSupported) + "MERGE");
    else Untranslatable(source, k.pos, "statement not supported: " + core::UpperCase(k.text));
    for (const NamedPass& p : Passes()) p.pass(t, c);
    if (out.kind == StatementKind::Query) {
        TypeColumns(t, c);
        PlaceGroups(t, c);
    }
    InlineNvl(t);
    out.text = Generate(t);
    return out;
}

Translation Translate(std::string_view oracle, const Catalog& catalog, const TranslateOptions& options) {
    return TranslateTokens(Tokenize(oracle), oracle, catalog, options);
}

Translation TranslateForPostgres(std::string_view oracle, const Catalog& catalog) {
    TranslateOptions options;
    options.target = Target::Postgres;
    return Translate(oracle, catalog, options);
}

FieldType DeclaredType(std::string_view declared, ColumnInfo* info) {
    std::string d = core::UpperCase(declared);
    FieldType t = FieldType::Unknown;
    auto open = d.find('(');
    int a = 0, b = 0;
    if (open != std::string::npos) {
        a = std::atoi(d.c_str() + open + 1);
        auto comma = d.find(',', open);
        if (comma != std::string::npos) b = std::atoi(d.c_str() + comma + 1);
    }
    if (d.rfind("DATE", 0) == 0 || d.rfind("TIMESTAMP", 0) == 0) t = FieldType::DateTime;
    else if (d.find("CLOB") != std::string::npos || d == "LONG") t = FieldType::Memo;
    else if (d.find("CHAR") != std::string::npos) {
        t = FieldType::String;
        if (info) info->size = a;
    } else if (d.find("BLOB") != std::string::npos || d.find("RAW") != std::string::npos) t = FieldType::Blob;
    else if (d.rfind("INT", 0) == 0) t = FieldType::Integer;
    else if (d.rfind("NUMBER", 0) == 0 || d.rfind("NUMERIC", 0) == 0 || d.rfind("DECIMAL", 0) == 0) {
        if (open != std::string::npos && d.find('*') == std::string::npos) {
            t = b == 0 ? FieldType::Integer : FieldType::Float;
            if (info) info->precision = a, info->scale = b;
        } else {
            t = FieldType::Float;
        }
    } else if (d.rfind("FLOAT", 0) == 0 || d.rfind("REAL", 0) == 0 || d.rfind("DOUBLE", 0) == 0) t = FieldType::Float;
    return t;
}

}  // namespace db::sql
