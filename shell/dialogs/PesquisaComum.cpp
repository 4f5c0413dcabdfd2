/*
 * Builds and reruns the SQL behind the search dialogs. MontaTextoPesquisa wraps the caller's SQL
 * and adds two marker lines; AplicaPesquisa then has TrocaCondicao put a condition between them,
 * binds the typed text and reopens the query. Field and operator become part of the SQL text,
 * while the typed value travels only as a parameter. RefazColunas afterwards brings a grid's
 * columns into line with the open query.
 */
#include "shell/dialogs/PesquisaComum.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Text.h"
#include "platform/db/Query.h"
#include "platform/ui/Grids.h"
#include "shell/forms/TitleSort.h"

namespace dialogs {

namespace {

// Searches from the end, so a marker text inside the caller's own SQL does not hide the one added
// after it; -1 means not found.
int UltimaLinhaCom(const core::StringList& sql, std::string_view marca) {
    for (int i = sql.Count() - 1; i >= 0; --i)
        if (sql[i].find(marca) != std::string::npos) return i;
    return -1;
}

bool EhLike(const std::string& operador) {
    return operador == "Contendo" || operador == "Iniciado" || operador == "Finalizado";
}

bool EhComparacao(const std::string& operador) {
    static const char* const ops[] = {"=", "<", "<=", ">", ">=", "<>"};
    for (const char* o : ops)
        if (operador == o) return true;
    return false;
}

}  // namespace

const std::vector<std::string>& OperadoresPesquisa2() {
    static const std::vector<std::string> v{"Contendo", "Iniciado", "Finalizado", "=", "<", "<=", ">", ">=", "<>"};
    return v;
}

// Position matters to callers that choose by index: entry 1 is "Iniciado" here and "Contendo" in
// the other list.
const std::vector<std::string>& OperadoresPesquisa5() {
    static const std::vector<std::string> v{"Iniciado", "Finalizado", "Contendo", "=", "<", "<=", ">", ">=", "<>"};
    return v;
}

std::string ExpressaoColuna(RegraCaixa regra, const std::string& campo) {
    const std::string nome = forms::CampoEntreAspas(campo);
    switch (regra) {
        case RegraCaixa::Maiusculas: return "Upper(" + nome + ")";
        case RegraCaixa::Minusculas: return "Lower(" + nome + ")";
        case RegraCaixa::Identico: break;
    }
    return nome;
}

std::string ValorNaCaixa(RegraCaixa regra, const std::string& texto) {
    switch (regra) {
        case RegraCaixa::Maiusculas: return core::UpperCase(texto);
        case RegraCaixa::Minusculas: return core::LowerCase(texto);
        case RegraCaixa::Identico: break;
    }
    return texto;
}

std::string Predicado(const std::string& operador, const std::string& /*valor*/) {
    const std::string marca = std::string(":") + kParametroPesquisa;
    if (EhLike(operador)) return "LIKE " + marca;
    if (EhComparacao(operador)) return operador + " " + marca;
    // The operator is pasted into the SQL, so one outside the known names stops here instead of
    // reaching the database.
    throw core::Exception("Operador de pesquisa desconhecido: " + operador);
}

// Typing " ana " gives "%ana%" for Contendo, "ana%" for Iniciado, "%ana" for Finalizado and plain
// "ana" for the comparisons.
std::string ValorPredicado(const std::string& operador, const std::string& valor) {
    const std::string v = core::Trim(valor);
    if (operador == "Contendo") return "%" + v + "%";
    if (operador == "Iniciado") return v + "%";
    if (operador == "Finalizado") return "%" + v;
    return v;
}

// As a subquery, the caller's SQL keeps its own WHERE or grouping, and the search condition can
// name its result columns.
void MontaTextoPesquisa(core::StringList& sql, const std::string& sqlChamador, const std::string& abre,
                        const std::string& fecha) {
    sql.Clear();
    sql.Add(abre);
    sql.Add(sqlChamador);
    sql.Add(fecha);
    sql.Add(forms::kMarcaWhere);
    sql.Add(forms::kMarcaOrderBy);
}

void TrocaCondicao(core::StringList& sql, const std::string& condicao) {
    int w = UltimaLinhaCom(sql, forms::kMarcaWhere);
    int o = UltimaLinhaCom(sql, forms::kMarcaOrderBy);
    // A missing WHERE marker counts as standing at the ORDER BY marker, so nothing is deleted and
    // the condition goes in before it. With neither marker, the condition goes at the end.
    if (w < 0) w = o < 0 ? sql.Count() : o;
    if (o < 0) o = sql.Count();
    const int de = std::min(w, o), ate = std::max(w, o);
    for (int i = ate - 1; i >= de; --i) sql.Delete(i);
    sql.Insert(de, forms::kMarcaWhere);
    sql.Insert(de + 1, condicao);
}

void AplicaPesquisa(db::Query& query, const std::string& campo, const std::string& operador, RegraCaixa regra,
                    const std::string& texto) {
    core::StringList novo;
    novo.Assign(query.SQL());
    // The condition is built on a copy while the query is still open, so an operator refused by
    // Predicado leaves the current results on screen.
    TrocaCondicao(novo, "WHERE " + ExpressaoColuna(regra, campo) + " " + Predicado(operador, texto));
    query.Close();
    query.SQL().Assign(novo);
    // The new SQL is in place before its parameter is looked up. The value follows the same case
    // rule as the column: "Silva" under Maiusculas is compared as "SILVA" with Upper of the field.
    query.ParamByName(kParametroPesquisa)->SetAsString(ValorPredicado(operador, ValorNaCaixa(regra, texto)));
    query.Open();
}

void RefazColunas(ui::DBGrid& grid) {
    db::DataSet* ds = grid.DataSet();
    if (!ds || !ds->Active()) return;
    bool iguais = grid.ColumnCount() == ds->FieldCount();
    for (int i = 0; iguais && i < grid.ColumnCount(); ++i)
        iguais = core::SameText(grid.Columns(i)->FieldName(), ds->Fields(i)->FieldName());
    // Columns that already match the fields, in order and ignoring case, are kept along with their
    // settings; otherwise the grid is emptied and rebuilt.
    if (iguais) return;
    while (grid.ColumnCount() > 0) ui::Free(grid.Columns(grid.ColumnCount() - 1));
    grid.BuildDefaultColumns();
}

}  // namespace dialogs
