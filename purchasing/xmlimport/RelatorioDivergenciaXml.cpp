/*
 * Lays out a report of import divergences over a single query and lets the caller fill it. The
 * constructor binds the bands to that query while it is still closed; Abre then sets the company
 * and the day and opens it, and ppRDivergenciaBeforePrint writes the user into the footer. A
 * caller runs them in that order before showing the report.
 */
#include "purchasing/xmlimport/RelatorioDivergenciaXml.h"

#include "platform/db/Query.h"
#include "purchasing/prints/ElementosRelatorio.h"
#include "purchasing/xmlimport/RelatorioDivergenciaXml.sql.h"
#include "shell/GlobalSessao.h"

namespace {

using print::report::Band;

// Its height of 5 equals the detail band's, so a text of one line fills the row exactly.
print::report::Memo& Quebra(Band& b, db::DataSet* ds, const char* campo, double x, double y, double w) {
    print::report::Memo& m = b.Add<print::report::Memo>();
    m.SetDataSet(ds);
    m.SetDataField(campo);
    m.SetBounds(x, y, w, 5);
    m.Font().size = 8;
    return m;
}

}  // namespace

TRelatorioDivergenciaXml::TRelatorioDivergenciaXml() : TF_Relatorio_Default(kTituloDivergencia, true) {
    divergencia_ = NovaQuery(RelatorioDivergenciaXml_sql::Q_Divergencia);
    // The public pointer only borrows the query; divergencia_ owns it.
    Q_Divergencia = divergencia_.get();
    Relatorio().SetDataSet(Q_Divergencia);

    // Each page names the company and the day above the columns.
    Band& colunas = Relatorio().ColumnHeader();
    colunas.SetHeight(12);
    compras_impressao::Texto(colunas, "Empresa:", 0, 1, 18, true);
    compras_impressao::Campo(colunas, Q_Divergencia, "EMPRESA", 19, 1, 150);
    compras_impressao::Texto(colunas, "Data Importação:", 200, 1, 30, true);
    compras_impressao::Campo(colunas, Q_Divergencia, "DATA_IMPORTACAO", 231, 1, 30, "dd/mm/yyyy");
    struct Coluna {
        const char* titulo;
        double x, w;
    };
    // Titles and detail fields share positions by hand: "Divergência" starts at 174 and is 52
    // wide, so it ends at 226, before "Observação" at 228. Moving a column here means moving its
    // field below too.
    for (const Coluna& c : {Coluna{"Nota", 0, 16}, {"Série", 18, 8}, {"CNPJ Emitente", 28, 28}, {"Emitente", 58, 52},
                            {"Chave de Acesso", 112, 60}, {"Divergência", 174, 52}, {"Observação", 228, 49}})
        compras_impressao::Texto(colunas, c.titulo, c.x, 6.5, c.w, true);

    Band& d = Relatorio().Detail();
    d.SetHeight(5);
    compras_impressao::Campo(d, Q_Divergencia, "NUMERO_NOTA", 0, 0, 16, "", print::report::Align::Right);
    compras_impressao::Campo(d, Q_Divergencia, "SERIE", 18, 0, 8);
    compras_impressao::Campo(d, Q_Divergencia, "CNPJ_EMITENTE", 28, 0, 28);
    compras_impressao::Campo(d, Q_Divergencia, "RAZAO_SOCIAL_EMITENTE", 58, 0, 52);
    compras_impressao::Campo(d, Q_Divergencia, "CHAVE_ACESSO", 112, 0, 60, "", print::report::Align::Left, 7);
    // The tax authority's text and what was found, each wrapped in its column.
    Quebra(d, Q_Divergencia, "DIVERGENCIA", 174, 0, 52);
    Quebra(d, Q_Divergencia, "OBSERVACAO", 228, 0, 49);

    // The footer carries who printed it, between the product line and the issue date.
    ppLabel2 = &compras_impressao::Texto(Relatorio().PageFooter(), "", 85, 2, 90, false);
    ppLabel2->Font().size = 8;
}

// Defined here because the header only declares db::Query, and unique_ptr needs the full type to
// delete it.
TRelatorioDivergenciaXml::~TRelatorioDivergenciaXml() = default;

bool TRelatorioDivergenciaXml::Abre(std::int64_t empresa, core::TDateTime dia) {
    // Closed first, so a second call runs the query again with its new parameters.
    Q_Divergencia->Close();
    Q_Divergencia->ParamByName("CODIGO_EMPRESA")->SetAsInteger(empresa);
    Q_Divergencia->ParamByName("DATA_IMPORTACAO")->SetAsDateTime(dia);
    Q_Divergencia->Open();
    return !Q_Divergencia->IsEmpty();
}

void TRelatorioDivergenciaXml::ppRDivergenciaBeforePrint() {
    // The header's logo is read once by the report frame.
    ppLabel2->SetCaption("Usuário: " + UsuarioAtual());
}
