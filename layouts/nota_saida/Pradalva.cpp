// Pradalva's outgoing invoice on the firm's single-sheet form (66 lines at 6 lpi, 160
// columns at 20 cpi): a body of at most 13 lines, the instalments flowing across their
// area, no routing by company. The run is the kit's; the form is its field map and blocks.
#include "layouts/nota_saida/Pradalva.h"

#include "invoicing/invoiced_notes/U_Nota_Faturada.h"
#include "layouts/kit/Blocos.h"
#include "layouts/kit/Campos.h"
#include "layouts/nota_saida/Comum.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"

namespace layouts::pradalva {
namespace {

// Both the guard after the remarks and the table from Layout() read this limit, so the form's
// printing and the kit's run work to the same 13. The body begins on row 22, so 13 rows end at row
// 34, above the totals on row 41.
const int kLimiteCorpo = 13;
// Compared with the column just after a text, so an instalment's last character may stand in
// column 145 at most.
const int kLarguraParcelas = 146;

// Remarks start in column 11 in pieces of 143, which end at column 153, inside the form's 160.
void ImprimeObservacaoPradalva(TPagina& p, const std::string& texto) { ImprimeObservacaoKit(p, texto, 11, 143); }
// The 11 repeats kCorpoPradalva.texto, which the field table reads; change both together.
void ImprimeTextoCorpoPradalva(TPagina& p, const std::string& texto) { ImprimeTextoCorpoKit(p, texto, 11); }

// Each pair is row, then column. NotaPradalva prints from this map and Layout() builds the checked
// fields from it, so a position moved here moves in both.
const TMapaCabecalho kCabecalhoPradalva{.xx = {4, 96}, .numero = {4, 128}, .natureza = {9, 1},
                                        .codigoNatureza = {9, 52}, .cliente = {12, 1}, .documento = {12, 96},
                                        .emissao = {12, 138}, .endereco = {14, 1}, .bairro = {14, 83},
                                        .cep = {14, 111}, .saida = {14, 138}, .cidade = {16, 1}, .fone = {16, 68},
                                        .uf = {16, 90}, .inscricao = {16, 96}, .naturezaComp17 = true};

// Three rows of the carrier's block: name, freight type, plate and CGC on 46, address on 48,
// volumes and weights on 50.
const TMapaTransporte kTransportePradalva{.linha = 46, .razao = 2, .tipoFrete = 73, .placa = 79, .cgc = 105,
                                          .linhaEndereco = 48, .endereco = 2, .cidade = 70, .uf = 97,
                                          .inscricao = 105, .linhaVolumes = 50, .quantidade = 11, .especie = 20,
                                          .marca = 51, .bruto = 105, .liquido = 138};

// The instalments from row 18, as many to a row as fit in the area's width.
void ParcelasPradalva(TNotaImpressa& n) {
    // Texts of 30 characters start at columns 1, 41 and 81; the fourth would start at 121, and 121
    // + 30 = 151 exceeds 146, so it goes to column 1 of row 19.
    int linha = 18, coluna = 1;
    for (const TLinha& t : layouts::Parcelas(ChaveDaNota(n.nota), n.numero)) {
        // The text is built whole before it is placed, because its measured length decides the row
        // it goes on.
        const std::string texto =
            t.Texto("NUMERO_TITULO") + "  " + t.Texto("DATA_VENCIMENTO") + "  " + Dinheiro(t, "VALOR");
        const int largura = core::Length(texto);
        // The test comes before printing, so an instalment is never split between two rows.
        if (coluna + largura > kLarguraParcelas) {
            linha++;
            coluna = 1;
        }
        n.pagina.job.Imp(linha, coluna, texto);
        // Ten blank columns separate neighbours. They are added after the width test, so the gap
        // itself never forces a new row.
        coluna += largura + 10;
    }
}

// The body's columns: a product row, a descriptive row (a discount, the seal) and a text row.
struct TCorpoPradalva {
    int primeiraLinha;  // the row above the first body row
    int codigo, descricao, classificacao, situacao, unidade, peso, unitario, total, aliquota;
    int totalDescritiva, texto;
};
// A descriptive row's amount starts at column 135, eight to the right of a product's total at 127;
// a text row's discount uses that same column.
const TCorpoPradalva kCorpoPradalva{.primeiraLinha = 21,
                                    .codigo = 1,
                                    .descricao = 9,
                                    .classificacao = 76,
                                    .situacao = 84,
                                    .unidade = 93,
                                    .peso = 97,
                                    .unitario = 108,
                                    .total = 127,
                                    .aliquota = 145,
                                    .totalDescritiva = 135,
                                    .texto = 11};

// Prints the items in the order received and leaves p.linha and p.linhasCorpo at the end of the
// body. ObservacoesFreteGuarda works on the same page afterwards, so this must run first.
void CorpoPradalva(TNotaImpressa& n, const std::vector<TLinha>& itens) {
    const TCorpoPradalva& m = kCorpoPradalva;
    TPagina& p = n.pagina;
    print::TRDprint& j = p.job;
    // The loop steps down before it prints, so starting from 21 puts the first item on row 22.
    p.linha = m.primeiraLinha;
    p.linhasCorpo = 0;
    for (const TLinha& item : itens) {
        p.linha++;
        p.linhasCorpo++;
        const int l = p.linha;
        // The nulls choose the row's kind: a product code makes a product row; neither code nor
        // OBSERVACAO_CORPO makes a descriptive row; no code but a text makes a text row. A
        // product's own OBSERVACAO_CORPO is not printed here.
        if (!item.Nulo("CODIGO_PRODUTO")) {
            const std::string c = item.Texto("CODIGO_PRODUTO");
            j.Imp(l, m.codigo, PreencheEsquerdaKit(CodigoProduto("#####", c), 5));
            j.Imp(l, m.descricao, Corta(item.Texto("DESCRICAO"), 40));
            j.Imp(l, m.classificacao, Corta(item.Texto("CODIGO_CLASSIFICACAO"), 5));
            j.Imp(l, m.situacao, item.Texto("CODIGO_SITUACAO_TRIBUTARIA"));
            j.Imp(l, m.unidade, Corta(item.Texto("CODIGO_UNIDADE_MEDIDA"), 3));
            // The paddings keep the figures apart: weight fills columns 97 to 103, unit price 108
            // to 117, total 127 to 136.
            j.Imp(l, m.peso, PreencheEsquerdaKit(Mascara("#####.00", item.Numero("PESO_LIQUIDO")), 7));
            j.Imp(l, m.unitario, PreencheEsquerdaKit(Dinheiro(item, "VALOR_UNITARIO"), 10));
            j.Imp(l, m.total, PreencheEsquerdaKit(Dinheiro(item, "TOTAL_ITEM"), 10));
            // On a suframa note the rate's column stays blank.
            if (!n.suframa) j.Imp(l, m.aliquota, Mascara("#0.0", item.Numero("ALIQUOTA_ICMS")));
        } else if (item.Nulo("OBSERVACAO_CORPO")) {
            j.Imp(l, m.descricao, Corta(item.Texto("DESCRICAO"), 40));
            // A zero total leaves the amount blank instead of printing 0,00 beside the
            // description.
            if (item.Numero("TOTAL_ITEM") > 0)
                j.Imp(l, m.totalDescritiva, PreencheEsquerdaKit(Dinheiro(item, "TOTAL_ITEM"), 10));
        } else {
            // The text routine receives the page, not a row, so the discount below goes on p.linha
            // as the routine leaves it and not on l.
            ImprimeTextoCorpoPradalva(p, item.Texto("OBSERVACAO_CORPO"));
            if (item.Numero("DESCONTO_SUFRAMA") != 0)
                j.Imp(p.linha, m.totalDescritiva, PreencheEsquerdaKit(Dinheiro(item, "DESCONTO_SUFRAMA"), 10));
        }
    }
}

// The body's fields on its first row, checked against the kit's item query when it loads.
std::vector<TCampo> CamposCorpoPradalva(const TCorpoPradalva& m) {
    // Has to name the row CorpoPradalva prints first, 21 + 1 = 22.
    const int l = m.primeiraLinha + 1;
    // The widths repeat the cuts and paddings of CorpoPradalva. The text has none, as its routine
    // lays it out. DESCONTO_SUFRAMA is listed at the column it shares with a descriptive row's
    // TOTAL_ITEM, which is already listed as total.
    return {
        {.nome = "codigo", .dado = "CODIGO_PRODUTO", .linha = l, .coluna = m.codigo, .largura = 5},
        {.nome = "descricao", .dado = "DESCRICAO", .linha = l, .coluna = m.descricao, .largura = 40},
        {.nome = "classificacao", .dado = "CODIGO_CLASSIFICACAO", .linha = l, .coluna = m.classificacao, .largura = 5},
        {.nome = "situacao", .dado = "CODIGO_SITUACAO_TRIBUTARIA", .linha = l, .coluna = m.situacao, .largura = 3},
        {.nome = "unidade", .dado = "CODIGO_UNIDADE_MEDIDA", .linha = l, .coluna = m.unidade, .largura = 3},
        {.nome = "peso", .dado = "PESO_LIQUIDO", .linha = l, .coluna = m.peso, .largura = 7},
        {.nome = "unitario", .dado = "VALOR_UNITARIO", .linha = l, .coluna = m.unitario, .largura = 10},
        {.nome = "total", .dado = "TOTAL_ITEM", .linha = l, .coluna = m.total, .largura = 10},
        {.nome = "aliquota", .dado = "ALIQUOTA_ICMS", .linha = l, .coluna = m.aliquota, .largura = 4},
        {.nome = "texto", .dado = "OBSERVACAO_CORPO", .linha = l, .coluna = m.texto},
        {.nome = "totalDescritiva",
         .dado = "DESCONTO_SUFRAMA",
         .linha = l,
         .coluna = m.totalDescritiva,
         .largura = 10}};
}

// Header, instalments, totals and transport have their own rows; the body and the remarks share
// the moving row in n.pagina, so those two must stay in this order.
void NotaPradalva(TNotaImpressa& n) {
    TPagina& p = n.pagina;
    print::TRDprint& j = p.job;
    const TLinha& nota = n.nota;
    ImprimeCabecalho(j, kCabecalhoPradalva, nota, n.numero);
    ParcelasPradalva(n);
    // Read once and used twice, by the body and by the freight figure of the totals.
    const std::vector<TLinha> itens = Itens(ChaveDaNota(nota));
    CorpoPradalva(n, itens);
    // The callback puts each remark through this form's own column and piece width; it holds p by
    // reference, so it works on the page the body has just advanced.
    ObservacoesFreteGuarda(
        n, 11, kLimiteCorpo, [&](const std::string& o) { ImprimeObservacaoPradalva(p, o); }, 12);
    const TLinha parametros = Parametros();
    // Rows 41 and 43 are fixed: a short body does not pull the totals up.
    ImprimeTotais(j, {.linha1 = 41, .linha2 = 43, .colunas = {19, 50, 85, 115, 140}, .substituicao = false}, nota,
                  FreteTotais(n, parametros, itens));
    ImprimeTransporte(j, kTransportePradalva, nota);
    // Row 51 and column 23 are written again in Layout() as the field "pedido"; move both or the
    // table no longer describes the print.
    j.Imp(51, 23, "Pedido No. - " + nota.Texto("NUMERO_PEDIDO"));
}

// 66 rows at 6 to the inch make an 11-inch sheet, and 160 columns at 20 to the inch take 8 inches.
const TGeometria kGeometriaPradalva{.linhas = 66,
                                    .colunas = 160,
                                    .lpp = print::TTamanhoQteLPP::Seis,
                                    .fonte = print::TFonteTamanhoPadrao::S20cpp,
                                    .gerenciador = true};

}  // namespace

// Ties the field lists, the geometry, the body limit and the printing routine into the one value
// the kit's run needs. It is built afresh on each call from constants, so callers share no state.
TLayoutNota Layout() {
    return {.nome = "ImprimeNotaSaidaPradalva",
            .campos = CamposNota(kCabecalhoPradalva, kTransportePradalva, {{"pedido", "NUMERO_PEDIDO", 51, 23}}),
            .camposItem = CamposCorpoPradalva(kCorpoPradalva),
            .geometria = kGeometriaPradalva,
            .limiteCorpo = kLimiteCorpo,
            .imprime = NotaPradalva};
}

}  // namespace layouts::pradalva

// Passes the window to the kit's run with this form's table; what is particular to the firm is in
// Layout().
void ImprimeNotaSaidaPradalva(TF_Nota_Faturada*& F_Nota_Faturada) {
    layouts::ImprimeNotas(F_Nota_Faturada, layouts::pradalva::Layout());
}
