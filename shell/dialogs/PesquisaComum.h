#pragma once
// What the search dialogs share: the wrapping of the caller's SQL between the
// marker lines, the case rules, the operator lists and the predicate whose value
// always travels as a bound parameter.
#include <string>
#include <vector>

#include "platform/core/StringList.h"

namespace db {
class Query;
}
namespace ui {
class DBGrid;
class Form;
class Component;
}  // namespace ui

// Word search shows the search panel; single shows only the grid.
enum pgStyle { pgSingle, pgWordSearch };

namespace dialogs {

// The bound parameter that carries the typed value.
inline constexpr const char* kParametroPesquisa = "PESQUISA_VALOR";

// TF_PesquisaGlobal2 and TF_PesquisaGlobal5 list their operators in different orders.
const std::vector<std::string>& OperadoresPesquisa2();
const std::vector<std::string>& OperadoresPesquisa5();

enum class RegraCaixa { Maiusculas, Minusculas, Identico };

// Upper("CAMPO"), Lower("CAMPO") or "CAMPO".
std::string ExpressaoColuna(RegraCaixa regra, const std::string& campo);
// The typed text as the rule compares it (not trimmed here).
std::string ValorNaCaixa(RegraCaixa regra, const std::string& texto);

// The comparison after the column expression ("LIKE :PESQUISA_VALOR"); an operator
// outside the lists is refused.
std::string Predicado(const std::string& operador, const std::string& valor);
// The value bound to the predicate: trimmed, with the LIKE pattern around it.
std::string ValorPredicado(const std::string& operador, const std::string& valor);

// Replaces the query's lines with the wrapped caller SQL and both markers.
void MontaTextoPesquisa(core::StringList& sql, const std::string& sqlChamador,
                        const std::string& abre = "SELECT * FROM (", const std::string& fecha = ")");
// Drops the earlier condition (from the WHERE marker up to the ORDER BY marker) and
// puts the marker back followed by `condicao`.
void TrocaCondicao(core::StringList& sql, const std::string& condicao);

// The condition line for the chosen field, operator, case rule and text; binds the value.
void AplicaPesquisa(db::Query& query, const std::string& campo, const std::string& operador, RegraCaixa regra,
                    const std::string& texto);

// The grid shows every field of the query as it is now (the caller's SQL changes).
void RefazColunas(ui::DBGrid& grid);

}  // namespace dialogs
