/*
 * Lays out the payment history of a title as a printed report. The constructor builds each band
 * once and binds it to three datasets: the title feeds the heading, the payments drive the detail
 * rows, and a summary dataset supplies the settled amounts. A few controls are kept as pointers so
 * that SemMoedaEstrangeira can rearrange the summary before printing. The logo is fetched only
 * when the page header prints.
 */
#include "payables/HistoricoPagamento.h"

#include <exception>
#include <memory>

#include "shell/GlobalSessao.h"

namespace historico_pagamento {

namespace {

namespace rep = print::report;

// Printable width in millimetres: 210 less two margins of 6.35 leaves 197.3. The margins set in
// the constructor must stay equal to these.
constexpr double kLargura = 210 - 2 * 6.35;

// Clipping keeps a long text inside its width, so it cannot run into the neighbouring column.
rep::Label& Texto(rep::Band& b, const std::string& texto, double x, double y, double w, bool negrito = false,
                  rep::Align a = rep::Align::Left, double tamanho = 8) {
    rep::Label& l = b.Add<rep::Label>();
    l.SetCaption(texto);
    l.SetBounds(x, y, w, 4);
    l.Font().size = tamanho;
    l.Font().bold = negrito;
    l.SetAlignment(a);
    l.SetClipped(true);
    return l;
}

// Binds to a field by name instead of fixed text; the value is taken from the dataset when the
// band prints. An empty mask sets no display format.
rep::DBText& Campo(rep::Band& b, db::DataSet* ds, const char* campo, double x, double y, double w,
                   const char* mascara = "", rep::Align a = rep::Align::Left, double tamanho = 8) {
    rep::DBText& t = b.Add<rep::DBText>();
    t.SetDataSet(ds);
    t.SetDataField(campo);
    t.SetDisplayFormat(mascara);
    t.SetBounds(x, y, w, 4);
    t.Font().size = tamanho;
    t.SetAlignment(a);
    t.SetClipped(true);
    return t;
}

void Linha(rep::Band& b, double y) {
    auto& s = b.Add<rep::Shape>();
    s.SetShapeKind(rep::Shape::Kind::HorizontalLine);
    s.SetBounds(0, y, kLargura, 0.3);
}

// The history's columns: caption, field, left, width, alignment.
struct Coluna {
    // One table gives both the captions in the page header and the fields in the detail band, so a
    // column that is moved or resized stays aligned. `valor` selects the money format.
    const char* titulo;
    const char* campo;
    double x, w;
    rep::Align a;
    bool valor;
};
constexpr Coluna kColunas[] = {
    {"Conc.", "CONCILIADO", 0, 8, rep::Align::Center, false},
    {"Data", "DATA", 8, 17, rep::Align::Center, false},
    {"Tipo", "CODIGO_TIPO_BAIXA", 26, 8, rep::Align::Left, false},
    {"Moeda", "CIFRA", 34, 10, rep::Align::Left, false},
    {"Bruto", "VALOR_BRUTO", 44, 18, rep::Align::Right, true},
    {"Acréscimos", "ACRESCIMOS", 62, 17, rep::Align::Right, true},
    {"Descontos", "DESCONTOS", 79, 17, rep::Align::Right, true},
    {"Líquido", "VALOR_LIQUIDO", 96, 18, rep::Align::Right, true},
    {"Banco", "CODIGO_BANCO", 116, 10, rep::Align::Left, false},
    {"Agência", "CODIGO_AGENCIA", 126, 12, rep::Align::Left, false},
    {"Conta", "NUMERO_CONTA", 138, 16, rep::Align::Left, false},
    {"Documento", "DOCUMENTO", 154, 26, rep::Align::Left, false},
    {"Usuário", "USUARIO", 180, kLargura - 180, rep::Align::Left, false},
};

// The summary's rows, from the band's top.
constexpr double kLinhas[] = {9.26, 13.494, 17.727, 21.96, 26.194};

}  // namespace

// The datasets are kept as plain pointers by the report's controls, so they must outlive the
// printing.
TRelatorioHistorico::TRelatorioHistorico(db::DataSet* titulo, db::DataSet* baixa, db::DataSet* resumo) {
    relatorio_.SetTitle("Histórico Pagamento");
    relatorio_.SetDataSet(baixa);
    rep::PageSetup& p = relatorio_.Page();
    p.width = 210;
    p.height = 297;
    p.marginLeft = p.marginTop = p.marginRight = p.marginBottom = 6.35;

    rep::Band& h = relatorio_.PageHeader();
    h.SetHeight(42);
    logo_ = &h.Add<rep::Image>();
    logo_->SetName("ppImage1");
    logo_->SetBounds(0, 0, 42.863, 14.817);
    Texto(h, "Histórico Pagamento", kLargura - 80, 2, 80, true, rep::Align::Right, 12);
    Linha(h, 16);
    Texto(h, "Empresa:", 0, 18, 20, true);
    Campo(h, titulo, "RAZAO_SOCIAL_EMPRESA", 20, 18, 150);
    Texto(h, "Fornecedor:", 0, 23, 20, true);
    Campo(h, titulo, "RAZAO_SOCIAL_FORNECEDOR", 20, 23, 150);
    Texto(h, "Vencimento:", 0, 28, 20, true);
    Campo(h, titulo, "DATA_VENCIMENTO", 20, 28, 25, "dd/mm/yyyy");
    Texto(h, "N° Título:", 60, 28, 18, true);
    Campo(h, titulo, "NUMERO_TITULO", 78, 28, 50);
    Texto(h, "Valor:", 140, 28, 12, true);
    Campo(h, titulo, "VALOR", 152, 28, kLargura - 152, kFormatoValor, rep::Align::Right);
    Linha(h, 34);
    for (const Coluna& c : kColunas) Texto(h, c.titulo, c.x, 35.5, c.w, true, c.a, 7);
    Linha(h, 40.5);
    // The handler captures this object, which must therefore stay at the same address for as long
    // as the report can print.
    h.BeforePrint = [this](rep::Band&) { CarregaLogotipo(); };

    rep::Band& d = relatorio_.Detail();
    d.SetHeight(4.5);
    // The mask depends on the column: money for values, a date for DATA, none otherwise. The field
    // name is compared as a std::string because comparing two char pointers would compare
    // addresses.
    for (const Coluna& c : kColunas)
        Campo(d, baixa, c.campo, c.x, 0.2, c.w, c.valor ? kFormatoValor : (c.campo == std::string("DATA") ? "dd/mm/yyyy" : ""),
              c.a, 7);

    rep::Band& s = relatorio_.Summary();
    s.SetHeight(31);
    Linha(s, 2);
    // Captions are 30 wide from 120 and end at 150, which leaves a gap of 2 before the amounts.
    // These fill the remaining 45.3 up to the right edge.
    const double xLegenda = 120, xValor = 152, wValor = kLargura - 152;
    Texto(s, "Original", xLegenda, kLinhas[0], 30, true, rep::Align::Right);
    Campo(s, titulo, "VALOR", xValor, kLinhas[0], wValor, kFormatoValor, rep::Align::Right);
    Texto(s, "Atualizado", xLegenda, kLinhas[1], 30, true, rep::Align::Right);
    Campo(s, titulo, "VALOR_LIQUIDO", xValor, kLinhas[1], wValor, kFormatoValor, rep::Align::Right);
    // The pointers refer to controls added to the summary band and stay usable only while
    // relatorio_ keeps them.
    lbNacional_ = &Texto(s, "Liquidado", xLegenda, kLinhas[2], 30, true, rep::Align::Right);
    Campo(s, resumo, "VALOR_LIQUIDADO_N", xValor, kLinhas[2], wValor, kFormatoValor, rep::Align::Right);
    lbEstrangeira_ = &Texto(s, "Liquidado", xLegenda, kLinhas[3], 30, true, rep::Align::Right);
    vlEstrangeira_ = &Campo(s, resumo, "VALOR_LIQUIDADO1_E", xValor, kLinhas[3], wValor, kFormatoValor, rep::Align::Right);
    lbAberto_ = &Texto(s, "Em Aberto", xLegenda, kLinhas[4], 30, true, rep::Align::Right);
    // Unlike the other amounts, the open balance is read from the payments dataset.
    vlAberto_ = &Campo(s, baixa, "VALOR_ABERTO", xValor, kLinhas[4], wValor, kFormatoValor, rep::Align::Right);

    rep::Band& f = relatorio_.PageFooter();
    f.SetHeight(7);
    Linha(f, 0.5);
    Texto(f, "KORVA - Sistemas Corporativos (RB)", 0, 1.5, 70, false, rep::Align::Left, 7);
    auto& emissao = f.Add<rep::SystemData>();
    emissao.SetDataKind(rep::SystemData::Kind::DateTime);
    emissao.SetPrefix("Emissão : ");
    emissao.SetBounds(75, 1.5, 60, 4);
    emissao.Font().size = 7;
    auto& pagina = f.Add<rep::SystemData>();
    pagina.SetDataKind(rep::SystemData::Kind::PageOfPages);
    pagina.SetPrefix("Página ");
    pagina.SetBounds(kLargura - 40, 1.5, 40, 4);
    pagina.SetAlignment(rep::Align::Right);
    pagina.Font().size = 7;
}

// For a title without foreign currency: hides the fourth row and moves the open balance up into
// it, from 26.194 to 21.96, so no gap is left. The caption of the settled amount is replaced by
// the caller's.
void TRelatorioHistorico::SemMoedaEstrangeira(const std::string& legendaNacional) {
    lbEstrangeira_->SetVisible(false);
    vlEstrangeira_->SetVisible(false);
    lbAberto_->SetTop(kLinhas[3]);
    vlAberto_->SetTop(kLinhas[3]);
    lbNacional_->SetCaption(legendaNacional);
}

void TRelatorioHistorico::CarregaLogotipo() {
    // Nothing is fetched when the image is hidden or tagLogo_ is not 0.
    if (!logo_->Visible() || tagLogo_ != 0) return;
    // A logo that cannot be loaded must not stop the report, so standard exceptions end here and
    // the image stays as it was.
    try {
        std::unique_ptr<TBitmap> b = LogotipoEmpresa();
        if (b && !b->Empty()) logo_->SetPicture(std::string(b->Bytes.begin(), b->Bytes.end()));
    } catch (const std::exception&) {
        // Printed without a logo.
    }
}

}  // namespace historico_pagamento
