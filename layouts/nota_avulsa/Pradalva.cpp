// The pradalva standalone invoices (Pradalva.h): the frame's run on the form's field map.
#include "layouts/nota_avulsa/Pradalva.h"

#include "layouts/kit/Blocos.h"
#include "layouts/kit/Campos.h"
#include "platform/core/Text.h"
#include "shell/GlobalSessao.h"
#include "shell/GlobalTexto.h"

namespace layouts::avulsa::pradalva {
namespace {

// Shared by the instalment values, the item totals and the freight box, so a change of mask shows
// in all three.
const char* const kMoeda = "###,###,##0.00";

std::string PreencheEsquerda(const std::string& texto, int n) { return PreencheEsquerdaKit(texto, n); }

// Read twice: Layout derives the field list from it and Pagina prints by it, so a moved field
// changes in one place.
const TMapaCabecalho kCabecalho{.xx = {4, 96}, .numero = {4, 128}, .natureza = {9, 1}, .codigoNatureza = {9, 52},
                                .cliente = {12, 1}, .documento = {12, 96}, .emissao = {12, 138},
                                .endereco = {14, 1}, .bairro = {14, 83}, .cep = {14, 111}, .saida = {14, 138},
                                .cidade = {16, 1}, .fone = {16, 68}, .uf = {16, 89}, .inscricao = {16, 96},
                                .naturezaComp17 = false, .fonteNumero = print::comp12};

// The instalments flow from row 18, column 1: a text that would pass column 145 starts the
// next row.
struct TMapaTitulos {
    // ultimaColuna is compared with start column plus length, so it is one past the last column a
    // text may fill. espaco is the gap in columns between two instalments on a row.
    int linha, ultimaColuna, espaco;
};
constexpr TMapaTitulos kTitulos{.linha = 18, .ultimaColuna = 146, .espaco = 10};

struct TMapaItens {
    int primeiraLinha;  // the row above the first item
    int codigo, descricao, classificacao, situacao, unidade, peso, unitario, total, icms;
    // Both kinds of remark start at colunaObservacao; the other two are the widths they are cut
    // to. From column 9, a piece of 150 ends at column 158 and one of 143 at column 151, inside
    // the 160 of the form.
    int colunaObservacao, pecaCorpo, pecaIcms;
    int colunaFrete;
    int vazioAbaixo;  // a blank row before the freight line while fewer body lines are used
    int limite;       // the body lines the form holds
};
// With primeiraLinha at 21 the first item prints on row 22, and 13 body lines without a blank row
// would end on row 34.
constexpr TMapaItens kItens{.primeiraLinha = 21, .codigo = 1, .descricao = 9, .classificacao = 76, .situacao = 84,
                            .unidade = 93, .peso = 97, .unitario = 108, .total = 127, .icms = 145,
                            .colunaObservacao = 9, .pecaCorpo = 150, .pecaIcms = 143, .colunaFrete = 11,
                            .vazioAbaixo = 12, .limite = 13};

constexpr TMapaTotais kTotais{.linha1 = 41, .linha2 = 43, .colunas = {19, 50, 85, 115, 140}, .substituicao = false};

const TMapaTransporteAvulsa kTransporte{.razao = {46, 2}, .tipoFrete = {46, 73}, .placa = {46, 79},
                                        .cgc = {46, 105}, .endereco = {48, 2}, .cidade = {48, 70}, .uf = {48, 97},
                                        .inscricao = {48, 105}, .volumes = {50, 11}, .especie = {50, 20},
                                        .bruto = {50, 105}, .liquido = {50, 138}, .mascaraPeso = "###.000",
                                        .placaComp12 = true};

// 66 lines at 6 lpi make a form of 11 inches, and 160 columns at 20 cpi take 8 inches. The rows
// and columns in the maps above count on these two densities.
const TGeometria kGeometria{.linhas = 66,
                            .colunas = 160,
                            .lpp = print::TTamanhoQteLPP::Seis,
                            .fonte = print::TFonteTamanhoPadrao::S20cpp,
                            .gerenciador = true};

// Lays the instalments side by side using its own row and column, leaving p.linha alone. With
// texts of 40 characters they start at columns 1, 51 and 101; the fourth would start at 151, so it
// opens row 19 at column 1. No instalments print nothing.
void ImprimeTitulosCorridos(TPaginaAvulsa& p) {
    int linha = kTitulos.linha, coluna = 1;
    for (const TLinha& t : Titulos(p.nota.Chave("SEQUENCIAL_NOTA_SAIDA"), p.numero)) {
        const std::string texto =
            t.Texto("NUMERO_TITULO") + "  " + t.Texto("DATA_VENCIMENTO") + "  " + Mascara(kMoeda, t.Numero("VALOR"));
        const int n = core::Length(texto);
        // A text of 40 characters at column 106 gives 146 and stays, its last character in column
        // 145; at column 107 it moves down. The test comes before printing, so a text is not split
        // between rows.
        if (n + coluna > kTitulos.ultimaColuna) {
            linha++;
            coluna = 1;
        }
        p.job.Imp(linha, coluna, texto);
        coluna += n + kTitulos.espaco;
    }
}

// Each item on one row, its description whole; then the remarks, the CIF freight line and
// the guard.
void ImprimeCorpoPradalva(TPaginaAvulsa& p) {
    print::TRDprint& j = p.job;
    const TMapaItens& m = kItens;
    const std::int64_t chave = p.nota.Chave("SEQUENCIAL_NOTA_SAIDA");
    // The row counter starts above the first item because the loop raises it before printing.
    // linhasCorpo is kept apart from it, since a blank row moves the print position without
    // counting as a body line.
    p.linha = m.primeiraLinha;
    p.linhasCorpo = 0;
    for (const TLinha& item : Itens(chave)) {
        p.linha++;
        p.linhasCorpo++;
        const int l = p.linha;
        j.Imp(l, m.codigo, PreencheEsquerda(item.Texto("CODIGO_PRODUTO"), 5));
        j.Imp(l, m.descricao, item.Texto("DESCRICAO"));
        j.Imp(l, m.classificacao, Corta(item.Texto("CODIGO_CLASSIFICACAO"), 4));
        j.Imp(l, m.situacao, item.Texto("CODIGO_SITUACAO_TRIBUTARIA"));
        j.Imp(l, m.unidade, Corta(item.Texto("CODIGO_UNIDADE_MEDIDA"), 3));
        // Right-justifying to a fixed width lines up the decimals: the weight fills columns 97 to
        // 102, the unit price 108 to 117 and the total 127 to 136.
        j.Imp(l, m.peso, PreencheEsquerda(Mascara("#####.00", item.Numero("PESO")), 6));
        j.Imp(l, m.unitario, PreencheEsquerda(Mascara("###,###,##0.0000", item.Numero("VALOR_UNITARIO")), 10));
        j.Imp(l, m.total, PreencheEsquerda(Mascara(kMoeda, item.Numero("VALOR_TOTAL")), 10));
        j.Imp(l, m.icms, Mascara("#0.0", item.Numero("ICMS")));
    }
    // Steps off the last item to the next free row: three items end on row 24 and the remarks
    // start on 25; with no items they start on 22.
    p.linha++;
    // Prints a remark in pieces and leaves p.linha on the next free row, so calls can follow one
    // another. A text that yields no pieces takes no row.
    auto observa = [&](const std::string& texto, int peca, int maximo) {
        for (const std::string& pedaco : Pedacos(JuntaLinhas(texto), peca, maximo)) {
            j.Imp(p.linha, m.colunaObservacao, pedaco);
            p.linha++;
            p.linhasCorpo++;
        }
    };
    observa(p.nota.Texto("OBSERVACOES_CORPO"), m.pecaCorpo, 2);
    // The limit of 3 applies to each ICMS remark separately, not to the remarks together.
    for (const std::string& o : ObservacoesIcms(chave)) observa(o, m.pecaIcms, 3);
    // With 11 lines used, p.linha is 33 and the blank row puts the freight on 34; with 12 used,
    // p.linha is already 34 and no blank is added. The blank is left out of linhasCorpo.
    if (p.linhasCorpo < m.vazioAbaixo) p.linha++;
    const std::string frete = LinhaFreteCif(p.nota);
    if (!frete.empty()) {
        p.linhasCorpo++;
        j.Imp(p.linha, m.colunaFrete, frete);
    }
    // Must stay last: only here does the count take in items, remarks and freight together.
    VerificaCorpo({j, p.linha, p.linhasCorpo}, m.limite);
}

// The result is ready-made text for the totals box; types other than '2' give a fixed zero instead
// of the invoice's FRETE.
std::string FreteTotais(const TLinha& nota) {
    return nota.Texto("TIPO_FRETE") == "2" ? Mascara(kMoeda, nota.Numero("FRETE")) : "0,00";
}

// Only the body works with p.linha and p.linhasCorpo; the other blocks print at the fixed rows of
// their maps, however long the body is.
void Pagina(TPaginaAvulsa& p) {
    ImprimeCabecalho(p.job, kCabecalho, p.nota, p.numero);
    ImprimeTitulosCorridos(p);
    ImprimeCorpoPradalva(p);
    ImprimeTotais(p.job, kTotais, p.nota, FreteTotais(p.nota));
    ImprimeTransporteAvulsa(p.job, kTransporte, p.nota);
}

}  // namespace

TLayoutAvulsa Layout() {
    TLayoutAvulsa l;
    l.nome = "ImprimeNotaAvulsaPradalva";
    l.campos = CamposCabecalho(kCabecalho);
    const std::vector<TCampo> t = CamposTransporteAvulsa(kTransporte);
    l.campos.insert(l.campos.end(), t.begin(), t.end());
    l.geometria = kGeometria;
    // The page routine is handed over as a plain function, as it needs nothing beyond the page it
    // is given.
    l.imprime = &Pagina;
    return l;
}

}  // namespace layouts::avulsa::pradalva

void ImprimeNotaAvulsaPradalva(ui::Component* AOwner, print::TRDprint* RDprint) {
    using namespace layouts::avulsa;
    ImprimeAvulsas(LeJanela(AOwner, RDprint, false), pradalva::Layout());
}
