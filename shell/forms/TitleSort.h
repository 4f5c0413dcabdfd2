#pragma once
// Sorting a query grid by a click on a column title: the query text is edited at
// its marker lines ("/* Clausula WHERE */", "/* Clausula ORDER BY */") and opened
// again, so the server does the ordering. The text edits are pure functions; the
// Clique* routines add the hourglass and the re-open.
#include <string>
#include <string_view>

#include "platform/core/StringList.h"

namespace db {
class Query;
class DataSet;
}  // namespace db
namespace ui {
class DBGrid;
class GridColumn;
}  // namespace ui

namespace forms {

inline constexpr const char* kMarcaWhere = "/* Clausula WHERE */";
inline constexpr const char* kMarcaOrderBy = "/* Clausula ORDER BY */";
inline constexpr const char* kSufixoAsc = " ASC /* ORDER ASC */";
inline constexpr const char* kSufixoDesc = " DESC /* ORDER DESC */";

// The field name in double quotes, a quote inside doubled.
std::string CampoEntreAspas(std::string_view campo);

// Consultation windows and record editors: cut from the last order marker; a text
// without it gets the WHERE marker first.
void OrdenaTextoConsulta(core::StringList& sql, std::string_view campo);
// Second-generation browse: cut as above; the WHERE marker only when the text has none.
// `sufixo` follows the field (empty, or " ASC"/" DESC" of the table view).
void OrdenaTextoBrowse5(core::StringList& sql, std::string_view campo, std::string_view sufixo = {});
// First-generation browse: keep the text before the first order marker, or wrap a
// text without it as a sub-select. `alterna` toggles ASC/DESC on the same column.
void OrdenaTextoBrowse2(core::StringList& sql, std::string_view campo, bool alterna);
// The marker-less sort of a caller-prepared search query (one text in, one out).
std::string OrdenaTextoPesquisa(const std::string& texto, std::string_view campo);

// The query a column's grid shows (its field's dataset, else the grid's), or null.
db::Query* QueryDaColuna(ui::GridColumn* column);

// The re-opening forms of the above (hourglass while running).
void CliqueTituloConsulta(ui::GridColumn* column);
void CliqueTituloBrowse5(ui::GridColumn* column, std::string_view sufixo = {});
// Returns the quoted field name it ordered by (empty when nothing happened).
std::string CliqueTituloBrowse2(ui::GridColumn* column, bool alterna);
// "Erro no filtro!" and back to the old text when the sorted query does not open.
void OrdenaGridPesquisa(ui::DBGrid* grid, ui::GridColumn* column);

}  // namespace forms
