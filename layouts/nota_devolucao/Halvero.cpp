// The halvero return invoice (72 lines of 83 columns at 6 lpi and 10 cpi): the frame's run
// (Devolucao.h) after the list's print dialog, with the printer set-up, under the entry
// note's number, recorded while the entry note is neither printed nor cancelled. Its body
// (the items, the invoices' discounts worth their value, a row for a valid SUFRAMA
// registration) holds 11 rows a form; the 11th with more to come carries the amount over.
// Below the totals, three referenced invoices and, when the ICMS base is not the products'
// total, the tax remarks of the first invoice's products, cut above the sheet mark.
#include "layouts/nota_devolucao/Halvero.h"

#include <algorithm>

#include "layouts/kit/Blocos.h"
#include "layouts/kit/Campos.h"
#include "platform/core/Text.h"
#include "shell/GlobalSessao.h"
#include "shell/GlobalTexto.h"

namespace layouts::devolucao::halvero {
namespace {

// Prints a return over as many 72-row forms as its body needs, with the breaks made in
// PaginaHalvero's own loop. The TTransportador only keeps the running amount and prints the lines
// that carry and bring it, while the loop keeps the rows used, the sheet number and a flag for an
// amount still to be brought. CabecalhoHalvero opens each form and RodapeHalvero ends it; the
// closing table, the references and the tax remarks come only on the last one. Layout hands the
// page and document functions to the frame.
const char* const kMoedaHalvero = "###,###,##0.00";
constexpr int kLinhasHalvero = 11;         // item rows a form holds
constexpr int kPrimeiraLinhaHalvero = 24;  // the row counter before a form's first row
constexpr int kUltimaObservacaoHalvero = 64;  // the tax remarks stop above the sheet mark (65)

// CabecalhoHalvero uses the widths of natureza and bairro as cuts counted in 17 cpi characters.
// Forty of them take about 24 of the form's 10 cpi columns, so the description from column 2 stops
// short of the code at 28.
const std::vector<TCampo> kCabecalhoHalvero{
    {.nome = "xx", .linha = 6, .coluna = 61, .largura = 2},
    {.nome = "numero", .linha = 6, .coluna = 70, .largura = 6},
    {.nome = "natureza", .dado = "DESCRICAO_NATUREZA_OPERACAO", .linha = 11, .coluna = 2, .largura = 40},
    {.nome = "codigoNatureza", .dado = "CODIGO_NATUREZA_OPERACAO", .linha = 11, .coluna = 28},
    {.nome = "cliente", .dado = "RAZAO_SOCIAL_CLIENTE", .linha = 14, .coluna = 2},
    {.nome = "documento", .dado = "CGC_CLIENTE", .linha = 14, .coluna = 53, .largura = 18},
    {.nome = "tipoPessoa", .dado = "TIPO_PESSOA", .linha = 14, .coluna = 53},
    {.nome = "emissao", .dado = "DATA_EMISSAO", .linha = 14, .coluna = 73, .largura = 10},
    {.nome = "endereco", .dado = "ENDERECO_CLIENTE", .linha = 16, .coluna = 2},
    {.nome = "bairro", .dado = "BAIRRO_CLIENTE", .linha = 16, .coluna = 49, .largura = 23},
    {.nome = "cep", .dado = "CEP_CLIENTE", .linha = 16, .coluna = 62},
    {.nome = "entrada", .dado = "DATA_ENTRADA", .linha = 16, .coluna = 73, .largura = 10},
    {.nome = "cidade", .dado = "CIDADE_CLIENTE", .linha = 18, .coluna = 2},
    {.nome = "fone", .dado = "FONE_CLIENTE", .linha = 18, .coluna = 38},
    {.nome = "uf", .dado = "UF_CLIENTE", .linha = 18, .coluna = 49},
    {.nome = "inscricao", .dado = "INSCRICAO_ESTADUAL_CLIENTE", .linha = 18, .coluna = 53},
};
// Printed on the last form only; the stars of RegraHalvero take the same rows, 47 to 56, on the
// forms before it. The handler in PaginaHalvero decides placa, cgcTransportadora and pesoBruto,
// and the table prints the rest.
const std::vector<TCampo> kFechamentoHalvero{
    {.nome = "baseIcms", .dado = "BASE_ICMS", .linha = 47, .coluna = 3, .largura = 10, .formato = kMoedaHalvero, .direita = true},
    {.nome = "icms", .dado = "IMPOSTO_ICMS", .linha = 47, .coluna = 20, .largura = 10, .formato = kMoedaHalvero, .direita = true},
    {.nome = "produtos", .dado = "TOTAL_PRODUTOS", .linha = 47, .coluna = 70, .largura = 10, .formato = kMoedaHalvero,
     .direita = true},
    {.nome = "frete", .dado = "FRETE", .linha = 49, .coluna = 3, .largura = 10, .formato = kMoedaHalvero, .direita = true},
    {.nome = "despesas", .dado = "DESPESAS_ACESSORIAS", .linha = 49, .coluna = 36, .largura = 10, .formato = kMoedaHalvero,
     .direita = true},
    {.nome = "ipi", .dado = "VALOR_TOTAL_IPI", .linha = 49, .coluna = 50, .largura = 10, .formato = kMoedaHalvero,
     .direita = true},
    {.nome = "total", .dado = "VALOR_TOTAL", .linha = 49, .coluna = 70, .largura = 10, .formato = kMoedaHalvero,
     .direita = true},
    {.nome = "razaoTransportadora", .dado = "RAZAO_SOCIAL_TRANSPORTADORA", .linha = 52, .coluna = 2},
    {.nome = "tipoFrete", .dado = "TIPO_FRETE", .linha = 52, .coluna = 50},
    {.nome = "placa", .dado = "PLACA_VEICULO", .linha = 52, .coluna = 53},
    {.nome = "cgcTransportadora", .dado = "CGC_TRANSPORTADORA", .linha = 52, .coluna = 65},
    {.nome = "enderecoTransportadora", .dado = "ENDERECO_TRANSPORTADORA", .linha = 54, .coluna = 2},
    {.nome = "cidadeTransportadora", .dado = "CIDADE_TRANSPORTADORA", .linha = 54, .coluna = 44},
    {.nome = "ufTransportadora", .dado = "UF_TRANSPORTADORA", .linha = 54, .coluna = 63},
    {.nome = "inscricaoTransportadora", .dado = "INSCRICAO_ESTADUAL_TRANSP", .linha = 54, .coluna = 66},
    {.nome = "volumes", .dado = "QUANTIDADE_VOLUMES", .linha = 56, .coluna = 6},
    {.nome = "especie", .dado = "ESPECIE_VOLUMES", .linha = 56, .coluna = 19},
    {.nome = "pesoBruto", .dado = "PESO_BRUTO", .linha = 56, .coluna = 56, .largura = 10, .formato = "###.00", .direita = true},
    {.nome = "pesoLiquido", .dado = "PESO_LIQUIDO", .linha = 56, .coluna = 70, .largura = 10, .formato = "###.00",
     .direita = true},
};

// Gives neither lines per form nor a continuation row, because PaginaHalvero counts its rows
// itself and takes only the two lines and the stars from this rule.
TRegraTransporte RegraHalvero() {
    TRegraTransporte r;
    // Static because the rule keeps bare pointers from c_str(): with ordinary locals they would
    // dangle once this function returned, and the rule is used for as long as the program prints.
    // The text is 13 letters and 43 points, 56 characters from column 8 to 63, clear of the value.
    static const std::string aTransportar = "A TRANSPORTAR" + std::string(43, '.');
    static const std::string deTransporte = "DE TRANSPORTE" + std::string(43, '.');
    // Column 66 with width 9 and column 65 with width 10 both end at 74, so the amounts carried
    // and brought line up on the right.
    r.aTransportar = {.coluna = 8, .texto = aTransportar.c_str(), .mascara = "##,###,##0.00", .colunaValor = 66, .largura = 9};
    r.deTransporte = {.coluna = 8, .texto = deTransporte.c_str(), .mascara = kMoedaHalvero, .colunaValor = 65, .largura = 10};
    const std::string dez(10, '*'), vinte(20, '*');
    for (int linha : {47, 49})
        for (int c : {2, 20, 36, 50, 67}) r.marcas.push_back({linha, c, dez});
    r.marcas.insert(r.marcas.end(), {{52, 2, vinte}, {52, 53, dez}, {52, 63, "**"}, {52, 67, dez}, {54, 2, vinte},
                                     {54, 44, vinte}, {54, 63, "**"}, {54, 67, dez}, {56, 2, "**"}});
    for (int c : {15, 33, 44, 57, 71}) r.marcas.push_back({56, c, dez});
    return r;
}
const TRegraTransporte kTransporteHalvero = RegraHalvero();
const char* const kAutorizacaoHalvero = "EMISSAO AUTORIZADA PELA PORTARIA CAT No. 32/96 ARTIGO 32";

const TGeometria kGeometriaHalvero{.linhas = 72,
                                   .colunas = 83,
                                   .lpp = print::TTamanhoQteLPP::Seis,
                                   .fonte = print::TFonteTamanhoPadrao::S10cpp,
                                   .gerenciador = true};

std::string PreencheEsquerdaHalvero(const std::string& texto, int n) { return EspacosEsquerdaKit(texto, n); }
// Three things hang on this: the zeroed document and ISENTO in the header, and the gross weight in
// the closing block.
bool EstrangeiroHalvero(const TLinha& d) { return d.Texto("TIPO_PESSOA") == "E"; }

// Puts a point after the first digit: 1202 becomes 1.202. Trimming comes first so that a leading
// blank does not take the digit's place, and a blank code stays empty instead of printing a lone
// point.
std::string OperacaoHalvero(const std::string& codigo) {
    const std::string c = core::Trim(codigo);
    return c.empty() ? c : core::Copy(c, 1, 1) + "." + core::Copy(c, 2, 15);
}

void CabecalhoHalvero(TPaginaDevolucao& p) {
    const TLinha& d = p.devolucao;
    print::TRDprint& j = p.job;
    // Returning true means the box is dealt with, returning false leaves it to the table. The
    // tipoPessoa box returns true with nothing printed, because it shares row 14, column 53 with
    // the document.
    ImprimeTabela(j, kCabecalhoHalvero, d, [&](const TCampo& c) {
        const std::string nome = c.nome;
        if (nome == "xx") j.Imp(c.linha, c.coluna, "XX");
        else if (nome == "numero") j.ImpF(c.linha, c.coluna, NumeroFormulario(p.numero), print::expandido);
        else if (nome == "codigoNatureza") j.ImpF(c.linha, c.coluna, OperacaoHalvero(d.Texto(c.dado)), print::comp20);
        else if (nome == "documento")
            j.Imp(c.linha, c.coluna, EstrangeiroHalvero(d) ? "00.000.000/0000-00"
                                                           : DocumentoDevolucao(d.Texto("TIPO_PESSOA"), d.Texto(c.dado)));
        else if (nome == "inscricao")
            j.Imp(c.linha, c.coluna, EstrangeiroHalvero(d) ? "ISENTO" : d.Texto(c.dado));
        // In 17 cpi: the customer's name and street run to 94 and 77 characters.
        else if (nome == "natureza" || nome == "bairro")
            j.ImpF(c.linha, c.coluna, Corta(d.Texto(c.dado), c.largura), print::comp17);
        else if (nome == "cliente") j.ImpF(c.linha, c.coluna, Corta(d.Texto(c.dado), 94), print::comp17);
        else if (nome == "endereco") j.ImpF(c.linha, c.coluna, Corta(d.Texto(c.dado), 77), print::comp17);
        else if (nome == "fone") j.ImpF(c.linha, c.coluna, d.Texto(c.dado), print::comp17);
        else return nome == "tipoPessoa";
        return true;
    });
}

// Prints any kind of body row. One with a product code is an item; one without, such as a discount
// or the SUFRAMA row, shows no code, quantity, unit price or rate.
void ItemHalvero(print::TRDprint& j, int l, const TLinha& item, bool semSuframa) {
    auto imp = [&](int coluna, const std::string& texto) { j.ImpF(l, coluna, texto, print::comp12); };
    const bool produto = !item.Nulo("CODIGO_PRODUTO");
    // For goods sold by the kilo the quantity column shows PESO, and QUANTIDADE moves into the
    // description behind the name. The name is then cut to 20 characters instead of 27 to make
    // room for it.
    const bool kg = item.Texto("CODIGO_UNIDADE_MEDIDA") == "KG";
    if (produto) {
        imp(2, PreencheEsquerdaHalvero(CodigoProduto("#####", item.Texto("CODIGO_PRODUTO")), 5));
        imp(8, kg ? Corta(item.Texto("DESCRICAO_PRODUTO"), 20) + " - " + Mascara("00#.###", item.Numero("QUANTIDADE"))
                  : Corta(item.Texto("DESCRICAO_PRODUTO"), 27));
    } else {
        // Such a row leaves the quantity and unit price columns unused, so its text may be longer
        // than a product's.
        imp(8, Corta(item.Texto("DESCRICAO_PRODUTO"), 50));
    }
    imp(36, Corta(item.Texto("CLASSIFICACAO_FISCAL"), 4));
    imp(40, item.Texto("CODIGO_SITUACAO_TRIBUTARIA"));
    imp(44, Corta(item.Texto("CODIGO_UNIDADE_MEDIDA"), 2));
    if (produto) {
        imp(45, PreencheEsquerdaHalvero(Mascara("##,###.000", item.Numero(kg ? "PESO" : "QUANTIDADE")), 12));
        imp(55, PreencheEsquerdaHalvero(Mascara(kMoedaHalvero, item.Numero("VALOR_UNITARIO")), 9));
        imp(65, PreencheEsquerdaHalvero(Mascara(kMoedaHalvero, item.Numero("VALOR_TOTAL_PRODUTO")), 10));
        // Customers with a SUFRAMA registration get no rate on any product row.
        if (semSuframa) imp(76, Mascara("#0", item.Numero("ALIQUOTA_ICMS")));
    } else if (!item.Nulo("VALOR_TOTAL_PRODUTO")) {
        // Reached only when the value is not null, so a row that is pure text leaves the column
        // blank.
        imp(65, PreencheEsquerdaHalvero(Mascara(kMoedaHalvero, item.Numero("VALOR_TOTAL_PRODUTO")), 10));
    }
}

// Goes on each form with the same values: the amount is the total of the whole return, not what
// has been carried so far.
void RodapeHalvero(TPaginaDevolucao& p) {
    const TLinha& d = p.devolucao;
    p.job.ImpF(69, 24, Corta(d.Texto("RAZAO_SOCIAL_CLIENTE"), 60), print::comp17);
    p.job.Imp(69, 57, PreencheEsquerdaHalvero(Mascara("#0.00", d.Numero("VALOR_TOTAL")), 10));
    p.job.ImpF(69, 71, NumeroFormulario(p.numero), print::expandido);
}

void PaginaHalvero(TPaginaDevolucao& p) {
    print::TRDprint& j = p.job;
    const TLinha& d = p.devolucao;
    const std::int64_t chave = d.Chave("ID_DEVOLUCAO_CLIENTE");
    // A registration made only of blanks counts as none.
    const bool semSuframa = core::Trim(d.Texto("SUFRAMA")).empty();
    CabecalhoHalvero(p);
    const std::vector<TLinha> itens = ItensDoPedido(chave);
    const int n = static_cast<int>(itens.size());
    // Kept for the tax remarks below the totals, which belong to the invoice of the first body
    // row. The test keeps front() from being called on an empty list.
    const std::int64_t primeiraNota = itens.empty() ? 0 : itens.front().Chave("SEQUENCIAL_NOTA_SAIDA");
    // Worked out before printing because the sheet mark of the first form already needs the total.
    // With 25 rows the loop breaks after the 11th and the 22nd and leaves three for a third form.
    const int paginas = PaginasTransporte(n, kLinhasHalvero);
    TTransportador transporte(kTransporteHalvero, n, &j);
    p.linha = kPrimeiraLinhaHalvero;
    // naPagina counts body rows only. The brought line takes up a row of paper but not one of the
    // 11, so the items of such a form run from row 26 to 36 instead of 25 to 35.
    int naPagina = 0, pagina = 0;
    bool pendente = false;
    for (int i = 0; i < n; ++i) {
        const TLinha& item = itens[static_cast<std::size_t>(i)];
        p.linha++;
        // The brought line waits for the next body row instead of printing at the break. At the
        // top of a form it takes row 25 and the second step moves the item to 26; with nothing
        // above zero to bring, the item itself goes on 25.
        if (pendente && transporte.Total() > 0) {
            transporte.Traz(p.linha);
            pendente = false;
            p.linha++;
        }
        naPagina++;
        ItemHalvero(j, p.linha, item, semSuframa);
        // Added before the break test, so the amount carried includes the row that filled the
        // form.
        transporte.Conta(1, item.Numero("VALOR_TOTAL_PRODUTO"));
        // A full form breaks only when a row is still to come: 22 rows break once, after the 11th,
        // and the 22nd leads straight to the totals with no empty form behind it.
        if (naPagina == kLinhasHalvero && n > kLinhasHalvero && i + 1 < n) {
            pendente = true;
            // Steps down first, so the carried line sits right under the last item: row 36 on a
            // first form.
            transporte.Carrega(++p.linha);
            pagina++;
            // A form that opened with the amount brought carries on row 37, the authorisation
            // line's row: the line then goes one row down.
            j.Imp(p.linha == 37 ? 38 : 37, 8, kAutorizacaoHalvero);
            // The loop makes this break itself, without the transporter's FechaSeCheia, so it also
            // has to put the stars in the boxes that stay without totals.
            for (const TMarcaTransporte& m : kTransporteHalvero.marcas) j.Imp(m.linha, m.coluna, m.texto);
            j.Imp(65, 13, TextoFolha(pagina, paginas, true));
            // Foot and sheet mark belong to the form being left and must print before Novapagina.
            // The new header, the row counter and naPagina follow it, ready for the next row of
            // the loop.
            RodapeHalvero(p);
            j.Novapagina();
            CabecalhoHalvero(p);
            p.linha = kPrimeiraLinhaHalvero;
            naPagina = 0;
        }
    }
    // For pesoBruto the handler returns true without printing unless the customer is foreign, so
    // the gross weight appears on foreign returns alone; the net weight is printed by the table
    // for all customers.
    ImprimeTabela(j, kFechamentoHalvero, d, [&](const TCampo& c) {
        const std::string nome = c.nome;
        if (nome == "placa") j.ImpF(c.linha, c.coluna, d.Texto(c.dado), print::comp12);
        else if (nome == "cgcTransportadora") {
            std::string cgc = d.Texto(c.dado);
            // Only a text with at least one digit is formatted as a CNPJ. An empty box or a filler
            // such as a lone point is printed as it stands.
            const bool digitos = std::any_of(cgc.begin(), cgc.end(), [](unsigned char ch) { return ch >= '0' && ch <= '9'; });
            j.Imp(c.linha, c.coluna, cgc == "." || !digitos ? cgc : FormataCNPJ(cgc));
        } else if (nome == "pesoBruto") return !EstrangeiroHalvero(d);
        else return false;
        return true;
    });
    // The earlier forms got their marks at the breaks, so only the last one is due here. A return
    // that fits one form shows no sheet mark.
    if (paginas > 1) j.Imp(65, 13, TextoFolha(paginas, paginas, false));
    // The caption on 59, the invoices on 60 to 62; the remarks a row below where they stopped.
    int l = 59;
    const std::vector<TLinha> notas = Referencias(chave);
    if (!notas.empty()) {
        j.Imp(l++, 2, "ENTRADA DEVOLUCAO REFERENTE A:");
        // Stops at row 63 or when the invoices run out, whichever comes first, and leaves l on the
        // row after the last one printed.
        for (std::size_t k = 0; k < notas.size() && l < 63; ++k, ++l)
            j.Imp(l, 2, "NOTA FISCAL Nro. " + notas[k].Texto("NOTA_SAIDA") + " EMITIDA EM: " + notas[k].Texto("DATA_EMISSAO"));
    }
    // Decides how much room the remarks get. After three invoices l goes from 63 to 64, which
    // leaves one row; after one it goes from 61 to 62, which leaves three; with no invoices they
    // start on 60 and have five.
    l++;
    if (d.Numero("TOTAL_PRODUTOS") != d.Numero("BASE_ICMS")) {
        for (const TLinha& o : ObservacoesFiscais(primeiraNota)) {
            const std::string texto = JuntaLinhas(o.Texto("OBSERVACAO"));
            // Each remark gives at most three pieces of 70 characters, so text past 210 is
            // dropped. An empty piece takes no row, which lets the next product's remark follow
            // directly.
            for (int k = 0; k < 3; ++k) {
                const std::string pedaco = core::Copy(texto, 1 + 70 * k, 70);
                // Once l has passed 64 the remaining pieces are skipped one by one; l never goes
                // back, so none of them can reach the sheet mark.
                if (pedaco.empty() || l > kUltimaObservacaoHalvero) continue;
                j.ImpF(l++, 2, pedaco, print::comp17);
            }
        }
    }
    RodapeHalvero(p);
}

// Recorded while its entry note is neither printed nor cancelled.
TDocumento DocumentoHalvero(const TLinha& d) {
    const std::string nota = d.Texto("SITUACAO");
    return TDocumento{d.Chave("CODIGO_EMPRESA"), d.Chave("NOTA_ENTRADA"), false, nota != "I" && nota != "C"};
}

}  // namespace

// Sets neither a query for the returns nor a recording function, so the frame's own apply. The
// field list joins both tables, header first, while the printing reads the tables themselves.
TLayoutDevolucao Layout() {
    TLayoutDevolucao l;
    l.nome = "ImprimeNotaDevolucaoHalvero";
    l.campos = kCabecalhoHalvero;
    l.campos.insert(l.campos.end(), kFechamentoHalvero.begin(), kFechamentoHalvero.end());
    l.geometria = kGeometriaHalvero;
    l.confirma = true;
    l.documento = DocumentoHalvero;
    l.imprime = PaginaHalvero;
    return l;
}

}  // namespace layouts::devolucao::halvero

void ImprimeNotaDevolucaoHalvero(ui::Component* AOwner, print::TRDprint* RDprint) {
    using namespace layouts::devolucao;
    ImprimeDevolucoes(LeJanela(AOwner, RDprint), halvero::Layout());
}
