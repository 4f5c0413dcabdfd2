#pragma once
// The translator's stages over one statement's tokens: the shape check before any
// pass, the rewrite passes in their order (`Passes()`, one file each), the result
// column types read from the final tokens, and DDL, which has its own rewrite.
#include <span>
#include <string>

#include "platform/db/sql/translate/Common.h"

namespace db::sql::translate {

using Pass = void (*)(Tokens&, Context&);
struct NamedPass {
    const char* name;
    Pass pass;
};

// Every pass in the order they run.
std::span<const NamedPass> Passes();
// The passes of a target's text (SQLite's are `Passes()`).
std::span<const NamedPass> Passes(Target target);
// A query, DML or DDL statement for PostgreSQL (tokens padded, checked, engine
// statements and blocks already taken apart).
Translation TranslatePostgres(Tokens& t, Context& c);

void RejectUnsupported(Tokens& t, Context& c);
void EmptyStringIsNull(Tokens& t, Context& c);
void BlankPaddedLiterals(Tokens& t, Context& c);
void NameResultColumns(Tokens& t, Context& c);
void ListAgg(Tokens& t, Context& c);
void PgListAgg(Tokens& t, Context& c);
void OuterJoins(Tokens& t, Context& c);
void Rownum(Tokens& t, Context& c);
void TableFunctions(Tokens& t, Context& c);
void Names(Tokens& t, Context& c);
void DmlShapes(Tokens& t, Context& c);
void TableAliases(Tokens& t, Context& c);
void TrimForms(Tokens& t, Context& c);
// The PostgreSQL target's share of it: a literal set of TRIM(... FROM s) is one character (ORA-30001).
void TrimSets(Tokens& t, Context& c);
void QueryRules(Tokens& t, Context& c);
void RowSources(Tokens& t, Context& c);
void ImplicitConversions(Tokens& t, Context& c);
void Concatenation(Tokens& t, Context& c);
void ArithmeticOperands(Tokens& t, Context& c);
void DateDifferences(Tokens& t, Context& c);
void Division(Tokens& t, Context& c);
void DecimalComparisons(Tokens& t, Context& c);
void NumberColumns(Tokens& t, Context& c);
void DecodeBranches(Tokens& t, Context& c);
void ScalarSubqueries(Tokens& t, Context& c);
void NullsOrder(Tokens& t, Context& c);

// Named notation, "f(p_a => 1)", put in declaration order (names pass, TABLE()).
void NamedArguments(Tokens& t, size_t open, const std::string& name, Context& c);

// The padding and shape every pass relies on, before any of them runs.
void PadEnd(Tokens& t);
void CheckShape(const Tokens& t, std::string_view source);
// What only a SQL statement (not a block) may not hold: "..", "(+)" in an IN, an empty IN list.
void CheckSqlShape(const Tokens& t, std::string_view source);

// The result column types of a query, from its final tokens (folded names read as words).
void ColumnTypes(const Tokens& t, Context& c);
// A join grouped by one table's columns, that table reached by its row key: summed by
// the key first (after the types are read, which it leaves as they were).
void PlaceGroups(Tokens& t, Context& c);

// The name of a DDL object at i ("S.T" for S.T); i moves past it. ORA-00903 when none.
std::string ObjectName(Tokens& t, size_t& i, std::string_view source);
// CREATE / DROP / ALTER / TRUNCATE / COMMENT / GRANT / REVOKE.
Translation Ddl(Tokens& t, Context& c);
// CREATE SEQUENCE's options at i (its name) refused as Oracle refuses them (ORA-04002,
// 04004, 04006, 04008, 04015), for a target that hands the statement to its server.
void CheckSequence(Tokens& t, size_t i, Context& c);
// The columns CREATE TABLE ... AS query `q` makes, each name (`names` when the statement
// lists them, else the item's alias or column name) with its declared type (a table
// column's own, else its value's); ORA-00998 for an expression without an alias,
// ORA-01730 for a list of another width.
std::vector<std::pair<std::string, std::string>> QueryTableColumns(const Tokens& q, const std::vector<std::string>& names,
                                                                   Context& c);

}  // namespace db::sql::translate
