/*
 * The constructor builds a printable report in code over Q_Inconsistencia, and the print button
 * sends it to the printer. Company and period reach the page in two steps: FormCreate puts
 * defaults into sEmpresaContabil and sPeriodoContabil, and the header's BeforePrint copies these
 * strings into its labels while printing. Both strings are public, so an opener may replace them
 * after creation and before the print. The report keeps pointers into the form, so the two have to
 * live and die together.
 */
#include "shell/forms/U_ProcessarContabilizacaoInconsistencia.h"

#include "platform/core/Format.h"
#include "shell/GlobalSessao.h"
#include "shell/forms/FormFrame.h"

using print::report::Align;
using print::report::Band;
using print::report::DBText;
using print::report::Label;
using print::report::Memo;
using print::report::Shape;
using print::report::SystemData;

TF_ProcessarContabilizacaoInconsistencia* F_ProcessarContabilizacaoInconsistencia = nullptr;

TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(ui::Component* AOwner)
    : TF_Single_Form5(AOwner) {
    // CriaRelatorio hands Q_Inconsistencia to the report and to each detail field without creating
    // it, so the components have to be made first.
    CriaComponentes(this);
    CriaRelatorio();
}

// A4 portrait: the title, company and period over the column titles between two
// rules; one line per inconsistency with its whole error text; the product line,
// emission and page at the foot.
void TF_ProcessarContabilizacaoInconsistencia::CriaRelatorio() {
    Relatorio = std::make_unique<print::report::Report>();
    Relatorio->SetTitle("Relação Inconsistências Contabilização");
    Relatorio->SetDataSet(Q_Inconsistencia);
    const double largura = Relatorio->Page().PrintableWidth();

    // Returns the label itself, so a caller can go on to align it or keep its address; the height
    // is 5 for all of them.
    auto rotulo = [](Band& band, const char* name, const std::string& caption, double left, double top, double width,
                     double size = 8, bool bold = false) -> Label& {
        Label& l = band.Add<Label>();
        l.SetName(name);
        l.SetCaption(caption);
        l.SetBounds(left, top, width, 5);
        l.Font().size = size;
        l.Font().bold = bold;
        return l;
    };
    auto regua = [largura](Band& band, const char* name, double top) {
        Shape& s = band.Add<Shape>();
        s.SetName(name);
        s.SetBounds(0, top, largura, 0);
    };

    // One table drives both titles and detail fields, so they stay aligned. Columns are 1 apart:
    // Data starts at 16 and is 30 wide, ending at 46, and Chave starts at 47. The last one ends at
    // 120 + 70 = 190, a fixed number that does not follow largura.
    struct Coluna {
        const char* campo;
        const char* titulo;
        double left, width;
    };
    static const Coluna kColunas[] = {
        {"CODIGO_EMPRESA", "Empresa", 0, 15}, {"DATA", "Data", 16, 30},
        {"CHAVE", "Chave", 47, 30},           {"ESPECIE", "Espécie", 78, 16},
        {"DOCUMENTO", "Documento", 95, 24},   {"DESCRICAO_ERRO", "Descrição", 120, 70},
    };

    Band& cabecalho = Relatorio->PageHeader();
    cabecalho.SetHeight(30);
    rotulo(cabecalho, "ppLabel1", Relatorio->Title(), 0, 0, largura, 14, true).SetAlignment(Align::Right);
    rotulo(cabecalho, "ppLabel2", "Empresa:", 0, 10, 18, 9, true);
    // Created blank and remembered, because its text is only known at print time. The pointer is
    // good only as long as this Relatorio exists.
    pplbEmpresa = &rotulo(cabecalho, "pplbEmpresa", "", 19, 10, largura - 19, 9);
    rotulo(cabecalho, "ppLabel3", "Período:", 0, 15, 18, 9, true);
    pplbPeriodo = &rotulo(cabecalho, "pplbPeriodo", "", 19, 15, largura - 19, 9);
    regua(cabecalho, "ppLine1", 21.5);
    for (const Coluna& c : kColunas)
        rotulo(cabecalho, (std::string("ppTitulo_") + c.campo).c_str(), c.titulo, c.left, 23, c.width, 8, true);
    regua(cabecalho, "ppLine2", 29);
    cabecalho.BeforePrint = [this](Band&) { RelatorioBeforePrint(); };

    Band& detalhe = Relatorio->Detail();
    detalhe.SetHeight(5);
    for (const Coluna& c : kColunas) {
        // The error text can be longer than its column, so it gets a stretching memo instead of a
        // one-line field. The std::string is needed for comparing contents; == on two const char*
        // would compare addresses.
        if (std::string(c.campo) == "DESCRICAO_ERRO") {
            Memo& m = detalhe.Add<Memo>();
            m.SetName("ppDBMemo1");
            m.SetDataSet(Q_Inconsistencia);
            m.SetDataField(c.campo);
            m.SetStretch(true);
            m.SetBounds(c.left, 0.5, c.width, 4);
            m.Font().size = 8;
            continue;
        }
        DBText& t = detalhe.Add<DBText>();
        t.SetName(std::string("ppDBText_") + c.campo);
        t.SetDataSet(Q_Inconsistencia);
        t.SetDataField(c.campo);
        t.SetBounds(c.left, 0.5, c.width, 4);
        t.Font().size = 8;
    }

    Band& rodape = Relatorio->PageFooter();
    rodape.SetHeight(8);
    regua(rodape, "ppLine3", 0);
    rotulo(rodape, "ppLabel4", "Korva - Sistemas Corporativos - RB", 0, 2, 80);
    // The right-hand group is measured back from the page edge. With a largura of 190 the caption
    // starts at 100, the date and time at 114, the page caption at 160 and its number fills 170 to
    // 190.
    rotulo(rodape, "ppLabel5", "Emissão:", largura - 90, 2, 14);
    SystemData& emissao = rodape.Add<SystemData>();
    emissao.SetName("ppSystemVariable1");
    emissao.SetDataKind(SystemData::Kind::DateTime);
    emissao.SetBounds(largura - 76, 2, 40, 5);
    emissao.Font().size = 8;
    rotulo(rodape, "ppLabel6", "Pag.:", largura - 30, 2, 10);
    SystemData& pagina = rodape.Add<SystemData>();
    pagina.SetName("ppSystemVariable2");
    pagina.SetDataKind(SystemData::Kind::PageNumber);
    pagina.SetAlignment(Align::Right);
    pagina.SetBounds(largura - 20, 2, 20, 5);
    pagina.Font().size = 8;
}

void TF_ProcessarContabilizacaoInconsistencia::FormCreate(ui::Component* Sender) {
    TF_Single_Form5::FormCreate(Sender);
    sEmpresaContabil = RazaoSocialEmpresa(EmpresaAtual().AsFloat());
    // The default period is a single day, with the same text at both ends; the server clock is
    // read once, so the two cannot differ around midnight.
    std::string hoje = core::FormatDateTime("dd/mm/yyyy", DataHoraServidor());
    sPeriodoContabil = hoje + " a " + hoje;
}

void TF_ProcessarContabilizacaoInconsistencia::RelatorioBeforePrint() {
    pplbEmpresa->SetCaption(sEmpresaContabil);
    pplbPeriodo->SetCaption(sPeriodoContabil);
}

// Straight to the printer, without the preview.
void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick(ui::Component*) { Relatorio->Print(); }
