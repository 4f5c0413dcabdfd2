/*
 * Prints sales orders in two ways: straight to a dot-matrix printer at fixed line and column
 * positions, or as a banded graphical report built here and returned to the caller. Both paths
 * read the caller's order and item datasets, and a caller-supplied callback prepares the items
 * before an order's lines are read. The matrix path loops over the orders itself. The report path
 * only lays out bands and installs event closures, which run later, while the report prints.
 * CasasPreco serves both paths by finding the price precision of an order, and it moves the shared
 * item cursor while doing so.
 */
#include "orders/impressao/ImpressaoPedidos.h"

#include <algorithm>

#include "platform/core/Decimal.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/db/DataSet.h"
#include "shell/GlobalTexto.h"

namespace rep = print::report;

namespace pedidos {

namespace {

std::string Texto(db::DataSet& d, const char* campo) { return d.FieldByName(campo)->AsString(); }
double Numero(db::DataSet& d, const char* campo) { return d.FieldByName(campo)->AsFloat(); }
std::string Corta(const std::string& s, std::size_t n) { return core::Copy(s, 1, static_cast<int>(n)); }

// Right-aligned so that it ends at column 80.
void ImpDireita(print::TRDprint& rd, int linha, const std::string& texto) {
    // Columns count from 1, so a 15-character text starts at 66 and fills up to 80. A text longer
    // than 80 characters is held at column 1 rather than given a zero or negative position.
    rd.Imp(linha, std::max(1, 81 - static_cast<int>(core::Length(texto))), texto);
}

}  // namespace

// Finds the largest number of decimals among the item prices by walking the whole dataset. The
// cursor is left on the first row, so a caller in the middle of its own loop must save and restore
// its position. An empty dataset gives 0.
int CasasPreco(db::DataSet& itens) {
    int casas = 0;
    for (itens.First(); !itens.Eof(); itens.Next()) {
        const std::string t = core::DecimalText(itens.FieldByName("VALOR_UNITARIO")->AsFloat());
        const auto ponto = t.find('.');
        // A price whose text is 1.125 has size 5 and its point at index 1, giving 3 decimals. A
        // text without a point leaves the maximum unchanged.
        if (ponto != std::string::npos) casas = std::max(casas, static_cast<int>(t.size() - ponto - 1));
    }
    itens.First();
    return casas;
}

void ImprimePedidoMatricial(print::TRDprint& rd, db::DataSet& pedido, db::DataSet& itens, int s) {
    const std::string linha(80, '-');
    rd.Imp(s + 1, 2, "PEDIDO " + Texto(pedido, "NUMERO_PEDIDO"));
    ImpDireita(rd, s + 1, "DATA " + core::FormatDateTime("dd/mm/yyyy", pedido.FieldByName("DATA_EMISSAO")->AsDateTime()));
    rd.Imp(s + 2, 1, linha);
    // The left column keeps to 48 characters and the right one to column 80, so neither
    // runs into the other nor off the form.
    rd.Imp(s + 3, 2,
           Corta("CLIENTE    " + Texto(pedido, "CODIGO_CLIENTE") + " - " + Texto(pedido, "NOME_CLIENTE"), 48));
    rd.Imp(s + 3, 50, Corta("VENDEDOR " + Texto(pedido, "NOME_FANTASIA_REPRESENTANTE"), 31));
    rd.Imp(s + 4, 2, Corta("ENDERECO   " + Texto(pedido, "CLIENTE_ENDERECO_NUMERO"), 48));
    rd.Imp(s + 4, 50, Corta("BAIRRO   " + Texto(pedido, "CLIENTE_BAIRRO"), 31));
    rd.Imp(s + 5, 2, Corta("CIDADE     " + Texto(pedido, "CLIENTE_CIDADE") + "-" + Texto(pedido, "CLIENTE_UF"), 48));
    rd.Imp(s + 5, 50, Corta("FONE     " + Texto(pedido, "FONE_CLIENTE"), 31));
    // This row has no right-hand column, so it may take 79 characters from column 2 and still end
    // at column 80.
    rd.Imp(s + 6, 2,
           Corta("COND PAGTO " + Texto(pedido, "DESCRICAO_CONDICAO_PAGAMENTO") + " - " +
                     Texto(pedido, "ESPECIE_COBRANCA"),
                 79));
    rd.Imp(s + 7, 1, linha);
    rd.Imp(s + 8, 2, "PRODUTO");
    rd.Imp(s + 8, 10, "DESCRIÇÃO");
    rd.Imp(s + 8, 52, "UNID.");
    rd.Imp(s + 8, 60, "QTDE");
    ImpDireita(rd, s + 8, "UNITÁRIO");
    rd.Imp(s + 9, 1, linha);
    // The mask is chosen once per order, so its prices share the same minimum number of decimals.
    // This has to come before the item loop because CasasPreco moves the same cursor.
    const std::string mascaraPreco = CasasPreco(itens) < 3 ? ",0.00#" : ",0.0000#";
    int l = s + 10;
    for (itens.First(); !itens.Eof(); itens.Next()) {
        // Items fill up to line s + 26: "**Continua**" and the closing lines keep their own.
        if (l > s + 26) {
            // Lines s + 10 to s + 26 hold 17 items, so an 18th brings the loop here. Printing then
            // resumes on the new page at the same offset s, starting at s + 11, which leaves room
            // for 16 items before the next break. The order heading is not repeated.
            ImpDireita(rd, s + 27, "**Continua**");
            rd.Novapagina();
            l = s + 11;
        }
        rd.Imp(l, 2, Texto(itens, "CODIGO_PRODUTO"));
        rd.Imp(l, 10, Corta(Texto(itens, "NOME"), 40));
        rd.Imp(l, 52, Texto(itens, "TIPO_UNIDADE_MEDIDA_PRODUTO"));
        rd.Imp(l, 60, core::FormatFloat(",0.00#", Numero(itens, "QUANTIDADE")));
        ImpDireita(rd, l, core::FormatFloat(mascaraPreco, Numero(itens, "VALOR_UNITARIO")));
        ++l;
    }
    // The closing lines have fixed places, so a short order leaves blank lines above them instead
    // of pulling them up.
    rd.Imp(s + 28, 3, "FAVOR CONFERIR A MERCADORIA NO ATO DA ENTREGA");
    rd.Imp(s + 29, 3, "NAO ACEITAREMOS RECLAMACOES POSTERIORES");
}

// Prints the orders in sequence, one or two to a page. inicio holds the offset for the next order,
// and naPagina tells which half of the page is being filled.
void ImprimePedidosMatricial(print::TRDprint& rd, db::DataSet& pedidos, db::DataSet& itens,
                             const std::function<void()>& abreItens, bool umPorPagina) {
    int inicio = 1, naPagina = 1;
    bool primeira = true;
    for (pedidos.First(); !pedidos.Eof(); pedidos.Next()) {
        // A new page only when another order follows: no blank page at the end.
        if (!primeira && inicio == 1) rd.Novapagina();
        primeira = false;
        // Runs once the order cursor is on the current row and before any item is read, so the
        // callback can load the items of that order. Without a callback the items dataset is read
        // as it stands.
        if (abreItens) abreItens();
        ImprimePedidoMatricial(rd, pedidos, itens, inicio);
        if (umPorPagina) {
            inicio = 1;
        } else if (naPagina < 2) {
            // With two per page, the first order prints at offset 1 and sets 35 for the second.
            // The second resets the offset to 1 and naPagina to 0, which the increment below turns
            // back into 1. The third order then finds offset 1 and starts a new page.
            inicio = 35;
        } else {
            naPagina = 0;
            inicio = 1;
        }
        ++naPagina;
    }
}

}  // namespace pedidos

namespace pedidos {

namespace {

core::Font Fonte(double tamanho, bool negrito = false) {
    core::Font f;
    f.size = tamanho;
    f.bold = negrito;
    return f;
}

// Small builders that add an element to a band and set its position, font and data binding. The
// band holds the element and the returned pointer is only a way to reach it, so closures that keep
// such a pointer depend on the report still being alive.
struct Montador {
    rep::Report& r;
    rep::Label* Rotulo(rep::Band& b, const std::string& texto, double x, double y, double w, core::Font f = Fonte(8, true)) {
        auto& l = b.Add<rep::Label>();
        l.SetCaption(texto);
        // The height follows the font size: 8 gives 3.6 and 14 gives 6.3.
        l.SetBounds(x, y, w, f.size * 0.45);
        l.SetFont(f);
        return &l;
    }
    rep::DBText* Campo(rep::Band& b, db::DataSet* ds, const char* campo, double x, double y, double w,
                       const std::string& formato = {}, core::Font f = Fonte(8)) {
        auto& t = b.Add<rep::DBText>();
        t.SetDataSet(ds);
        t.SetDataField(campo);
        t.SetBounds(x, y, w, f.size * 0.45);
        t.SetFont(f);
        // Long text is cut at the field's bounds, so it does not print over the neighbouring
        // column.
        t.SetClipped(true);
        // A format also marks the field as a number and aligns it right. Fields without one, dates
        // included, keep the default display and alignment.
        if (!formato.empty()) {
            t.SetDisplayFormat(formato);
            t.SetAlignment(rep::Align::Right);
        }
        return &t;
    }
    // Adds a calculated field for a footer. Neither the kind of calculation nor a reset point is
    // set here, so both come from the defaults of DBCalc.
    rep::DBCalc* Soma(rep::Band& b, db::DataSet* ds, const char* campo, double x, double y, double w,
                      const std::string& formato) {
        auto& c = b.Add<rep::DBCalc>();
        c.SetDataSet(ds);
        c.SetDataField(campo);
        c.SetDisplayFormat(formato);
        c.SetBounds(x, y, w, 8 * 0.45);
        c.SetFont(Fonte(8, true));
        c.SetAlignment(rep::Align::Right);
        return &c;
    }
    void Linha(rep::Band& b, double y) {
        auto& s = b.Add<rep::Shape>();
        s.SetShapeKind(rep::Shape::Kind::HorizontalLine);
        s.SetBounds(0, y, 190, 0.5);
        s.SetGray(0);
    }
};

// One item column, from which the heading, the detail field and, where it applies, the total are
// built. An empty campo means that the column shows a running number instead of a dataset field.
struct Coluna {
    const char* titulo;
    const char* campo;
    double x, w;
    std::string formato;  // a number's mask; empty for text
};

}  // namespace

// Builds the report for the chosen layout and hands ownership to the caller; nothing is printed
// here. The closures keep raw pointers to the order and item datasets, so both must outlive the
// report. The settings object itself is not captured, and its item callback is copied.
std::unique_ptr<rep::Report> MontaRelatorioPedidos(const RelatorioPedidos& c) {
    auto relatorio = std::make_unique<rep::Report>();
    rep::Report& r = *relatorio;
    Montador m{r};
    db::DataSet* ped = c.pedidos;
    db::DataSet* it = c.itens;
    r.SetTitle("Pedidos de Venda");
    r.SetDataSet(ped);

    rep::Band& cab = r.PageHeader();
    cab.SetHeight(20);
    auto& logo = cab.Add<rep::Image>();
    logo.SetName("ppLogo");
    logo.SetBounds(0, 0, 30, 15);
    logo.SetPicture(c.logotipo);
    m.Rotulo(cab, "Pedidos de Venda", 70, 4, 80, Fonte(14, true));
    m.Linha(cab, 18);

    rep::Band& rod = r.PageFooter();
    rod.SetHeight(8);
    m.Linha(rod, 1);
    m.Rotulo(rod, "KORVA - Sistemas Corporativos", 0, 2.5, 70, Fonte(7));
    auto& data = rod.Add<rep::SystemData>();
    data.SetDataKind(rep::SystemData::Kind::DateTime);
    data.SetPrefix("Emissão: ");
    data.SetBounds(80, 2.5, 60, 3.2);
    data.SetFont(Fonte(7));
    auto& pagina = rod.Add<rep::SystemData>();
    pagina.SetDataKind(rep::SystemData::Kind::PageNumber);
    pagina.SetPrefix("Página: ");
    pagina.SetBounds(160, 2.5, 30, 3.2);
    pagina.SetFont(Fonte(7));
    pagina.SetAlignment(rep::Align::Right);

    rep::Group& g = r.AddGroup("NUMERO_PEDIDO");
    // This is the starting value. For two orders per page it begins as false, and the header's
    // AfterPrint handler below then switches it while printing.
    g.newPage = c.formato == FormatoPagina::UmPorPagina || c.layout == LayoutPedido::ModeloB;
    rep::Band& gh = g.header;
    // True for model B as well as for the sales layout; both get the full order heading and the
    // registration warning in the footer.
    const bool venda = c.layout != LayoutPedido::Distribuicao;
    const core::Font rot = Fonte(8, true);
    m.Rotulo(gh, "Número Pedido:", 0, 2, 25, rot);
    m.Campo(gh, ped, "NUMERO_PEDIDO", 25, 2, 25, {}, Fonte(9, true));
    if (venda) {
        m.Rotulo(gh, "Romaneio:", 55, 2, 18, rot);
        m.Campo(gh, ped, "SEQUENCIAL_ROMANEIO", 73, 2, 20);
        m.Rotulo(gh, "Ordem de Entrega:", 95, 2, 28, rot);
        m.Campo(gh, ped, "ORDEM_CARREGAMENTO", 123, 2, 15);
        m.Rotulo(gh, "Situação:", 140, 2, 16, rot);
        m.Campo(gh, ped, "SITUACAO_PED", 156, 2, 34);
        m.Rotulo(gh, "Empresa:", 0, 7, 16, rot);
        m.Campo(gh, ped, "RAZAO_SOCIAL_EMPRESA", 16, 7, 100);
        m.Rotulo(gh, "CNPJ:", 120, 7, 10, rot);
        // Created without text because its caption depends on the current order; the BeforePrint
        // handler below fills it, as it does for the customer's number.
        auto* cnpj = m.Rotulo(gh, "", 130, 7, 60, Fonte(8));
        m.Rotulo(gh, "Agente:", 0, 12, 16, rot);
        m.Campo(gh, ped, "RAZAO_SOCIAL_REPRESENTANTE", 16, 12, 100);
        m.Rotulo(gh, "Data Emissão:", 120, 12, 22, rot);
        m.Campo(gh, ped, "DATA_EMISSAO", 142, 12, 25);
        m.Rotulo(gh, "Data Entrega:", 120, 17, 22, rot);
        m.Campo(gh, ped, "DATA_ENTREGA", 142, 17, 25);
        m.Rotulo(gh, "Cliente:", 0, 17, 16, rot);
        m.Campo(gh, ped, "NOME_CLIENTE", 16, 17, 100);
        m.Rotulo(gh, "CNPJ:", 0, 22, 16, rot);
        auto* cgc = m.Rotulo(gh, "", 16, 22, 60, Fonte(8));
        // The CNPJs print with their mask; a number without digits prints as it is.
        gh.BeforePrint = [ped, cnpj, cgc](rep::Band&) {
            for (auto [rotulo, campo] : {std::pair{cnpj, "CNPJ_EMPRESA"}, std::pair{cgc, "CGC_CLIENTE"}}) {
                std::string t = ped->FieldByName(campo)->AsString();
                try {
                    // The length is tested on trimmed text, and only 14 characters are taken for a
                    // CNPJ. An 11-digit CPF therefore prints unmasked. An exception while
                    // formatting is swallowed, so one bad number does not stop the printout.
                    if (core::Length(core::Trim(t)) == 14) FormataCNPJ(t);
                } catch (const std::exception&) {
                }
                rotulo->SetCaption(t);
            }
        };
        m.Rotulo(gh, "Endereço:", 0, 27, 16, rot);
        m.Campo(gh, ped, "CLIENTE_ENDERECO_NUMERO", 16, 27, 100);
        m.Rotulo(gh, "Cidade:", 0, 32, 16, rot);
        m.Campo(gh, ped, "CLIENTE_CIDADE", 16, 32, 60);
        m.Rotulo(gh, "UF:", 80, 32, 8, rot);
        m.Campo(gh, ped, "CLIENTE_UF", 88, 32, 10);
        m.Rotulo(gh, "CEP:", 100, 32, 10, rot);
        m.Campo(gh, ped, "CLIENTE_CEP", 110, 32, 25);
        m.Rotulo(gh, "Categoria:", 0, 37, 18, rot);
        m.Campo(gh, ped, "DESCRICAO_CATEGORIA", 18, 37, 75);
        m.Rotulo(gh, "Tabela Preço:", 95, 37, 22, rot);
        m.Campo(gh, ped, "DESCRICAO_TABELA_PRECO", 117, 37, 73);
        m.Rotulo(gh, "Condição Pgto:", 0, 42, 24, rot);
        m.Campo(gh, ped, "DESCRICAO_CONDICAO_PAGAMENTO", 24, 42, 69);
        m.Rotulo(gh, "Espécie Pgto:", 95, 42, 22, rot);
        m.Campo(gh, ped, "DESCRICAO_ESPECIE_COBRANCA", 117, 42, 73);
        gh.SetHeight(48);
    } else {
        m.Rotulo(gh, "Cliente:", 55, 2, 14, rot);
        m.Campo(gh, ped, "NOME_CLIENTE", 69, 2, 121);
        m.Rotulo(gh, "Cidade:", 0, 7, 14, rot);
        m.Campo(gh, ped, "CLIENTE_CIDADE", 14, 7, 60);
        m.Rotulo(gh, "UF:", 76, 7, 8, rot);
        m.Campo(gh, ped, "CLIENTE_UF", 84, 7, 10);
        m.Rotulo(gh, "CEP:", 96, 7, 10, rot);
        m.Campo(gh, ped, "CLIENTE_CEP", 106, 7, 25);
        m.Rotulo(gh, "Data Emissão:", 0, 12, 22, rot);
        m.Campo(gh, ped, "DATA_EMISSAO", 22, 12, 25);
        m.Rotulo(gh, "Data Entrega:", 60, 12, 22, rot);
        m.Campo(gh, ped, "DATA_ENTREGA", 82, 12, 25);
        m.Rotulo(gh, "Data Embarque:", 120, 12, 24, rot);
        m.Campo(gh, ped, "DATA_FATURAMENTO", 144, 12, 25);
        gh.SetHeight(18);
    }
    // Two orders share a page: after every second order header the next one breaks.
    if (c.formato == FormatoPagina::DoisPorPagina && c.layout != LayoutPedido::ModeloB) {
        // The counter is shared by the handler and any copies of it, and lives on after this
        // function returns. It goes from 1 to 2 after the first header, which keeps the next order
        // on the page. After the second it reaches 3, so the break is turned on for the third
        // order and the count returns to 1.
        auto naPagina = std::make_shared<int>(1);
        gh.AfterPrint = [naPagina, &g](rep::Band&) {
            ++*naPagina;
            if (*naPagina < 3) {
                g.newPage = false;
            } else {
                g.newPage = true;
                *naPagina = 1;
            }
        };
    }
    // The main detail band stays empty, since the items print in the sub-detail below.
    r.Detail().SetHeight(0);

    // Columns are matched by field name further down, both for the price precision and for the
    // totals. Changing a field name in these tables without changing those tests drops the special
    // handling silently.
    std::vector<Coluna> colunas;
    switch (c.layout) {
        case LayoutPedido::Venda:
            colunas = {{"Produto", "CODIGO_PRODUTO", 0, 16, {}},
                       {"Descrição", "NOME", 17, 68, {}},
                       {"Quantidade", "QUANTIDADE", 86, 20, "#,0.000"},
                       {"Peso", "PESO_LIQUIDO", 107, 20, "#,0.000"},
                       {"Un.", "TIPO_UNIDADE", 129, 10, {}},
                       {"Val.Unitário", "VALOR_UNITARIO", 140, 20, "#,0.00"},
                       {"Valor Total", "VALOR_TOTAL", 161, 22, "#,0.00"},
                       {"Div", "PROBLEMA_CADASTRAL", 185, 5, {}}};
            break;
        case LayoutPedido::ModeloB:
            colunas = {{"Item", "", 0, 7, {}},
                       {"Produto", "COD_NOME_PRODUTO", 7, 46, {}},
                       {"Quantidade", "QUANTIDADE", 53, 15, "#,0.00"},
                       {"Un.", "TIPO_UNIDADE", 69, 8, {}},
                       {"Valor Un.", "VALOR_UNITARIO", 77, 14, "#,0.00"},
                       {"Total Produto", "VALOR_TOTAL", 91, 17, "#,0.00"},
                       {"ICMS", "ALIQ_ICMS", 108, 9, "#,0.00"},
                       {"IPI", "ALIQ_IPI", 117, 8, "#,0.00"},
                       {"Valor IPI", "VALOR_IPI", 125, 12, "#,0.00"},
                       {"Total Item", "TOTAL_ITEM", 137, 16, "#,0.00"},
                       {"Peso Bruto", "PESO_BRUTO", 153, 15, "#,0.000"},
                       {"Peso Líquido", "PESO_LIQUIDO", 168, 17, "#,0.000"},
                       {"Div", "PROBLEMA_CADASTRAL", 186, 4, {}}};
            break;
        case LayoutPedido::Distribuicao:
            colunas = {{"Produto", "CODIGO_PRODUTO", 0, 20, {}},
                       {"Descrição", "NOME", 21, 110, {}},
                       {"Qtde. Solicitada", "QUANTIDADE", 132, 30, "#,0.000"},
                       {"Unid.", "TIPO_UNIDADE", 165, 20, {}}};
            break;
    }
    rep::SubDetail& sub = r.AddSubDetail(it);
    // The callback is copied into the closure and called before the sub-detail opens its items,
    // the same role it has in the matrix printout.
    sub.BeforeOpen = [abre = c.abreItens](rep::SubDetail&) {
        if (abre) abre();
    };
    sub.header.SetHeight(6);
    sub.detail.SetHeight(4.5);
    m.Linha(sub.header, 5.5);
    auto contador = std::make_shared<int>(0);
    // Model B fits thirteen columns into the same width, hence the smaller type.
    const core::Font f = c.layout == LayoutPedido::ModeloB ? Fonte(6.5) : Fonte(8);
    rep::DBText* precoVenda = nullptr;
    for (const Coluna& col : colunas) {
        auto* titulo = m.Rotulo(sub.header, col.titulo, col.x, 1, col.w, c.layout == LayoutPedido::ModeloB ? Fonte(6.5, true) : rot);
        if (!col.formato.empty()) titulo->SetAlignment(rep::Align::Right);
        if (std::string(col.campo).empty()) {
            // The running item number of model B.
            auto* item = m.Rotulo(sub.detail, "", col.x, 0.5, col.w, f);
            // Only model B has a column without a field, and only the sales layout sets
            // precoVenda. The two handlers assigned to this event therefore never replace each
            // other.
            sub.detail.BeforePrint = [item, contador](rep::Band&) {
                *contador += 1;
                item->SetCaption(core::FormatFloat("00", *contador));
            };
            continue;
        }
        auto* campo = m.Campo(sub.detail, it, col.campo, col.x, 0.5, col.w, col.formato, f);
        if (c.layout == LayoutPedido::Venda && std::string(col.campo) == "VALOR_UNITARIO") precoVenda = campo;
    }
    // Numbering restarts when the item header prints, so the first item after it shows 01.
    sub.header.BeforePrint = [contador](rep::Band&) { *contador = 0; };
    if (precoVenda) {
        // Prices of three or more decimals print with four.
        auto casas = std::make_shared<int>(0);
        // This replaces the handler assigned just above, so it has to reset the counter itself.
        sub.header.BeforePrint = [contador, casas, it](rep::Band&) {
            *contador = 0;
            // CasasPreco walks the dataset the report is printing from and leaves it on the first
            // row. The bookmark puts the cursor back where the report had it.
            const db::Bookmark b = it->GetBookmark();
            *casas = CasasPreco(*it);
            if (it->BookmarkValid(b)) it->GotoBookmark(b);
        };
        sub.detail.BeforePrint = [precoVenda, casas](rep::Band&) {
            // The precision was found once for the whole item set, so a single price such as 1.125
            // makes the others print with four decimals too, and the column stays aligned.
            precoVenda->SetDisplayFormat(*casas < 3 ? "#,0.00" : "#,0.0000");
        };
    }
    rep::Band& tot = sub.footer;
    tot.SetHeight(8);
    m.Linha(tot, 0.5);
    m.Rotulo(tot, "TOTAL", 0, 2, 20, rot);
    for (const Coluna& col : colunas) {
        const std::string campo = col.campo;
        // Which columns are totalled depends on the layout. Unit prices and tax rates are left out
        // because their sum means nothing, and model B does not total quantities.
        const bool soma = c.layout == LayoutPedido::Venda
                              ? campo == "QUANTIDADE" || campo == "PESO_LIQUIDO" || campo == "VALOR_TOTAL"
                          : c.layout == LayoutPedido::ModeloB
                              ? campo == "VALOR_TOTAL" || campo == "VALOR_IPI" || campo == "TOTAL_ITEM" ||
                                    campo == "PESO_BRUTO" || campo == "PESO_LIQUIDO"
                              : campo == "QUANTIDADE";
        // The total starts 6 further left and is 6 wider, so it has room for more digits while its
        // right edge still meets the column's. The sales quantity at 86 with width 20 gets a total
        // at 80 with width 26, and both end at 106.
        if (soma) m.Soma(tot, it, col.campo, col.x - 6, 2, col.w + 6, col.formato);
    }
    if (c.layout == LayoutPedido::ModeloB) {
        m.Rotulo(tot, "Usuário:", 0, 6, 14, rot);
        m.Campo(tot, ped, "USUARIO_DIGITACAO", 14, 6, 60);
        // The user row starts at 6 and is 3.6 high, which would not fit in the height of 8 set
        // above.
        tot.SetHeight(11);
    }

    rep::Band& gf = g.footer;
    double y = 1;
    if (venda) {
        auto* aviso = m.Rotulo(gf, "* Divergência: Favor Verificar ! Produto com problemas cadastrais (Ex: Grupo de ICMS)", 0,
                               y, 190, Fonte(8, true));
        aviso->SetName("lblAvisoCadastro");
        aviso->SetVisible(c.avisoCadastro);
        // The space is taken even when the warning is hidden, so the notes keep the same place
        // with or without it. They start at 6 here and at 1 in the distribution layout.
        y += 5;
    }
    m.Rotulo(gf, "Observações", 0, y, 40, rot);
    auto& obs = gf.Add<rep::Memo>();
    obs.SetDataSet(ped);
    obs.SetDataField("OBSERVACOES_CONCATENADAS");
    obs.SetBounds(0, y + 4, 190, 4);
    obs.SetFont(Fonte(8));
    // Leaves room for the notes heading and the memo below it: 16 with the warning row, 11
    // without.
    gf.SetHeight(y + 10);
    return relatorio;
}

}  // namespace pedidos
