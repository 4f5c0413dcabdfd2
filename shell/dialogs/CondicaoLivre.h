#pragma once
// The check a condition typed by the user passes before it goes into a query: one
// boolean condition over the query's own columns. Statement separators, comments,
// binds, sub-queries and calls of anything but the plain SQL functions are refused,
// so a typed text can narrow the rows but never change what the statement does.
#include <string>
#include <vector>

namespace dialogs {

// Empty when the condition is acceptable, else the reason (Portuguese, for the user).
// `colunas` are the query's field names; `alias` is the name the wrapped query has.
std::string ValidaCondicaoLivre(const std::string& condicao, const std::vector<std::string>& colunas,
                                const std::string& alias = "X");

}  // namespace dialogs
