/*
 * Rewrites the ordering of a grid's query after a title click and opens the query again. The
 * Ordena*Consulta, Browse and Pesquisa text functions work on text alone; the Clique* ones find
 * the query with QueryDaColuna and pass the matching edit to Reabre, while OrdenaGridPesquisa does
 * its own close and open because it has to put text and parameters back on failure. The marker
 * line written by MarcaOrdem is where the next click cuts, so writer and searcher must keep using
 * the same constants.
 */
#include "shell/forms/TitleSort.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Text.h"
#include "platform/db/Query.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Grids.h"

namespace forms {

namespace {

// Searches from the end, so a marker in an inner select is passed over when a later one exists; -1
// when no line holds it.
int UltimaLinhaCom(const core::StringList& sql, std::string_view marca) {
    for (int i = sql.Count() - 1; i >= 0; --i)
        if (sql[i].find(marca) != std::string::npos) return i;
    return -1;
}

bool TextoContem(const core::StringList& sql, std::string_view marca) {
    return sql.Text().find(marca) != std::string::npos;
}

// Deletes from the last order marker to the end; false when there was none.
bool CortaOrdem(core::StringList& sql) {
    const int i = UltimaLinhaCom(sql, kMarcaOrderBy);
    if (i < 0) return false;
    while (sql.Count() > i) sql.Delete(sql.Count() - 1);
    return true;
}

void MarcaOrdem(core::StringList& sql, const std::string& campo, std::string_view sufixo) {
    sql.Add(kMarcaOrderBy);
    sql.Add("ORDER BY " + campo + std::string(sufixo));
}

std::string SemQuebraFinal(const std::string& s) {
    if (s.size() >= 2 && s.compare(s.size() - 2, 2, "\r\n") == 0) return s.substr(0, s.size() - 2);
    if (!s.empty() && s.back() == '\n') return s.substr(0, s.size() - 1);
    return s;
}

// Editing the text closes the query; opening it again resets the grid to the first row.
void Reabre(db::Query& q, const std::function<void(core::StringList&)>& edita) {
    // The edit works on a copy: if it throws, the query is still open with its old text.
    core::StringList novo;
    novo.Assign(q.SQL());
    edita(novo);
    q.Close();
    q.SQL().Assign(novo);
    q.Open();
}

}  // namespace

std::string CampoEntreAspas(std::string_view campo) {
    return "\"" + core::StringReplace(campo, "\"", "\"\"", core::rfReplaceAll) + "\"";
}

void OrdenaTextoConsulta(core::StringList& sql, std::string_view campo) {
    if (!CortaOrdem(sql)) sql.Add(kMarcaWhere);
    MarcaOrdem(sql, CampoEntreAspas(campo), {});
}

void OrdenaTextoBrowse5(core::StringList& sql, std::string_view campo, std::string_view sufixo) {
    // Read before the cut, which would also remove a WHERE marker standing after the order marker.
    const bool temWhere = TextoContem(sql, kMarcaWhere);
    CortaOrdem(sql);
    if (!temWhere) sql.Add(kMarcaWhere);
    MarcaOrdem(sql, CampoEntreAspas(campo), sufixo);
}

void OrdenaTextoBrowse2(core::StringList& sql, std::string_view campo, bool alterna) {
    const std::string texto = sql.Text();
    const std::string quoted = CampoEntreAspas(campo);
    std::string sufixo;
    // With alterna, a first click on NOME writes ASC; the next finds that exact text, suffix
    // included, and writes DESC; the third finds no ASC and starts again.
    if (alterna) sufixo = texto.find("ORDER BY " + quoted + kSufixoAsc) != std::string::npos ? kSufixoDesc : kSufixoAsc;
    const size_t p = texto.find(kMarcaOrderBy);
    // A wrapped text gets its marker from MarcaOrdem, so the next click cuts here instead of
    // wrapping a second time.
    if (p != std::string::npos) sql.SetText(texto.substr(0, p));
    else sql.SetText("SELECT * FROM (" + texto + ") X");
    MarcaOrdem(sql, quoted, sufixo);
}

std::string OrdenaTextoPesquisa(const std::string& texto, std::string_view campo) {
    const std::string quoted = CampoEntreAspas(campo);
    // Positions are found in the lower-cased copy but used to cut the original, so both must have
    // the same byte layout.
    const std::string lower = core::LowerCase(texto);
    const std::string semQuebra = SemQuebraFinal(texto);
    const size_t w = lower.find("where");
    const size_t o = lower.find("order by");
    const size_t np = std::string::npos;

    std::string cabeca = w != np ? texto.substr(0, w) : o != np ? texto.substr(0, o) : texto;
    std::string condicao, ordem;
    auto trecho = [&](size_t from, size_t to) {
        if (from >= semQuebra.size() || to <= from) return std::string();
        return semQuebra.substr(from, std::min(to, semQuebra.size()) - from);
    };
    // Skips "where" and one separator (5 + 1); the next line skips "order by" and one (8 + 1). An
    // "order by" standing before the "where" does not end the condition.
    if (w != np) condicao = trecho(w + 6, o != np && o > w ? o : semQuebra.size());
    if (o != np) ordem = trecho(o + 9, semQuebra.size());

    // Sorting by A when the text already says order by "A" with the ASC suffix gives DESC, and the
    // next click gives ASC again. The match is case-sensitive, so it recognises the order written
    // by this function.
    const bool desc = texto.find(" order by " + quoted + kSufixoAsc) != np;
    std::string novo = cabeca;
    if (!condicao.empty()) novo += " where " + core::Trim(condicao);
    if (ordem != quoted) novo += " order by " + quoted + (desc ? kSufixoDesc : kSufixoAsc);
    return novo;
}

db::Query* QueryDaColuna(ui::GridColumn* column) {
    if (!column) return nullptr;
    // A field whose dataset is not a Query falls through to the grid's dataset, which may give
    // null as well.
    if (db::Field* f = column->Field())
        if (auto* q = dynamic_cast<db::Query*>(f->DataSet())) return q;
    return dynamic_cast<db::Query*>(column->Grid().DataSet());
}

void CliqueTituloConsulta(ui::GridColumn* column) {
    ui::WaitCursor wait;
    db::Query* q = QueryDaColuna(column);
    if (!q) return;
    Reabre(*q, [&](core::StringList& sql) { OrdenaTextoConsulta(sql, column->FieldName()); });
}

void CliqueTituloBrowse5(ui::GridColumn* column, std::string_view sufixo) {
    ui::WaitCursor wait;
    db::Query* q = QueryDaColuna(column);
    if (!q) return;
    Reabre(*q, [&](core::StringList& sql) { OrdenaTextoBrowse5(sql, column->FieldName(), sufixo); });
}

std::string CliqueTituloBrowse2(ui::GridColumn* column, bool alterna) {
    ui::WaitCursor wait;
    db::Query* q = QueryDaColuna(column);
    if (!q) return {};
    Reabre(*q, [&](core::StringList& sql) { OrdenaTextoBrowse2(sql, column->FieldName(), alterna); });
    return CampoEntreAspas(column->FieldName());
}

void OrdenaGridPesquisa(ui::DBGrid* grid, ui::GridColumn* column) {
    ui::WaitCursor wait;
    auto* q = grid ? dynamic_cast<db::Query*>(grid->DataSet()) : nullptr;
    if (!q || !column) return;
    const std::string antigo = q->SQL().Text();
    // Same-named parameters keep their values across a new text; kept here as well
    // so the old text can take them back after a failure.
    struct Valor {
        std::string name;
        db::FieldType type;
        db::Value value;
    };
    std::vector<Valor> params;
    for (int i = 0; i < q->ParamCount(); ++i) {
        db::Param* p = q->Params().Items(i);
        params.push_back({p->Name(), p->DataType(), p->Value()});
    }
    // Looks each parameter up again by name and skips those the current text does not have.
    auto devolve = [&] {
        for (auto& v : params)
            if (db::Param* p = q->Params().FindParam(v.name)) {
                p->SetDataType(v.type);
                p->SetValue(v.value);
            }
    };
    q->Close();
    q->SQL().SetText(OrdenaTextoPesquisa(antigo, column->FieldName()));
    devolve();
    try {
        q->Open();
    } catch (const core::EAbort&) {
        throw;
    } catch (const std::exception&) {
        ui::MessageDlg("Erro no filtro!", ui::mtError, {ui::mbOK});
        q->Close();
        q->SQL().SetText(antigo);
        // Comes after the text is back, since the values go to the parameters found at this
        // moment, and before Open, which needs them.
        devolve();
        q->Open();
        core::Abort();
    }
}

}  // namespace forms
