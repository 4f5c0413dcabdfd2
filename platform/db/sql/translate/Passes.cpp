#include "platform/db/sql/translate/Passes.h"

namespace db::sql::translate {

// The order matters: structure first (joins, ROWNUM) while names are as written,
// then names, then operators whose operands are now plain terms.
constexpr NamedPass kPasses[] = {
    {"reject-unsupported", RejectUnsupported},      // constructs with no stand-in fail loudly
    {"empty-string-is-null", EmptyStringIsNull},    // '' is NULL in Oracle
    {"blank-padded-literals", BlankPaddedLiterals},  // 'a ' = 'a': literals compare blank-padded
    {"result-column-names", NameResultColumns},     // unaliased expressions are named by their text
    {"listagg", ListAgg},                           // LISTAGG → ORA_LISTAGG, its ORDER BY keys as arguments
    {"outer-joins", OuterJoins},                    // (+) → LEFT JOIN
    {"rownum", Rownum},                             // ROWNUM filters → LIMIT, values → row numbers
    {"table-functions", TableFunctions},            // TABLE(f(x)) → table-valued function
    {"names", Names},                               // schemas, routines, sequences, pseudo-columns, binds
    {"dml-shapes", DmlShapes},                      // DELETE without FROM, UPDATE alias, qualified SET
    {"table-aliases", TableAliases},                // "S.T" answers to T.COL and S.T.COL
    {"trim-forms", TrimForms},                      // TRIM(LEADING c FROM s) → LTRIM(s, c)
    {"query-rules", QueryRules},                    // what Oracle refuses: loose columns, mixed types
    {"row-sources", RowSources},                    // every written row: one value per column
    {"implicit-conversions", ImplicitConversions},  // text meets DATE/NUMBER: converted by NLS
    {"concatenation", Concatenation},               // || skips NULLs
    {"arithmetic-operands", ArithmeticOperands},    // text in + - * / converts by NLS
    {"date-differences", DateDifferences},          // date - date: days in whole seconds
    {"division", Division},                         // decimal division, ORA-01476
    {"decimal-comparisons", DecimalComparisons},    // computed amounts compare as decimals
    {"number-columns", NumberColumns},              // NUMBER(p,s) stores its scale
    {"decode-branches", DecodeBranches},            // DECODE, NVL2 → CASE: only the chosen argument runs
    {"scalar-subqueries", ScalarSubqueries},        // a subquery's value: one row at most (ORA-01427)
    {"nulls-order", NullsOrder},                    // NULLs sort as the largest value
};

std::span<const NamedPass> Passes() { return kPasses; }

}  // namespace db::sql::translate
