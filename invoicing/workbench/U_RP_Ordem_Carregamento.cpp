// The delivery orders of "AGRI" companies: for a range of load lists, one "Ordem de
// Entrega" per load list with the products of its invoiced notes, previewed on screen.
#include <memory>

#include "invoicing/workbench/U_Faturamento.h"
#include "invoicing/workbench/U_Faturamento_Impressao_Parametros.h"
#include "platform/core/Exceptions.h"
#include "platform/print/report/Report.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "shell/GlobalSessao.h"
#include "shell/U_Global.h"
#include "shell/dialogs/U_Preview.h"

using ui::Make;
namespace rep = print::report;

namespace {

// Lays out the delivery-order report once for the workbench window and fills it again for each
// print. CriaOrdemCarregamento builds the query, the bands and the button's handler, and must run
// before anything is printed. A click asks for a range and passes it to ImprimeOrdensEntrega,
// which puts the notes found under key 0 of the IN-list, opens the report's query and shows the
// preview. The report keeps pointers to that query and to some of its own labels, so these must
// live as long as it does.
core::Font Fonte(double size, bool bold = false) {
    core::Font f;
    f.size = size;
    f.bold = bold;
    return f;
}

}  // namespace

void TF_Faturamento::CriaOrdemCarregamento() {
    Q_Ordem_Carregamento = NovaQuery(this, "Q_Ordem_Carregamento", U_Faturamento_sql::ORDEM_CARREGAMENTO);
    DS_Ordem_Carregamento = NovaFonte(this, "DS_Ordem_Carregamento", Q_Ordem_Carregamento);

    auto relatorio = std::make_shared<rep::Report>();
    // A plain pointer for everyday use; ownership stays with the shared pointer, passed to Dono
    // below. Without that holder the report would be destroyed when this method returns.
    RP_Ordem_Carregamento = relatorio.get();
    // The report lives as long as the window (a form file keeps it as a component).
    struct Dono : ui::Component {
        explicit Dono(ui::Component* o, std::shared_ptr<rep::Report> r) : ui::Component(o), report(std::move(r)) {}
        std::shared_ptr<rep::Report> report;
    };
    new Dono(this, relatorio);

    rep::Report& r = *RP_Ordem_Carregamento;
    r.SetTitle("Ordem de Entrega");
    r.SetDataSet(Q_Ordem_Carregamento);
    db::DataSet* ds = Q_Ordem_Carregamento;
    // Places a fixed text and returns it for further settings. The height follows the font: size 9
    // gives 4.05, which fits the 5-unit step between rows.
    auto label = [](rep::Band& b, const std::string& texto, double x, double y, double w, core::Font f) {
        auto& l = b.Add<rep::Label>();
        l.SetCaption(texto);
        l.SetLeft(x);
        l.SetTop(y);
        l.SetWidth(w);
        l.SetHeight(f.size * 0.45);
        l.SetFont(f);
        return &l;
    };
    // The same placing for a field of the report's query. Clipping keeps a long value inside its
    // width, so it does not run into the next column.
    auto campo = [ds](rep::Band& b, const char* field, double x, double y, double w, core::Font f) {
        auto& t = b.Add<rep::DBText>();
        t.SetDataSet(ds);
        t.SetDataField(field);
        t.SetLeft(x);
        t.SetTop(y);
        t.SetWidth(w);
        t.SetHeight(f.size * 0.45);
        t.SetFont(f);
        t.SetClipped(true);
        return &t;
    };
    auto linha = [](rep::Band& b, double x, double y, double w) {
        auto& s = b.Add<rep::Shape>();
        s.SetShapeKind(rep::Shape::Kind::HorizontalLine);
        s.SetLeft(x);
        s.SetTop(y);
        s.SetWidth(w);
        s.SetHeight(0.5);
        s.SetGray(0);
    };

    rep::Band& cab = r.PageHeader();
    cab.SetHeight(40);
    auto& logo = cab.Add<rep::Image>();
    // RP_Ordem_CarregamentoBeforePrint finds the image by this name; the two texts must stay
    // equal.
    logo.SetName("ppImage1");
    logo.SetLeft(0);
    logo.SetTop(0);
    logo.SetWidth(30);
    logo.SetHeight(18);
    label(cab, "Ordem de Entrega", 70, 2, 60, Fonte(13, true));
    label(cab, "Nº", 145, 2, 8, Fonte(12, true));
    // The format groups thousands and shows no decimals, so load list 12345 prints with a
    // separator after the 12.
    campo(cab, "SEQUENCIAL_ROMANEIO", 153, 2, 37, Fonte(12, true))->SetDisplayFormat("#,0;-#,0");
    label(cab, "Data", 145, 9, 10, Fonte(10));
    campo(cab, "DATA_SAIDA_ROMANEIO", 157, 9, 33, Fonte(10))->SetDisplayFormat("dd/mm/yyyy");
    campo(cab, "RAZAO_SOCIAL_EMPRESA", 35, 14, 155, Fonte(10, true));
    const core::Font f8 = Fonte(8);
    label(cab, "CNPJ:", 35, 20, 12, f8);
    campo(cab, "CNPJ_EMPRESA", 47, 20, 40, f8);
    label(cab, "Insc.Est.:", 90, 20, 16, f8);
    campo(cab, "INSCRICAO_EMPRESA", 106, 20, 30, f8);
    label(cab, "Fone:", 130, 20, 10, f8);
    campo(cab, "FONE_EMPRESA", 139, 20, 32, f8);
    label(cab, "Fax:", 172, 20, 8, f8);
    campo(cab, "FAX_EMPRESA", 179, 20, 25, f8);
    label(cab, "End.:", 35, 25, 10, f8);
    campo(cab, "ENDERECO_EMPRESA", 45, 25, 80, f8);
    label(cab, "Cep:", 128, 25, 8, f8);
    campo(cab, "CEP_EMPRESA", 136, 25, 20, f8);
    label(cab, "Cidade:", 35, 30, 13, f8);
    campo(cab, "CIDADE_EMPRESA", 48, 30, 60, f8);
    label(cab, "UF:", 110, 30, 6, f8);
    campo(cab, "UF_EMPRESA", 116, 30, 10, f8);
    linha(cab, 0, 37, 190);
    cab.BeforePrint = [this](rep::Band&) { RP_Ordem_CarregamentoBeforePrint(); };

    rep::Group& g = r.AddGroup("SEQUENCIAL_ROMANEIO");
    // Each load list starts on a page of its own, so the sheets can be handed out separately.
    g.newPage = true;
    rep::Band& gh = g.header;
    gh.SetHeight(42);
    const core::Font f9 = Fonte(9), f9b = Fonte(9, true);
    label(gh, "Cliente:", 0, 1, 20, f9b);
    campo(gh, "RAZAO_SOCIAL_CLIENTE", 20, 1, 110, f9);
    label(gh, "Fone:", 135, 1, 12, f9b);
    campo(gh, "FONE_CLIENTE", 147, 1, 43, f9);
    label(gh, "Endereço:", 0, 6, 20, f9b);
    campo(gh, "ENDERECO_PROPRIEDADE", 20, 6, 110, f9);
    label(gh, "Cep:", 135, 6, 12, f9b);
    campo(gh, "CEP_PROPRIEDADE", 147, 6, 43, f9);
    label(gh, "Cidade:", 0, 11, 20, f9b);
    campo(gh, "CIDADE_PROPRIEDADE", 20, 11, 80, f9);
    label(gh, "UF:", 105, 11, 8, f9b);
    campo(gh, "UF_PROPRIEDADE", 113, 11, 15, f9);
    label(gh, "CNPJ:", 0, 16, 20, f9b);
    campo(gh, "CNPJ_CLIENTE", 20, 16, 60, f9);
    label(gh, "Insc.Est.:", 85, 16, 20, f9b);
    campo(gh, "INSCRICAO_CLIENTE", 105, 16, 50, f9);
    label(gh, "Transportador:", 0, 21, 26, f9b);
    campo(gh, "RAZAO_SOCIAL_TRANSPORTADORA", 26, 21, 84, f9);
    label(gh, "Endereço:", 112, 21, 18, f9b);
    campo(gh, "ENDERECO_TRANSPORTADORA", 130, 21, 60, f9);
    label(gh, "Cidade:", 0, 26, 20, f9b);
    campo(gh, "CIDADE_TRANSPORTADORA", 20, 26, 80, f9);
    label(gh, "UF:", 105, 26, 8, f9b);
    campo(gh, "UF_TRANSPORTADORA", 113, 26, 15, f9);
    label(gh, "Motorista:", 0, 31, 20, f9b);
    campo(gh, "NOME_MOTORISTA", 20, 31, 70, f9);
    label(gh, "CPF:", 92, 31, 9, f9b);
    campo(gh, "CPF_MOTORISTA", 101, 31, 32, f9);
    label(gh, "Placa:", 135, 31, 12, f9b);
    campo(gh, "PLACA_VEICULO", 147, 31, 43, f9);
    label(gh, "Itinerário:", 0, 36, 20, f9b);
    campo(gh, "ITINERARIO", 20, 36, 170, f9);
    // This height is the one that counts: the column titles below start at 43 and are 4.05 high,
    // ending at 47.05.
    gh.SetHeight(48);
    label(gh, "Nota", 0, 43, 20, f9b);
    label(gh, "Produto", 22, 43, 90, f9b);
    label(gh, "Unidade", 114, 43, 25, f9b);
    // Title and quantity share the same box, 140 to 162, and both align right. The titles' left
    // positions and widths repeat those of the detail fields below; move them together.
    label(gh, "Quantidade", 140, 43, 22, f9b)->SetAlignment(rep::Align::Right);
    label(gh, "Volumes", 167, 43, 23, f9b);

    rep::Band& d = r.Detail();
    // A row's text starts at 0.5 and ends at 4.55, inside the 5 units.
    d.SetHeight(5);
    campo(d, "NOTA_SAIDA", 0, 0.5, 20, f9);
    campo(d, "DESCRICAO_PRODUTO", 22, 0.5, 90, f9);
    campo(d, "DESCRICAO_UNIDADE", 114, 0.5, 25, f9);
    auto* qtd = campo(d, "QUANTIDADE", 140, 0.5, 22, f9);
    qtd->SetDisplayFormat("#,0;-#,0");
    qtd->SetAlignment(rep::Align::Right);
    campo(d, "VOLUMES", 167, 0.5, 23, f9);

    rep::Band& gf = g.footer;
    // The lowest text, the CNPJ under the signatures, starts at 50 and ends at 54.05. The company
    // signs on the left, 0 to 85, and the customer on the right, 105 to 190.
    gf.SetHeight(60);
    auto& decl = gf.Add<rep::Memo>();
    decl.SetLines(
        "Declaro para os devidos fins, que retirei os produtos acima discriminados em perfeito estado e condições de "
        "uso.");
    decl.SetLeft(0);
    decl.SetTop(6);
    decl.SetWidth(190);
    decl.SetHeight(10);
    decl.SetFont(f9);
    linha(gf, 0, 26, 80);
    label(gf, "Responsável pela Entrega", 0, 27, 80, f9)->SetAlignment(rep::Align::Center);
    campo(gf, "DATA_EXTENSO", 100, 22, 90, f9)->SetAlignment(rep::Align::Right);
    linha(gf, 0, 44, 85);
    campo(gf, "RAZAO_SOCIAL_EMPRESA", 0, 45, 85, f9)->SetAlignment(rep::Align::Center);
    campo(gf, "CNPJ_EMPRESA", 0, 50, 85, f9)->SetAlignment(rep::Align::Center);
    linha(gf, 105, 44, 85);
    // The customer who signs is the one the header names: the group's first row. The
    // footer prints on the group's last row, which may be a note of another customer.
    auto* assinaNome = label(gf, "", 105, 45, 85, f9);
    auto* assinaCnpj = label(gf, "", 105, 50, 85, f9);
    assinaNome->SetName("lblClienteAssinatura");
    assinaCnpj->SetName("lblCnpjClienteAssinatura");
    for (rep::Label* l : {assinaNome, assinaCnpj}) l->SetAlignment(rep::Align::Center);
    // Captions are copied while the query stands on the group's first row. The pointers are
    // captured by value because this handler runs long after the local variables are gone.
    gh.BeforePrint = [ds, assinaNome, assinaCnpj](rep::Band&) {
        assinaNome->SetCaption(ds->FieldByName("RAZAO_SOCIAL_CLIENTE")->AsString());
        assinaCnpj->SetCaption(ds->FieldByName("CNPJ_CLIENTE")->AsString());
    };

    b_ordem_entrega->OnClick = [this](ui::Component* s) { b_ordem_entregaClick(s); };
}

// The logo is read once per window; a logo that cannot be read leaves the frame empty.
void TF_Faturamento::RP_Ordem_CarregamentoBeforePrint() {
    auto* logo = dynamic_cast<rep::Image*>(RP_Ordem_Carregamento->PageHeader().Find("ppImage1"));
    // A hidden logo leaves the flag unset, so it can still be loaded at a later print if shown by
    // then.
    if (!logo || !logo->Visible() || logoCarregado_) return;
    // Set before the attempt, so a failed read is not repeated for every page.
    logoCarregado_ = true;
    try {
        std::unique_ptr<TBitmap> b = LogotipoEmpresa();
        // Building the text from the two iterators keeps zero bytes, which a picture may contain.
        if (b && !b->Empty()) logo->SetPicture(std::string(b->Bytes.begin(), b->Bytes.end()));
    } catch (...) {}
}

void TF_Faturamento::b_ordem_entregaClick(ui::Component*) {
    // Stopped before the modal window opens, so the automatic re-query does not run while the user
    // is choosing.
    Timer1->SetEnabled(false);
    // Whatever way the action ends, the automatic re-query comes back as the company has it.
    struct Religa {
        TF_Faturamento* f;
        // Being a destructor, this also runs on a cancelled window or an exception. The parameter
        // decides, not the timer's earlier state: with any value but 1 it stays off.
        ~Religa() {
            if (f->ParametroInt("PESQUISA_AUTOMATICA_ROMANEIO") == 1) f->Timer1->SetEnabled(true);
        }
    } religa{this};

    TF_Faturamento_Impressao_Parametros* p = F_Faturamento_Impressao_Parametros;
    // The window is shared and nothing here makes these controls visible again; a use that needs
    // them must show them itself.
    for (ui::Control* c :
         std::initializer_list<ui::Control*>{p->Label6, p->boleto_1, p->Label3, p->boleto_2, p->Label4, p->b_banco,
                                             p->CurrencyEdit1, p->Label5, p->rgTipoImpressao})
        c->SetVisible(false);
    // B_OKClick sets mrOk only when both ends are non-zero and in order: 10 to 12 passes, 12 to 10
    // is refused.
    if (p->ShowModal() != ui::mrOk) return;
    ImprimeOrdensEntrega(p->Romaneio_Inicial->AsInteger(), p->Romaneio_Final->AsInteger());
}

// The generated and printed notes of the load lists, one delivery order per load list, in
// the preview; also the invoiced-note list's "&Ordem Entrega" for its note's load list.
void TF_Faturamento::ImprimeOrdensEntrega(std::int64_t inicial, std::int64_t final) {
    auto q = NovaQuery(U_Faturamento_sql::NOTAS_ORDEM_ENTREGA);
    q->ParamByName("sequencial_romaneio_inicial")->SetAsInteger(inicial);
    q->ParamByName("sequencial_romaneio_final")->SetAsInteger(final);
    q->Open();
    // Key 0 is emptied first, or notes of an earlier print would mix with these. It is cleared
    // even when the new range has no notes.
    LimpaClausulaIn(0);
    for (q->First(); !q->Eof(); q->Next())
        InsereClausulaIn(0, Variant(q->FieldByName("sequencial_nota_saida")->AsInteger()));
    // Tests whether the query has rows, not where its cursor stands, so it still works after the
    // loop has reached the end.
    if (q->IsEmpty()) {
        ui::MessageDlg("Não há ordens de entrega a serem impressas !", ui::mtInformation, {ui::mbOK});
        return;
    }

    // Closed first so that the opening below reads the notes just put under key 0 and not rows
    // left from before.
    Q_Ordem_Carregamento->Close();
    struct Fecha {
        db::Query* q;
        // Closes the query once the preview call returns, and also if opening it or previewing
        // throws.
        ~Fecha() { q->Close(); }
    } fecha{Q_Ordem_Carregamento};
    Q_Ordem_Carregamento->Open();
    MostraPreview(RP_Ordem_Carregamento);
}
