#pragma once
// A form's fields as data, checked when the layout is loaded: each field by name, the query
// column it prints, its row, column and width. A field whose column the query does not
// return, or that lies outside the form, is refused before anything prints, naming the
// layout and the field.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "layouts/kit/Blocos.h"

namespace db {
class DataSet;
}

namespace layouts {

// The columns an open query returns, upper case.
std::vector<std::string> Colunas(const db::DataSet& dados);
// The columns a statement of a query file returns, read on a run with the binds given
// (which may select no row).
std::vector<std::string> ColunasDe(const std::vector<std::string>& texto,
                                   const std::vector<std::pair<const char*, db::Value>>& binds);

// Refuses (core::Exception) the first field of `campos` whose column is not among
// `colunas` or that does not fit in the form's rows and columns.
void VerificaCampos(const std::string& layout, const TGeometria& forma, const std::vector<TCampo>& campos,
                    const std::vector<std::string>& colunas);

// Prints the table's fields in its order: those with a column from the row, the others as
// the unit's hook composes them (nothing where it answers none).
using TGancho = std::function<std::optional<std::string>(const TCampo& campo)>;
void ImprimeCampos(print::TRDprint& job, const std::vector<TCampo>& campos, const TLinha& linha,
                   const TGancho& gancho = {});

// The fields the kit prints from a header or carrier map, where the map places them.
std::vector<TCampo> CamposCabecalho(const TMapaCabecalho& m);
std::vector<TCampo> CamposTransporte(const TMapaTransporte& m);
// Both, and the form's own fields after them.
std::vector<TCampo> CamposNota(const TMapaCabecalho& cabecalho, const TMapaTransporte& transporte,
                               const std::vector<TCampo>& proprios = {});

// The columns of the kit's item query (Itens).
std::vector<std::string> ColunasItens();
// An outgoing-invoice layout's fields against the columns of its notes (`colunasNota`, the
// note query's) and of the kit's item query.
void CarregaLayout(const TLayoutNota& layout, const std::vector<std::string>& colunasNota);

}  // namespace layouts
