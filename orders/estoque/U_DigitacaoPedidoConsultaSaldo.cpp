/*
 * Shows the stock balance for sale on one date, by sales region or by sales team, and prints the
 * same rows. A parameter of the company decides between the two: FormShow reads it, opens the
 * matching query and keeps the value in `vFiltro_digitacao_pedido`. MontaRelatorio picks its query
 * from that stored value, so FormShow has to run first. With any other value no query is opened
 * and no report is built.
 */
#include "orders/estoque/U_DigitacaoPedidoConsultaSaldo.h"

#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/db/Query.h"
#include "platform/ui/Grids.h"
#include "shell/GlobalSessao.h"
#include "shell/dialogs/U_Preview.h"

namespace rep = print::report;

TF_DigitacaoPedidoConsultaSaldo* F_DigitacaoPedidoConsultaSaldo = nullptr;

TF_DigitacaoPedidoConsultaSaldo::TF_DigitacaoPedidoConsultaSaldo(ui::Component* AOwner, TContextoConsultaSaldo contexto)
    : TF_Single_Form5(AOwner), contexto_(std::move(contexto)) {
    CriaComponentes(this);
}

void TF_DigitacaoPedidoConsultaSaldo::FormShow(ui::Component*) {
    SpeedButton1->SetLeft(0);
    const Variant filtro = BuscaValor("KORVA_VEN.PARAMETROS", "FILTRO_DIGITACAO_PEDIDO", "CODIGO_EMPRESA",
                                      Variant(contexto_.empresa));
    // A null parameter becomes an empty string, which matches neither "R" nor "E" and so ends in
    // the early return below.
    vFiltro_digitacao_pedido = filtro.IsNull() ? std::string() : filtro.AsString();
    db::Query* q = nullptr;
    if (vFiltro_digitacao_pedido == "R") {
        q = Q_ConsultaEstoqueR;
        // A region typed as anything but a whole number is refused as the list's own search is.
        q->ParamByName("REGIAO_VENDA")->SetAsInteger(core::StrToInt(core::Trim(contexto_.regVenda)));
    } else if (vFiltro_digitacao_pedido == "E") {
        q = Q_ConsultaEstoqueE;
        // The team code is passed as text, so unlike the region it need not be a number.
        q->ParamByName("CODIGO_EQUIPE_VENDA")->SetAsString(core::Trim(contexto_.eqpVenda));
    } else {
        return;
    }
    DS_ConsultaEstoque->SetDataSet(q);
    // Closing first lets a window shown again run the query with new parameters instead of keeping
    // the old rows.
    q->Close();
    q->ParamByName("CODIGO_EMPRESA")->SetAsInteger(contexto_.empresa);
    // The time is dropped, so a date handed over as 13 March at 10:00 is looked up as the start of
    // 13 March.
    q->ParamByName("DATA")->SetAsDateTime(core::DateOf(contexto_.data));
    q->Open();
}

void TF_DigitacaoPedidoConsultaSaldo::DBGrid1CustomDrawCell(ui::Component*, ui::GridColumn* Column,
                                                            ui::CellStyle& Style) {
    // Only the available-balance column is tinted; other cells keep the style they came with.
    if (Column == colDisponivel) Style.color = ui::RGB(190, 222, 222);
}

// Builds the report in code over the query that feeds the grid, or returns null when the filter is
// neither region nor team. The report and its fields point to a query that belongs to this window,
// so the report must not outlive the window.
std::unique_ptr<rep::Report> TF_DigitacaoPedidoConsultaSaldo::MontaRelatorio() {
    const bool regiao = vFiltro_digitacao_pedido == "R";
    if (!regiao && vFiltro_digitacao_pedido != "E") return nullptr;
    db::Query* q = regiao ? Q_ConsultaEstoqueR : Q_ConsultaEstoqueE;
    if (!logotipoLido_) {
        // The flag is set before the attempt, so the logo is read at most once per window, even
        // when reading fails. A missing or failed logo leaves `logotipo_` empty, and the report is
        // still built.
        logotipoLido_ = true;
        try {
            if (auto logo = LogotipoEmpresa()) logotipo_ = std::string(logo->Bytes.begin(), logo->Bytes.end());
        } catch (const std::exception&) {
            logotipo_.clear();
        }
    }
    auto relatorio = std::make_unique<rep::Report>();
    rep::Report& r = *relatorio;
    r.SetTitle("Saldo Estoque");
    r.SetDataSet(q);
    auto fonte = [](double size, bool bold = false) {
        core::Font f;
        f.size = size;
        f.bold = bold;
        return f;
    };
    auto rotulo = [](rep::Band& b, const std::string& t, double x, double y, double w, core::Font f,
                     rep::Align a = rep::Align::Left) {
        auto& l = b.Add<rep::Label>();
        l.SetCaption(t);
        // The height follows the font: size 8 gives 3.6, which with the 0.7 offset of the detail
        // fields ends at 4.3, inside the band's height of 5.
        l.SetBounds(x, y, w, f.size * 0.45);
        l.SetFont(f);
        l.SetAlignment(a);
    };
    auto campo = [q](rep::Band& b, const char* c, double x, double y, double w, core::Font f,
                     const std::string& formato = {}) {
        auto& t = b.Add<rep::DBText>();
        t.SetDataSet(q);
        t.SetDataField(c);
        t.SetBounds(x, y, w, f.size * 0.45);
        t.SetFont(f);
        // Clipping keeps a long text inside its own column: the product description ends at 2 +
        // 106 = 108, and the next column starts at 110.
        t.SetClipped(true);
        // Passing a format marks the field as a number, which also aligns it to the right under
        // its right-aligned heading.
        if (!formato.empty()) {
            t.SetDisplayFormat(formato);
            t.SetAlignment(rep::Align::Right);
        }
    };
    rep::Band& cab = r.PageHeader();
    cab.SetHeight(32);
    auto& logo = cab.Add<rep::Image>();
    logo.SetBounds(0, 0, 30, 15);
    logo.SetPicture(logotipo_);
    rotulo(cab, "Saldo Estoque", 70, 3, 80, fonte(14, true));
    rotulo(cab, regiao ? "Região de Venda:" : "Equipe de Venda:", 0, 18, 30, fonte(9, true));
    // Each query supplies its own name field, so the field chosen here must match the query chosen
    // above.
    campo(cab, regiao ? "REGIAO_VENDA" : "EQUIPE_VENDA", 30, 18, 110, fonte(9));
    rotulo(cab, "Data:", 145, 18, 12, fonte(9, true));
    campo(cab, "DATA", 157, 18, 33, fonte(9));
    rotulo(cab, "Produto", 2, 26, 100, fonte(9, true));
    // The numeric headings use the same positions and widths as the detail fields below: 110, 136
    // and 160, with the last ending at 190. Move both together.
    rotulo(cab, "Alocado", 110, 26, 24, fonte(9, true), rep::Align::Right);
    rotulo(cab, "Vendido", 136, 26, 24, fonte(9, true), rep::Align::Right);
    rotulo(cab, "Saldo para Venda", 160, 26, 30, fonte(9, true), rep::Align::Right);
    rep::Band& d = r.Detail();
    d.SetHeight(5);
    // Lines alternate grey and white, the first grey.
    auto& fundo = d.Add<rep::Shape>();
    fundo.SetShapeKind(rep::Shape::Kind::FilledRectangle);
    fundo.SetBounds(0, 0, 190, 5);
    // The shade starts at white because BeforePrint flips it ahead of each line: the first flip
    // gives 219/255, about 0.86, and the next returns to 1.
    fundo.SetGray(1);
    d.BeforePrint = [&fundo](rep::Band&) { fundo.SetGray(fundo.Gray() == 1 ? 219.0 / 255.0 : 1); };
    campo(d, "DESCRICAO_PRODUTO", 2, 0.7, 106, fonte(8));
    campo(d, "ESTOQUE", 110, 0.7, 24, fonte(8), "#,0.000");
    campo(d, "VENDIDOS", 136, 0.7, 24, fonte(8), "#,0.000");
    campo(d, "DISPONIVEL", 160, 0.7, 30, fonte(8), "#,0.000");
    rep::Band& rod = r.PageFooter();
    rod.SetHeight(7);
    rotulo(rod, "KORVA - Sistemas Corporativos", 0, 2, 60, fonte(7));
    auto& data = rod.Add<rep::SystemData>();
    data.SetDataKind(rep::SystemData::Kind::DateTime);
    data.SetPrefix("Emissão: ");
    data.SetBounds(62, 2, 50, 3.2);
    data.SetFont(fonte(7));
    auto& pag = rod.Add<rep::SystemData>();
    pag.SetPrefix("Pag.: ");
    pag.SetBounds(115, 2, 25, 3.2);
    pag.SetFont(fonte(7));
    rotulo(rod, "Usuário:", 142, 2, 12, fonte(7));
    campo(rod, "USUARIO", 154, 2, 36, fonte(7));
    return relatorio;
}

void TF_DigitacaoPedidoConsultaSaldo::SpeedButton1Click(ui::Component*) {
    auto relatorio = MontaRelatorio();
    // A new report is built on each click. The preview gets a plain pointer, and `relatorio` keeps
    // ownership until the handler ends.
    if (relatorio) MostraPreview(relatorio.get());
}
