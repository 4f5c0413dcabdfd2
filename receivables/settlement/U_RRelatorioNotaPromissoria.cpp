/*
 * Prints promissory notes, one per row of the main query, with the settled titles listed below
 * each. The constructor draws the page once and leaves the variable labels empty; two BeforePrint
 * handlers fill them from the current row as the report runs. The note's handler also reopens the
 * titles query for that note and raises the flag that the title lines lower again. Key list 0 has
 * to be filled before the main query is opened, which is the order Imprime follows.
 */
#include "receivables/settlement/U_RRelatorioNotaPromissoria.h"

#include <cmath>

#include "platform/core/Format.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/print/Extenso.h"
#include "platform/print/report/Report.h"
#include "receivables/settlement/U_RRelatorioNotaPromissoria.sql.h"
#include "shell/GlobalListas.h"
#include "shell/GlobalSessao.h"

using print::report::Align;
using print::report::Band;
using print::report::Label;

namespace {

// The labels of the date and the amount in words: their font and width.
constexpr double kLarguraExtenso = 150;
// Measures the text in DuasLinhas. Its size must equal the default size in Rotulo, because the
// date and amount labels use that default; otherwise the lines would break at the wrong place.
print::PdfFont FonteNota() {
    print::PdfFont f;
    f.size = 9;
    return f;
}

// Each step adds a space and an asterisk, so n = 3 gives " * * *", six characters. The space gives
// the wrapping a place to break; n of zero or less gives an empty text.
std::string Asteriscos(int n) {
    std::string r;
    for (int i = 0; i < n; ++i) r += " *";
    return r;
}

// The label stays in the band and the caller gets a reference, kept only where the caption changes
// per row. Clipping makes a long name end at the label's width instead of running over its
// neighbour.
Label& Rotulo(Band& b, double x, double y, double w, const std::string& texto, double tamanho = 9, bool negrito = false) {
    Label& l = b.Add<Label>();
    l.SetBounds(x, y, w, 5);
    l.SetCaption(texto);
    l.Font().size = tamanho;
    l.Font().bold = negrito;
    l.SetClipped(true);
    return l;
}

}  // namespace

// The queries come before the report because members are destroyed in reverse order, and the
// report holds plain pointers to them. The label pointers refer to labels inside the report's
// bands and are valid only while it lives.
struct TF_RRelatorioNotaPromissoria::Dados {
    std::unique_ptr<db::Query> relatorio = NovaQuery(U_RRelatorioNotaPromissoria_sql::Q_Relatorio);
    std::unique_ptr<db::Query> titulos = NovaQuery(U_RRelatorioNotaPromissoria_sql::Q_Titulos);
    std::unique_ptr<db::Query> fecho = NovaQuery(U_RRelatorioNotaPromissoria_sql::Q_Fecho);
    print::report::Report report;
    Label *vencimento = nullptr, *numero = nullptr, *valor = nullptr, *data1 = nullptr, *data2 = nullptr,
          *empresa = nullptr, *cnpjEmpresa = nullptr, *valor1 = nullptr, *valor2 = nullptr, *pagavel = nullptr,
          *emitente = nullptr, *emissao = nullptr, *cnpjCliente = nullptr, *endereco = nullptr, *referente = nullptr;
    Label *tituloNumero = nullptr, *tituloValor = nullptr, *tituloLiquidado = nullptr;
    // True until the first title line of the current note has been prepared.
    bool primeiro = true;
};

TF_RRelatorioNotaPromissoria::TF_RRelatorioNotaPromissoria() : d_(std::make_unique<Dados>()) {
    auto& r = d_->report;
    r.SetTitle("NOTA PROMISSÓRIA");
    r.Page().width = 210.08;
    r.Page().height = 137.58;
    // The margins leave 190.08 by 117.58 for printing. The note takes 96 of that height, so three
    // title lines of 5 and the closing band of 3 (18 in all) still fit in the remaining 21.58,
    // while a fourth line makes 23.
    r.Page().marginLeft = r.Page().marginTop = r.Page().marginRight = r.Page().marginBottom = 10;
    r.TitleBand().SetVisible(false);
    r.PageFooter().SetVisible(false);
    r.SetDataSet(d_->relatorio.get());
    Band& b = r.Detail();
    // Room for the frame (0 to 86) and for the heading strip of the titles (89 to 95) drawn
    // further down.
    b.SetHeight(96);
    auto& moldura = b.Add<print::report::Shape>();
    moldura.SetShapeKind(print::report::Shape::Kind::Rectangle);
    moldura.SetBounds(0, 0, 190, 86);
    Rotulo(b, 60, 2, 60, "NOTA PROMISSÓRIA", 11, true);
    d_->vencimento = &Rotulo(b, 110, 2, 78, "");
    d_->vencimento->SetAlignment(Align::Right);
    d_->numero = &Rotulo(b, 4, 10, 80, "", 12, true);
    d_->valor = &Rotulo(b, 110, 10, 78, "", 12, true);
    d_->valor->SetAlignment(Align::Right);
    d_->data1 = &Rotulo(b, 4, 20, 184, "");
    d_->data2 = &Rotulo(b, 4, 26, 100, "");
    Rotulo(b, 106, 26, 82, "pagarei por esta única via de NOTA PROMISSÓRIA");
    d_->empresa = &Rotulo(b, 4, 33, 120, "");
    d_->cnpjEmpresa = &Rotulo(b, 126, 33, 62, "");
    d_->valor1 = &Rotulo(b, 4, 40, 184, "");
    d_->valor2 = &Rotulo(b, 4, 46, 184, "");
    d_->pagavel = &Rotulo(b, 4, 53, 184, "");
    d_->emitente = &Rotulo(b, 4, 61, 110, "");
    d_->emissao = &Rotulo(b, 116, 61, 72, "");
    d_->emissao->SetAlignment(Align::Center);
    d_->cnpjCliente = &Rotulo(b, 4, 68, 110, "");
    auto& assinatura = b.Add<print::report::Shape>();
    assinatura.SetShapeKind(print::report::Shape::Kind::HorizontalLine);
    assinatura.SetBounds(120, 72, 66, 1);
    d_->endereco = &Rotulo(b, 4, 75, 184, "");
    // Runs for each note before its band is printed. The titles query must be reopened here, ahead
    // of the sub-detail that walks it, or the lines of the previous note would appear under this
    // one.
    b.BeforePrint = [this](Band&) {
        db::DataSet* q = d_->relatorio.get();
        d_->titulos->Close();
        d_->titulos->ParamByName("sequencial_titulo_receber")->SetAsInteger(q->FieldByName("SEQUENCIAL_TITULO_RECEBER")->AsInteger());
        d_->titulos->Open();
        d_->vencimento->SetCaption("Vencimento " + q->FieldByName("DIA_VENCIMENTO")->AsString() + " de " +
                                   q->FieldByName("MES_VENCIMENTO")->AsString() + " de " +
                                   q->FieldByName("ANO_VENCIMENTO")->AsString());
        d_->numero->SetCaption("Nº " + q->FieldByName("NUMERO_TITULO")->AsString());
        d_->valor->SetCaption(core::FormatFloat("R$,0.00", q->FieldByName("VALOR")->AsFloat()));
        // The text is cut at 150 although the first label is 184 wide; the difference leaves room
        // for the words put in front of it here and in the amount line.
        const auto data = DuasLinhas(VencimentoPorExtenso(static_cast<int>(q->FieldByName("DIA_VENCIMENTO")->AsInteger()),
                                                          q->FieldByName("MES_VENCIMENTO")->AsString(),
                                                          static_cast<int>(q->FieldByName("ANO_VENCIMENTO")->AsInteger())),
                                     kLarguraExtenso);
        d_->data1->SetCaption("Ao (s) " + data[0]);
        d_->data2->SetCaption(data[1]);
        d_->empresa->SetCaption("ao " + q->FieldByName("RAZAO_SOCIAL_EMPRESA")->AsString());
        d_->cnpjEmpresa->SetCaption("CPF/CNPJ " + q->FieldByName("CGC_EMPRESA")->AsString());
        print::TExtenso extenso;
        extenso.SetValue(q->FieldByName("VALOR")->AsFloat());
        const auto valor = DuasLinhas(extenso.Text(), kLarguraExtenso);
        d_->valor1->SetCaption("ou à sua ordem, a quantia de " + valor[0]);
        d_->valor2->SetCaption(valor[1]);
        d_->pagavel->SetCaption("em moeda corrente deste país, pagável em " + q->FieldByName("CIDADE_UF")->AsString());
        d_->emitente->SetCaption("Emitente: " + q->FieldByName("RAZAO_SOCIAL_CLIENTE")->AsString());
        d_->emissao->SetCaption(q->FieldByName("DATA_EMISSAO")->AsString());
        d_->cnpjCliente->SetCaption("CPF/CNPJ: " + q->FieldByName("CGC_CLIENTE")->AsString() + " " +
                                    q->FieldByName("RG_CLIENTE")->AsString());
        d_->endereco->SetCaption("Endereço: " + q->FieldByName("ENDERECO_CLIENTE")->AsString());
        // Makes the next title line the first one of this note again.
        d_->primeiro = true;
    };
    // The settled titles under each note: a framed header (with the note, so it prints when
    // the note stands for none), one line each, then the closing line.
    auto& quadro = b.Add<print::report::Shape>();
    quadro.SetShapeKind(print::report::Shape::Kind::Rectangle);
    quadro.SetBounds(80, 89, 110, 6);
    Rotulo(b, 82, 89.5, 35, "Número Título", 8, true);
    Rotulo(b, 118, 89.5, 35, "Valor Título", 8, true).SetAlignment(Align::Right);
    Rotulo(b, 154, 89.5, 34, "Valor Liquidado", 8, true).SetAlignment(Align::Right);
    auto& sub = r.AddSubDetail(d_->titulos.get());
    sub.detail.SetHeight(5);
    d_->referente = &Rotulo(sub.detail, 0, 0, 80, "Nota Promissória referente ao(s) Título(s) :", 8);
    // The positions and widths repeat those of the headings in the note band (82, 118 and 154), so
    // a column has to be moved in both places.
    d_->tituloNumero = &Rotulo(sub.detail, 82, 0, 35, "", 8);
    d_->tituloValor = &Rotulo(sub.detail, 118, 0, 35, "", 8);
    d_->tituloValor->SetAlignment(Align::Right);
    d_->tituloLiquidado = &Rotulo(sub.detail, 154, 0, 34, "", 8);
    d_->tituloLiquidado->SetAlignment(Align::Right);
    sub.detail.BeforePrint = [this](Band&) {
        db::DataSet* t = d_->titulos.get();
        // The introductory words stand beside the first title only; the following lines leave that
        // column blank.
        d_->referente->SetVisible(d_->primeiro);
        d_->primeiro = false;
        d_->tituloNumero->SetCaption(t->FieldByName("NUMERO_TITULO")->AsString());
        d_->tituloValor->SetCaption(core::FormatFloat(",0.00", t->FieldByName("VALOR")->AsFloat()));
        d_->tituloLiquidado->SetCaption(core::FormatFloat(",0.00", t->FieldByName("VALOR_LIQUIDO")->AsFloat()));
    };
    // The closing line: a list of one row after the titles, since a list without rows
    // prints no footer and the line closes the header alone too.
    d_->fecho->Open();
    // This query is opened once and takes no parameter from the note, unlike the titles query, so
    // the same row serves each note.
    auto& fim = r.AddSubDetail(d_->fecho.get());
    fim.detail.SetHeight(3);
    auto& fecho = fim.detail.Add<print::report::Shape>();
    fecho.SetShapeKind(print::report::Shape::Kind::HorizontalLine);
    // Same left edge and width as the heading frame, so the line closes the table.
    fecho.SetBounds(80, 1, 110, 1);
}

TF_RRelatorioNotaPromissoria::~TF_RRelatorioNotaPromissoria() = default;

// Closing first forces the query to run again, so a second call sees a changed key list. The
// reference returned belongs to this object and must not outlive it.
print::report::Report& TF_RRelatorioNotaPromissoria::Relatorio() {
    d_->relatorio->Close();
    d_->relatorio->Open();
    return d_->report;
}

// Only the day and the year are turned into words; the month goes in exactly as received.
std::string TF_RRelatorioNotaPromissoria::VencimentoPorExtenso(int dia, const std::string& mes, int ano) {
    return print::NumeroPorExtenso(dia) + " dia(s) do mês de " + mes + " do ano de " + print::NumeroPorExtenso(ano);
}

// Returns two elements whatever the text, so callers index 0 and 1 without a check.
std::vector<std::string> TF_RRelatorioNotaPromissoria::DuasLinhas(const std::string& texto, double largura) {
    // The 300 pairs add 600 characters, so a short text still runs on into a second line made of
    // asterisks.
    std::vector<std::string> linhas = print::report::WrapText(texto + Asteriscos(300), FonteNota(), largura);
    // Drops the third line onward, and would add empty lines if the wrapping gave fewer than two.
    linhas.resize(2);
    // Each line closed with asterisks up to the edge: the label cuts the rest.
    for (std::string& l : linhas) {
        // Wrapping stops at a word, which can leave a gap at the edge. Adding asterisks and
        // wrapping again fills the gap with as many as fit, and only the first piece is kept.
        l += Asteriscos(80);
        const auto cabe = print::report::WrapText(l, FonteNota(), largura);
        if (!cabe.empty()) l = cabe[0];
    }
    return linhas;
}

// Replaces whatever key list 0 held and leaves the new keys there afterwards. The keys pass
// through a double, which is exact for whole numbers up to 2^53.
void TF_RRelatorioNotaPromissoria::Imprime(const std::vector<std::int64_t>& titulos) {
    LimpaClausulaIn(0);
    for (std::int64_t t : titulos) InsereClausulaIn(0, Variant(static_cast<double>(t)));
    TF_RRelatorioNotaPromissoria r;
    r.Relatorio().Preview();
}

// Keeps the order of the query and returns an empty vector when the conversion has no destination
// titles.
std::vector<std::int64_t> TF_RRelatorioNotaPromissoria::DestinosConversao(std::int64_t conversao) {
    auto q = NovaQuery(U_RRelatorioNotaPromissoria_sql::Q_Destinos);
    q->ParamByName("sequencial_conversao")->SetAsInteger(conversao);
    q->Open();
    std::vector<std::int64_t> titulos;
    for (; !q->Eof(); q->Next()) titulos.push_back(q->FieldByName("sequencial")->AsInteger());
    return titulos;
}

void TF_RRelatorioNotaPromissoria::ImprimeConversao(std::int64_t conversao) { Imprime(DestinosConversao(conversao)); }
