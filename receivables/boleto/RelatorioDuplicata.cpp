// The trade bill's page: each copy is drawn from the same elements, the second 142 mm below
// the first, so both print alike.
#include "receivables/boleto/RelatorioDuplicata.h"

#include "platform/db/DataSet.h"
#include "platform/print/Extenso.h"

namespace boleto {
namespace {

using print::report::Align;
using print::report::Band;
using print::report::DBText;
using print::report::Label;
using print::report::Memo;
using print::report::Shape;

// Both masks are shared by the fields that Monta places, so a change here reaches every amount or
// date on both copies.
const char* const kValor = "#,0.00;-#,0.00";
const char* const kData = "dd/mm/yyyy";

// Draws one copy of the bill into a band it doesn't own. The coordinates passed to its helpers are
// millimetres from the copy's own top, and each helper adds y0_, so the same Monta call serves
// both halves of the page. The object can be discarded after Monta, because the elements live in
// the band.
class Via {
public:
    Via(Band& banda, db::DataSet* dados, double topo) : b_(banda), d_(dados), y0_(topo) {}

    // The height follows the font size: 7 points give 3.15 mm, a little more than the 2.5 mm the
    // type itself measures. The width is a fixed 60 mm, so a caller that centres the text or needs
    // more room must set the width on the returned label.
    Label& Rotulo(double x, double y, const std::string& texto, double tamanho = 7, bool negrito = false) {
        Label& l = b_.Add<Label>();
        l.SetBounds(x, y0_ + y, 60, tamanho * 0.45);
        l.SetCaption(texto);
        l.Font().size = tamanho;
        l.Font().bold = negrito;
        return l;
    }
    // The field keeps its width and is clipped, so a long name or address doesn't run into the
    // neighbouring column. An empty format leaves the value without a display mask.
    DBText& Campo(double x, double y, double w, const std::string& campo, double tamanho = 8, bool negrito = false,
                  const std::string& formato = "") {
        DBText& t = b_.Add<DBText>();
        t.SetBounds(x, y0_ + y, w, tamanho * 0.45);
        t.SetDataSet(d_);
        t.SetDataField(campo);
        t.SetDisplayFormat(formato);
        t.SetClipped(true);
        t.Font().size = tamanho;
        t.Font().bold = negrito;
        return t;
    }
    void Caixa(double x, double y, double w, double h) {
        Shape& s = b_.Add<Shape>();
        s.SetShapeKind(Shape::Kind::Rectangle);
        s.SetBounds(x, y0_ + y, w, h);
        s.SetGray(0);
    }
    void Traco(double x, double y, double w) {
        Shape& s = b_.Add<Shape>();
        s.SetShapeKind(Shape::Kind::HorizontalLine);
        s.SetBounds(x, y0_ + y, w, 0);
        s.SetGray(0);
    }
    Memo& Texto(double x, double y, double w, double h, const std::string& campo, double tamanho) {
        Memo& m = b_.Add<Memo>();
        m.SetBounds(x, y0_ + y, w, h);
        m.SetDataSet(d_);
        m.SetDataField(campo);
        // A fixed height matters because everything below is placed at absolute positions; a
        // growing message would run over the signature lines.
        m.SetStretch(false);
        m.Font().size = tamanho;
        return m;
    }

    // A box of the invoice or of the bill: its spaced title, value and number.
    void Quadro(double x, double w, const std::string& titulo, const std::string& valor, double larguraValor,
                const std::string& rotuloNumero, const std::string& numero, double larguraNumero) {
        Caixa(x, 25, w, 18);
        Label& l = Rotulo(x, 26, titulo, 8, true);
        // Centring works within the label's width, so the default 60 mm would put the title off
        // centre in the 50 mm invoice box.
        l.SetWidth(w);
        l.SetAlignment(Align::Center);
        Rotulo(x + 2, 31, "Valor R$");
        Campo(x + 2, 35, larguraValor, valor, 9, false, kValor).SetAlignment(Align::Right);
        // The number column starts 6 mm after the value's width. For the invoice that is 2 + 24 +
        // 6 = 32, and its 18 mm end at 50, inside the box that closes at 52. Wider columns need
        // the same check.
        Rotulo(x + larguraValor + 6, 31, rotuloNumero);
        Campo(x + larguraValor + 6, 35, larguraNumero, numero, 9);
    }

    // The frame is 136 mm high and the copies start 142 mm apart, which leaves 6 mm between them.
    // Anything placed below 136 would eat into that gap or reach the second copy.
    void Monta(const std::string& via) {
        Caixa(0, 0, 197, 136);
        print::report::Image& logo = b_.Add<print::report::Image>();
        // The logo is added without a helper, so y0_ has to be added here; otherwise both logos
        // would land on the first copy.
        logo.SetBounds(2, y0_ + 2, 30, 18);
        logo.SetDataSet(d_);
        logo.SetDataField("LOGOTIPO");
        Campo(35, 3, 110, "EMPRESA", 11, true);
        Campo(35, 9, 110, "ENDERECO_EMPRESA", 8);
        Campo(35, 13, 110, "CIDADE_FONE_EMPRESA", 8);
        Campo(35, 17, 110, "CNPJ_INSC_EMPRESA", 8);
        Rotulo(172, 3, via, 10, true);
        Rotulo(150, 12, "DATA DE EMISSÃO:", 7, true);
        Campo(150, 16, 40, "DATA_EMISSAO", 9, false, kData);
        Traco(0, 23, 197);

        Quadro(2, 50, "F A T U R A", "VALOR_FATURA", 24, "Número", "NUMERO_FATURA", 18);
        Quadro(54, 60, "D U P L I C A T A", "VALOR_DUPLICATA", 26, "N° Ordem", "NUMERO_DUPLICATA", 26);
        Caixa(116, 25, 36, 18);
        Rotulo(121, 26, "VENCIMENTO", 8, true);
        Campo(121, 33, 28, "DATA_VENCIMENTO", 10, true, kData);
        Caixa(154, 25, 41, 38);
        Rotulo(156, 26, "Para uso da", 7);
        Rotulo(156, 29.5, "Instituição Financeira", 7);

        Rotulo(4, 46, "Desconto de ", 8);
        Campo(21, 46, 20, "DESCONTO", 8, false, kValor);
        Rotulo(42, 46, "até", 8);
        Campo(48, 46, 24, "DATA_DESCONTO", 8, false, kData);

        Caixa(2, 51, 150, 32);
        Rotulo(4, 53, "Nome Sacado:", 8, true);
        Campo(30, 53, 120, "SACADO", 8, true);
        // One row of the payer's box: the label's position and text, then the field's left edge,
        // width and column. Label and field share the same y.
        struct Par {
            double x, y;
            const char* rotulo;
            double xCampo, largura;
            const char* campo;
        };
        // The box closes at 83 mm and an 8 point line is 3.6 mm high, so a further row at 78 would
        // still fit, while one at 83 would not.
        for (const Par& p : {Par{4, 58, "Endereço:", 30, 120, "ENDERECO_SACADO"},
                             {4, 63, "Município:", 30, 50, "MUNICIPIO"},
                             {82, 63, "Estado:", 95, 10, "ESTADO"},
                             {108, 63, "Cep:", 117, 30, "CEP"},
                             {4, 68, "Praça Pagto.:", 30, 120, "CIDADE"},
                             {4, 73, "Insc. CNPJ N°:", 30, 45, "CNPJ_SACADO"},
                             {82, 73, "Inscr. Est. N°:", 104, 45, "INSCRICAO_SACADO"}}) {
            Rotulo(p.x, p.y, p.rotulo, 8);
            Campo(p.xCampo, p.y, p.largura, p.campo, 8);
        }

        Caixa(2, 86, 193, 14);
        Rotulo(4, 89, "VALOR POR", 7, true);
        Rotulo(4, 93, "EXTENSO", 7, true);
        Label& extenso = Rotulo(24, 89, "", 8, true);
        extenso.SetWidth(169);
        // The name is how the BeforePrint handler finds this label. Both copies use the same one,
        // so renaming it here alone would leave the amount in words blank.
        extenso.SetName("VALOR_EXTENSO");
        Texto(2, 103, 193, 10, "MENSAGEM", 8);

        Rotulo(4, 118, "Em ______/_______/_______", 8);
        Rotulo(12, 125, "Data do Aceite", 7);
        Traco(62, 123, 58);
        Rotulo(77, 125, "Assinatura do Sacado", 7);
        Campo(132, 118, 63, "EMPRESA", 8).SetAlignment(Align::Center);
        Traco(132, 123, 63);
        Rotulo(147, 125, "Assinatura do emitente", 7);
    }

private:
    Band& b_;
    db::DataSet* d_;
    double y0_;
};

}  // namespace

std::string ValorPorExtenso(double valor) {
    print::TExtenso e;
    e.SetValue(valor);
    return "**" + e.Text() + "**";
}

// The handler keeps the raw data set pointer, so the data set must outlive the printing of the
// report, not just this call.
void MontaRelatorioDuplicata(print::report::Report& relatorio, db::DataSet* duplicatas) {
    relatorio.SetTitle("Duplicatas");
    relatorio.SetDataSet(duplicatas);
    print::report::PageSetup& p = relatorio.Page();
    p.width = 210;
    p.height = 297;
    // These margins leave 197.3 by 284.3 mm, just enough for the 197 mm frame and the 284 mm
    // detail; wider margins would no longer hold them.
    p.marginLeft = p.marginTop = p.marginRight = p.marginBottom = 6.35;
    // The detail fills the page: one bill a page.
    Band& detalhe = relatorio.Detail();
    detalhe.SetHeight(284);
    Via(detalhe, duplicatas, 0).Monta("1ª Via");
    Via(detalhe, duplicatas, 142).Monta("2ª Via");
    // The words are computed as each band prints, because they depend on the current row and are
    // not bound to a data field.
    detalhe.BeforePrint = [duplicatas](Band& banda) {
        db::Field* f = duplicatas->FindField("VALOR_DUPLICATA");
        // A missing or null value gives an empty text, which also clears the words left in the
        // labels by the previous bill.
        const std::string texto = f && !f->IsNull() ? ValorPorExtenso(f->AsFloat()) : "";
        // The loop doesn't stop at the first match, since each copy has its own label. The cast
        // relies on the name alone, so only a Label may carry it.
        for (const auto& e : banda.Elements())
            if (e->Name() == "VALOR_EXTENSO") static_cast<Label*>(e.get())->SetCaption(texto);
    };
}

}  // namespace boleto
