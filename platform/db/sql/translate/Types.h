#pragma once
// Result types: an expression that hides a date (TRUNC(d), MAX(d), d + 1, SYSDATE)
// still reports one, from the function table and the catalog's declared types; and
// the scopes they are read in (the tables and inline views visible at a token).
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/db/sql/translate/Statement.h"

namespace db::sql::translate {

using ColumnList = std::vector<std::pair<std::string, FieldType>>;

struct Scope {
    std::map<std::string, std::string> tables;  // qualifier -> catalog key
    std::map<std::string, ColumnList> views;    // qualifier -> an inline view's columns
    std::map<std::string, ColumnList> ctes;     // a WITH query's name -> its columns
};

inline bool IsDate(FieldType f) { return f == FieldType::Date || f == FieldType::DateTime; }

FieldType ExprType(const Tokens& t, size_t a, size_t e, const Scope& s, const Catalog& cat);
// The names and types of a query block's result columns, stars expanded through the
// catalog and inline views, the first typed branch of a set operation winning.
bool BlockColumns(const Tokens& t, size_t select, const Scope& outer, const Catalog& cat, ColumnList& out);
// Adds a block's FROM items to `scope`. `inside`: a position within the statement; a
// view that holds it is not looked into (its own columns are not visible inside it),
// which spares typing the whole statement.
void AddFromItems(const Tokens& t, const Block& b, Scope& scope, const Catalog& cat, size_t inside = std::string::npos);

// The queries the statement names in its WITH clauses, with their columns (named by
// the clause's column list when it has one), for the FROM items that read them.
void AddWithQueries(const Tokens& t, Scope& scope, const Catalog& cat);

// The tables visible at a position: every enclosing query block's FROM (inner
// names win) and the target of the DML statement.
Scope ScopeAt(const Tokens& t, size_t pos, const Catalog& cat);
// Whether a column of the statement's tables or inline views visible at `pos` has this name.
bool IsColumnInScope(const Tokens& t, size_t pos, const std::string& column, const Catalog& cat);

// The scopes a pass asks for, worked out once when it starts: a sweep finds the
// innermost query block of every token, and each block's scope is its enclosing
// blocks' FROM items and its own. A pass that asks at every operator then costs
// the length of the statement, not its square. Tokens are found again by their
// place in the source text, which the insertions of the pass do not move; a token
// the pass made itself, or one copied into two blocks, takes the long way.
class ScopeIndex {
public:
    ScopeIndex(const Tokens& t, const Catalog& cat);
    const Scope& At(const Tokens& t, size_t pos);

private:
    void FindBlocks(const Tokens& t, std::vector<size_t>& parent, std::vector<size_t>& select);
    void ScopeBlocks(const Tokens& t, const std::vector<size_t>& parent, const std::vector<size_t>& select);
    void IndexPositions(const Tokens& t);

    const Catalog& cat_;
    std::vector<Scope> scopes_;
    std::unordered_map<int, int> byPos_;
    std::vector<int> at_;  // the innermost block of each token when the pass started
    std::deque<Scope> slow_;
};

// The index of a pass that changes no token before its edits apply and asks for scopes
// only where it may rewrite: made at the first question, from the tokens as the pass
// began, so most statements (nothing such a pass rewrites) never pay for it.
class ScopesWhenAsked {
public:
    ScopesWhenAsked(const Tokens& t, const Catalog& cat) : t_(t), cat_(cat) {}
    const Scope& At(const Tokens& t, size_t pos) {
        if (!index_) index_.emplace(t_, cat_);
        return index_->At(t, pos);
    }

private:
    const Tokens& t_;
    const Catalog& cat_;
    std::optional<ScopeIndex> index_;
};

}  // namespace db::sql::translate
