#pragma once
// What the stand-ins share: a routine in one expression, the first column of a query,
// and a value read as a number or as text the way the callers' columns hold them.
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Format.h"
#include "platform/db/Routines.h"

namespace database::builders {

inline db::Routine Function(std::string name, db::FieldType result, std::vector<db::RoutineParam> params,
                            std::function<void(db::RoutineCall&)> body) {
    db::Routine r;
    r.name = std::move(name);
    r.kind = db::RoutineKind::Function;
    r.result = result;
    r.params = std::move(params);
    r.body = std::move(body);
    return r;
}

inline db::Routine Procedure(std::string name, std::vector<db::RoutineParam> params,
                             std::function<void(db::RoutineCall&)> body) {
    db::Routine r;
    r.name = std::move(name);
    r.kind = db::RoutineKind::Procedure;
    r.params = std::move(params);
    r.body = std::move(body);
    return r;
}

// A routine's query with its arguments bound by the parameters' names, from the statement
// the call's registration keeps when it keeps one.
inline db::ExecResult RunQuery(db::RoutineCall& c, const std::string& sql, const std::vector<db::RoutineParam>& params) {
    db::Binds binds;
    binds.reserve(params.size());
    for (size_t i = 0; i < params.size(); ++i)
        binds.push_back({params[i].name, params[i].type, db::ParamDir::In, c.Arg(i)});
    return c.kept ? c.engine.ExecuteKept(sql, binds, *c.kept) : c.engine.Execute(sql, binds);
}

// A function that is one Oracle query (see db::Routine::query): the parameters bind
// by their names, and the value takes the result's kind of number.
inline db::Routine QueryFunction(std::string name, db::FieldType result, std::vector<db::RoutineParam> params,
                                 std::string query) {
    db::Routine r;
    r.name = std::move(name);
    r.kind = db::RoutineKind::Function;
    r.result = result;
    r.params = std::move(params);
    r.query = std::move(query);
    r.body = [sql = r.query, params = r.params, result](db::RoutineCall& c) {
        db::ExecResult rows = RunQuery(c, sql, params);
        if (!rows.rows || !rows.rows->Next()) return;
        db::Value v = rows.rows->Get(0);
        if (result == db::FieldType::Float && v.IsInteger()) v = db::Value(static_cast<double>(v.Integer()));
        c.result = std::move(v);
    };
    return r;
}

// A table function that is one Oracle query: its rows are the query's, the arguments bind
// by the parameters' names, and a PostgreSQL database holds it as a set-returning function
// made from the same text.
inline db::Routine QueryTableFunction(std::string name, std::vector<db::RoutineParam> params,
                                      std::vector<db::ColumnInfo> columns, std::string query) {
    db::Routine r;
    r.name = std::move(name);
    r.kind = db::RoutineKind::TableFunction;
    r.params = std::move(params);
    r.columns = std::move(columns);
    r.query = std::move(query);
    r.body = [sql = r.query, params = r.params, n = r.columns.size()](db::RoutineCall& c) {
        db::ExecResult rows = RunQuery(c, sql, params);
        if (!rows.rows) return;
        while (rows.rows->Next()) {
            std::vector<db::Value> row;
            for (size_t i = 0; i < n; ++i) row.push_back(rows.rows->Get(static_cast<int>(i)));
            c.rows.push_back(std::move(row));
        }
    };
    return r;
}

// A key bound by name, as a whole number. A key given as text goes as the number it
// writes: the statement's own reading of a number's text passes through a double.
inline db::Binds Chave(const char* nome, const db::Value& v) {
    std::int64_t inteiro = 0;
    if (v.IsText() && core::TryStrToInt64(v.Text(), inteiro))
        return {{nome, db::FieldType::Integer, db::ParamDir::In, db::Value(inteiro)}};
    return {{nome, db::FieldType::Integer, db::ParamDir::In, v}};
}

// A statement whose rows, if any, nobody reads.
inline void Exec(db::RoutineCall& c, const std::string& sql, db::Binds binds) { c.engine.Execute(sql, binds); }

// The first column of the first row, or null.
inline db::Value Scalar(db::RoutineCall& c, const char* sql, db::Binds binds) {
    db::ExecResult r = c.engine.Execute(sql, binds);
    if (!r.rows || !r.rows->Next()) return {};
    return r.rows->Get(0);
}

// Text that does not read as a number, and null, are 0.
inline double Number(const db::Value& v) {
    if (v.IsInteger()) return static_cast<double>(v.Integer());
    if (v.IsFloat()) return v.Float();
    if (v.IsText()) {
        try {
            return std::stod(v.Text());
        } catch (...) {}
    }
    return 0;
}

// A key or code read whole (every digit past 2^53 kept); a fraction rounds, and text
// that does not read as a number, and null, are 0.
inline std::int64_t Inteiro(const db::Value& v) {
    if (v.IsInteger()) return v.Integer();
    if (v.IsFloat()) return std::isfinite(v.Float()) ? static_cast<std::int64_t>(std::llround(v.Float())) : 0;
    if (v.IsText()) {
        std::int64_t inteiro = 0;
        if (core::TryStrToInt64(v.Text(), inteiro)) return inteiro;
        const double d = Number(v);
        return std::isfinite(d) && std::fabs(d) < 9.2e18 ? static_cast<std::int64_t>(std::llround(d)) : 0;
    }
    return 0;
}

// Whole numbers without a decimal part; null is empty.
inline std::string Text(const db::Value& v) {
    if (v.IsText()) return v.Text();
    if (v.IsInteger()) return std::to_string(v.Integer());
    if (v.IsFloat()) {
        double d = v.Float();
        if (d == std::floor(d) && std::fabs(d) < 1e15) return std::to_string(static_cast<long long>(d));
        return std::to_string(d);
    }
    return "";
}

// The columns of a table, in its order, read from an empty select.
inline std::vector<std::string> Colunas(db::RoutineCall& c, const std::string& tabela) {
    db::Binds nada;
    db::ExecResult r = c.engine.Execute("SELECT * FROM " + tabela + " WHERE 1 = 0", nada);
    std::vector<std::string> nomes;
    if (r.rows)
        for (const db::ColumnInfo& col : r.rows->Columns()) nomes.push_back(col.name);
    return nomes;
}

// INSERT INTO tabela (all columns) SELECT the same columns, some replaced by expressions.
inline std::string CopiaLinha(const std::vector<std::string>& colunas, const std::string& tabela,
                              const std::vector<std::pair<std::string, std::string>>& troca, const std::string& onde) {
    std::string lista, valores;
    for (const std::string& col : colunas) {
        std::string v = col;
        for (const auto& [nome, expr] : troca)
            if (nome == col) v = expr;
        lista += (lista.empty() ? "" : ", ") + col;
        valores += (valores.empty() ? "" : ", ") + v;
    }
    return "INSERT INTO " + tabela + " (" + lista + ") SELECT " + valores + " FROM " + tabela + " WHERE " + onde;
}

}  // namespace database::builders
