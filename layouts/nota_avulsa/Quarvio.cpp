// The quarvio standalone invoices: the plant forms of colvera and senvara (96 lines of 150
// columns at 8 lpi and 20 cpi; colvera lists the items again in its lower section) and the
// firm's own form (86 lines of 160), which prints the amount in words and routes
// companies 4 and 5 to the plants. The run is the frame's (Avulsa.h); each form is its
// field map.
#include "layouts/nota_avulsa/Quarvio.h"

#include "layouts/kit/Blocos.h"
#include "layouts/kit/Campos.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Text.h"
#include "shell/GlobalSessao.h"
#include "shell/GlobalTexto.h"

namespace layouts::avulsa::quarvio {
namespace {

const char* const kMoeda = "###,###,##0.00";

// The units' own right-justify routines: the plants' name it PreencheEsquerda, the firm's
// form CompletaEsquerda.
std::string PreencheEsquerda(const std::string& texto, int n) { return PreencheEsquerdaKit(texto, n); }
// Same result as PreencheEsquerda. The page routines pass one or the other to ImprimeCorpo as a
// function pointer, so the two must keep the same signature.
std::string CompletaEsquerda(const std::string& texto, int n) { return PreencheEsquerdaKit(texto, n); }

// The key by which the instalments, items, tax summary and classifications of an invoice are
// looked up.
std::int64_t Chave(const TLinha& nota) { return nota.Chave("SEQUENCIAL_NOTA_SAIDA"); }
std::string Dinheiro(const TLinha& l, const char* coluna) { return Mascara(kMoeda, l.Numero(coluna)); }
// The freight box: the amount when the customer pays it ('2'), else nothing.
std::string FreteTotais(const TLinha& nota) { return nota.Texto("TIPO_FRETE") == "2" ? Dinheiro(nota, "FRETE") : "0,00"; }

// A plant's field map.
struct TPlanta {
    TMapaCabecalho cabecalho;
    // One entry for each instalment the form has room for, in filling order: a row, then three
    // columns. Colvera has five, senvara four.
    std::vector<TPosTitulo> titulos;
    TMapaCorpo corpo;
    TMapaTotais totais;
    TMapaTransporteAvulsa transporte;
    // Also the starting row of the additional remarks when there is no producer to print.
    int linhaProdutor;  // the additional data's row counter when the company has a SIF
    int linhaResumo;    // the ICMS breakdown's first row
    // Used with kColunasClassificacao: two rows by four columns give eight places.
    std::vector<int> linhasClassificacao;
    int linhaInferior;  // the lower section's first line
    // When false, InferiorColvera stops after the first line of the lower section.
    bool listagemInferior;
};

// Shared by both plants, 16 columns apart. The firm's own form has its own four, from column 84,
// with the same spacing.
const std::vector<int> kColunasClassificacao{54, 70, 86, 102};

// The instalments fill left then right on rows 17 and 18, and the fifth takes the right half of
// row 19, two rows above primeiraLinha. linhaProdutor and linhaResumo may share row 55 because the
// left box ends at column 52 and the summary starts at 54.
const TPlanta kColvera{.cabecalho = {.xx = {3, 87}, .numero = {3, 120}, .natureza = {8, 5},
                                     .codigoNatureza = {8, 48}, .cliente = {11, 5}, .documento = {11, 92},
                                     .emissao = {11, 123}, .endereco = {13, 5}, .bairro = {13, 81},
                                     .cep = {13, 104}, .saida = {13, 123}, .cidade = {15, 5}, .fone = {15, 61},
                                     .uf = {15, 83}, .inscricao = {15, 92}, .hora = {15, 123},
                                     .naturezaComp17 = false, .fonteNumero = print::comp12},
                       .titulos = {{17, 12, 38, 57}, {17, 79, 104, 123}, {18, 12, 38, 57}, {18, 79, 104, 123}, {19, 79, 104, 123}},
                       .corpo = {.primeiraLinha = 21, .codigo = 6, .descricao = 16, .quantidade = 68,
                                 .classificacao = 0, .situacao = 78, .unidade = 82, .peso = 91, .unitario = 104,
                                 .larguraUnitario = 12, .total = 122, .icms = 134, .ipi = 0, .pecaCorpo = 122,
                                 .colunaCorpo = 16, .pecaIcms = 122, .colunaIcms = 16, .colunaIcmsDemais = 11,
                                 .colunaFrete = 16},
                       .totais = {.linha1 = 43, .linha2 = 45, .colunas = {21, 46, 75, 101, 126},
                                  .substituicao = true},
                       .transporte = {.razao = {48, 5}, .tipoFrete = {48, 89}, .placa = {48, 92},
                                      .cgc = {48, 120}, .endereco = {50, 5}, .cidade = {50, 74}, .uf = {50, 102},
                                      .inscricao = {50, 120}, .volumes = {52, 11}, .especie = {52, 32},
                                      .bruto = {52, 100}, .liquido = {52, 120}, .mascaraPeso = "###.00",
                                      .placaComp12 = true},
                       .linhaProdutor = 55, .linhaResumo = 55, .linhasClassificacao = {62, 63},
                       .linhaInferior = 66, .listagemInferior = true};

// Boxes that share a row on colvera's form are often a row apart here, such as cliente on 10 and
// documento on 11, so this map is not colvera's shifted by a constant. The producer starts on row
// 51, one above the summary, and the items are not listed again below.
const TPlanta kSenvara{.cabecalho = {.xx = {2, 85}, .numero = {2, 120}, .natureza = {7, 5},
                                     .codigoNatureza = {7, 47}, .cliente = {10, 5}, .documento = {11, 88},
                                     .emissao = {11, 123}, .endereco = {12, 5}, .bairro = {13, 81},
                                     .cep = {13, 103}, .saida = {13, 123}, .cidade = {14, 5}, .fone = {15, 61},
                                     .uf = {15, 81}, .inscricao = {15, 92}, .hora = {15, 123},
                                     .naturezaComp17 = false, .fonteNumero = print::comp12},
                       .titulos = {{17, 12, 38, 57}, {17, 79, 104, 123}, {18, 12, 38, 57}, {18, 79, 104, 123}},
                       .corpo = {.primeiraLinha = 20, .codigo = 6, .descricao = 16, .quantidade = 72,
                                 .classificacao = 0, .situacao = 83, .unidade = 87, .peso = 91, .unitario = 100,
                                 .larguraUnitario = 12, .total = 118, .icms = 133, .ipi = 0, .pecaCorpo = 122,
                                 .colunaCorpo = 16, .pecaIcms = 122, .colunaIcms = 16, .colunaIcmsDemais = 11,
                                 .colunaFrete = 16},
                       .totais = {.linha1 = 39, .linha2 = 41, .colunas = {21, 46, 75, 101, 126},
                                  .substituicao = true},
                       .transporte = {.razao = {44, 5}, .tipoFrete = {45, 89}, .placa = {45, 91},
                                      .cgc = {45, 120}, .endereco = {46, 5}, .cidade = {47, 74}, .uf = {47, 102},
                                      .inscricao = {47, 120}, .volumes = {48, 11}, .especie = {48, 32},
                                      .bruto = {49, 100}, .liquido = {49, 120}, .mascaraPeso = "###.00",
                                      .placaComp12 = true},
                       .linhaProdutor = 51, .linhaResumo = 52, .linhasClassificacao = {59, 60},
                       .linhaInferior = 64, .listagemInferior = false};

// The additional data in the left box from its first row, pieces of 48 at column 5: the
// producer when the company has a SIF, then the invoice's additional remarks. Without a
// producer they start at the box too, never in the body over its freight line.
void DadosAdicionais(TPaginaAvulsa& p, const TPlanta& f) {
    // A piece of 48 from column 5 ends at column 52, clear of the tax summary that starts at 54.
    // Widening the pieces would run them into it.
    auto pedacos = [&](const std::string& texto, int maximo) {
        for (const std::string& pedaco : Pedacos(JuntaLinhas(texto), 48, maximo)) {
            p.job.Imp(p.linha, 5, pedaco);
            p.linha++;
        }
    };
    // Drops the row the body left in p.linha, so anything that depends on that row has to run
    // before this.
    p.linha = f.linhaProdutor;
    if (!p.nota.Nulo("SIF")) pedacos(LinhaProdutor(p.nota), 3);
    // Goes on from where the producer stopped: on colvera's form two producer pieces take rows 55
    // and 56 and the remarks begin on 57. At most 3 + 6 pieces are asked for, which end on row 63
    // there and on row 59 for senvara.
    if (!p.nota.Nulo("OBSERVACOES_ADICIONAIS")) pedacos(p.nota.Texto("OBSERVACOES_ADICIONAIS"), 6);
}

// Runs for both plants despite its name. Both get the line with date, customer, total and number;
// only a map with listagemInferior set goes on to the second list of items.
void InferiorColvera(TPaginaAvulsa& p, const TPlanta& f, const std::vector<TLinha>& itens) {
    print::TRDprint& j = p.job;
    const TLinha& n = p.nota;
    const std::string numero = NumeroFormulario(p.numero);
    const int l = f.linhaInferior;
    const TMapaCanhotoPlanta& c = kCanhotoPlanta;
    j.Imp(l, c.emissao, n.Texto("DATA_EMISSAO"));
    // The cut includes the label: \"Cliente: \" takes 9 of the 52 characters and leaves 43 for the
    // name. The copy's heading below has no label and keeps 52 of the name.
    j.Imp(l, c.cliente, Corta("Cliente: " + n.Texto("NOME_CLIENTE"), 52));
    j.Imp(l, c.valor, "Valor Total: " + Dinheiro(n, "VALOR_TOTAL"));
    j.ImpF(l, c.numero, numero, print::comp12);
    if (!f.listagemInferior) return;
    // The copy takes its rows from this map, not from linhaInferior, so moving the lower section
    // means changing both.
    const TMapaCopiaCarga& m = kCopiaColvera;
    j.Imp(m.linha, m.cliente, Corta(n.Texto("NOME_CLIENTE"), 52));
    j.Imp(m.linha, m.numero, numero);
    j.Imp(m.linha, m.emissao, n.Texto("DATA_EMISSAO"));
    // The loop raises the row before printing, so the first item lands two rows below the heading
    // with a blank row between them.
    int linha = m.linha + 1;
    for (const TLinha& item : itens) {
        linha++;
        j.Imp(linha, m.codigo, PreencheEsquerda(item.Texto("CODIGO_PRODUTO"), 7));
        j.Imp(linha, m.descricao, Corta(Descricao(item), 50));
        j.Imp(linha, m.peso, PreencheEsquerda(Mascara("#####.00", item.Numero("PESO")), 6));
        j.Imp(linha, m.unitario, PreencheEsquerda(Mascara("###,###,##0.0000", item.Numero("VALOR_UNITARIO")), 12));
        j.Imp(linha, m.total, PreencheEsquerda(Dinheiro(item, "VALOR_TOTAL"), 10));
    }
}

// The body and the additional data both work with p.linha, so DadosAdicionais, which resets it,
// comes after ImprimeCorpo. The totals, carrier, summary and classification blocks take their rows
// from the map.
void PaginaPlanta(TPaginaAvulsa& p, const TPlanta& f) {
    print::TRDprint& j = p.job;
    const TLinha& n = p.nota;
    ImprimeCabecalho(j, f.cabecalho, n, p.numero);
    ImprimeTitulos(j, Titulos(Chave(n), p.numero), f.titulos);
    // Read once and used for both the body and the lower list, so the two show the same items in
    // the same order.
    const std::vector<TLinha> itens = Itens(Chave(n));
    ImprimeCorpo(p, f.corpo, itens, &PreencheEsquerda);
    ImprimeTotais(j, f.totais, n, FreteTotais(n));
    ImprimeTransporteAvulsa(j, f.transporte, n);
    DadosAdicionais(p, f);
    ImprimeResumo(j, Chave(n), {.linha = f.linhaResumo, .colunas = {54, 63, 76, 95, 111}, .larguraObservacao = 22});
    ImprimeClassificacoesAvulsa(j, Chave(n), f.linhasClassificacao, kColunasClassificacao);
    InferiorColvera(p, f, itens);
}

// --- the firm's own form ---

const TMapaCabecalho kCabecalhoQuarvio{.xx = {6, 98}, .numero = {4, 98}, .natureza = {12, 1},
                                       .codigoNatureza = {12, 52}, .cliente = {16, 1}, .documento = {16, 96},
                                       .emissao = {16, 140}, .endereco = {19, 1}, .bairro = {19, 83},
                                       .cep = {19, 112}, .saida = {19, 140}, .cidade = {21, 1}, .fone = {21, 61},
                                       .uf = {21, 89}, .inscricao = {21, 96}, .hora = {21, 140},
                                       .naturezaComp17 = false, .fonteNumero = print::comp12};
const TMapaCorpo kCorpoQuarvio{.primeiraLinha = 32, .codigo = 1, .descricao = 11, .quantidade = 60,
                               .classificacao = 70, .situacao = 76, .unidade = 84, .peso = 97, .unitario = 113,
                               .larguraUnitario = 10, .total = 135, .icms = 149, .ipi = 155, .pecaCorpo = 150,
                               .colunaCorpo = 11, .pecaIcms = 143, .colunaIcms = 11, .colunaIcmsDemais = 11,
                               .colunaFrete = 11};
const TMapaTransporteAvulsa kTransporteQuarvio{.razao = {63, 2}, .tipoFrete = {63, 95}, .placa = {63, 100},
                                               .cgc = {63, 126}, .endereco = {65, 2}, .cidade = {65, 90},
                                               .uf = {65, 120}, .inscricao = {65, 126}, .volumes = {68, 11},
                                               .especie = {68, 20}, .bruto = {68, 120}, .liquido = {68, 146},
                                               .mascaraPeso = "###.00", .placaComp12 = true};

// The top of this form depends on the amount in words: its last row decides where the instalments
// start. From the totals down the rows are fixed, except for the additional data, which follows
// the length of the tax summary.
void PaginaQuarvio(TPaginaAvulsa& p) {
    print::TRDprint& j = p.job;
    const TLinha& n = p.nota;
    const std::int64_t chave = Chave(n);
    ImprimeCabecalho(j, kCabecalhoQuarvio, n, p.numero);
    // The amount in words from row 25, one row a piece; the first instalment on the row of
    // the last piece.
    std::string extenso;
    p.linha = 25;
    const std::vector<std::string> pedacos = PedacosExtenso(n.Numero("VALOR_TOTAL"), extenso);
    for (std::size_t k = 0; k < pedacos.size(); ++k) {
        // Raised only between pieces, so p.linha ends on the last piece and not below it. Two
        // pieces take rows 25 and 26; with none it stays at 25.
        if (k > 0) p.linha++;
        j.Imp(p.linha, 14, pedacos[k]);
    }
    std::vector<TPosTitulo> titulos;
    // Five places on consecutive rows from the current one: after two pieces of words they are
    // rows 26 to 30, before the items at 33.
    for (int k = 0; k < 5; ++k) titulos.push_back({p.linha + k, 101, 123, 145});
    ImprimeTitulos(j, Titulos(chave, p.numero), titulos);
    // Items from row 33, each with its classification's first four characters.
    ImprimeCorpo(p, kCorpoQuarvio, Itens(chave), &CompletaEsquerda);
    ImprimeTotais(j, {.linha1 = 56, .linha2 = 59, .colunas = {19, 50, 85, 115, 145}, .substituicao = true}, n,
                  FreteTotais(n));
    ImprimeTransporteAvulsa(j, kTransporteQuarvio, n);
    // Company 15 gets no producer line on this form; for the others an empty text prints nothing.
    if (n.Chave("CODIGO_EMPRESA") != 15) {
        const std::string produtor = LinhaProdutor(n);
        if (!produtor.empty()) j.Imp(71, 2, produtor);
    }
    // The tax summary from row 72, the additional data on the row after it.
    const std::size_t resumo = Resumo(chave).size();
    ImprimeResumo(j, chave, {.linha = 72, .colunas = {81, 90, 103, 128, 145}, .larguraObservacao = 22});
    // Three summary rows fill 72 to 74 and put the additional data on 75; with no summary it
    // starts on 72 itself. The count has to come from the same key that ImprimeResumo prints.
    int linha = 72 + static_cast<int>(resumo);
    if (!n.Nulo("OBSERVACOES_ADICIONAIS")) {
        const std::string adicionais = JuntaLinhas(n.Texto("OBSERVACOES_ADICIONAIS"));
        j.Imp(linha, 2, core::Copy(adicionais, 1, 70));
        // Copy counts from 1, so the second row starts at character 71. Two rows hold 140
        // characters and the rest is not printed. Starting at column 2 they end at 71, short of
        // the summary's first column, 81.
        if (core::Length(adicionais) > 70) j.Imp(linha + 1, 2, core::Copy(adicionais, 71, 70));
    }
    ImprimeClassificacoesAvulsa(j, chave, {77, 78}, {84, 100, 116, 132});
    // Row 86 is the last one of the geometry. The label takes 9 of the 60 characters, and the text
    // ends at column 95 at most, ahead of the total at 104.
    j.Imp(86, 36, Corta("Cliente: " + n.Texto("NOME_CLIENTE"), 60));
    j.Imp(86, 104, "Valor Total: " + Dinheiro(n, "VALOR_TOTAL"));
}

// Shared by both plants: 96 lines at 8 lpi make a form of 12 inches. The firm's own form below has
// 86, which is 10.75 inches.
const TGeometria kPlantas{.linhas = 96,
                          .colunas = 150,
                          .lpp = print::TTamanhoQteLPP::Oito,
                          .fonte = print::TFonteTamanhoPadrao::S20cpp,
                          .gerenciador = true};
const TGeometria kQuarvio{.linhas = 86,
                          .colunas = 160,
                          .lpp = print::TTamanhoQteLPP::Oito,
                          .fonte = print::TFonteTamanhoPadrao::S20cpp,
                          .gerenciador = true};

}  // namespace

// The header's and the carrier's fields.
std::vector<TCampo> Campos(const TMapaCabecalho& cabecalho, const TMapaTransporteAvulsa& transporte) {
    std::vector<TCampo> c = CamposCabecalho(cabecalho);
    const std::vector<TCampo> t = CamposTransporteAvulsa(transporte);
    c.insert(c.end(), t.begin(), t.end());
    return c;
}

// A value other than Colvera gets the senvara map and name, so a new plant needs its own branch in
// both choices.
TLayoutAvulsa Layout(Planta planta) {
    const TPlanta& f = planta == Planta::Colvera ? kColvera : kSenvara;
    TLayoutAvulsa l;
    l.nome = planta == Planta::Colvera ? "ImprimeNotaAvulsaQuarvioColvera" : "ImprimeNotaAvulsaQuarvioSenvara";
    l.campos = Campos(f.cabecalho, f.transporte);
    l.geometria = kPlantas;
    // Capturing by reference holds after the return because f refers to a constant of this file
    // and not to a local. A map built inside Layout would have to be captured by value.
    l.imprime = [&f](TPaginaAvulsa& p) { PaginaPlanta(p, f); };
    return l;
}

// Needs no capture, unlike the plants' layout, since PaginaQuarvio reads its maps directly.
TLayoutAvulsa LayoutQuarvio() {
    TLayoutAvulsa l;
    l.nome = "ImprimeNotaAvulsaQuarvio";
    l.campos = Campos(kCabecalhoQuarvio, kTransporteQuarvio);
    l.geometria = kQuarvio;
    l.imprime = &PaginaQuarvio;
    return l;
}

}  // namespace layouts::avulsa::quarvio

// Also an entry in the routing table of ImprimeNotaAvulsaQuarvio, so its signature must match the
// other plant's.
void ImprimeNotaAvulsaQuarvioColvera(ui::Component* AOwner, print::TRDprint* RDprint) {
    using namespace layouts::avulsa;
    ImprimeAvulsas(LeJanela(AOwner, RDprint, false), quarvio::Layout(quarvio::Planta::Colvera));
}

void ImprimeNotaAvulsaQuarvioSenvara(ui::Component* AOwner, print::TRDprint* RDprint) {
    using namespace layouts::avulsa;
    ImprimeAvulsas(LeJanela(AOwner, RDprint, false), quarvio::Layout(quarvio::Planta::Senvara));
}

void ImprimeNotaAvulsaQuarvio(ui::Component* AOwner, print::TRDprint* RDprint) {
    using namespace layouts::avulsa;
    const TJanelaAvulsa janela = LeJanela(AOwner, RDprint, false);
    // Company 4 goes to colvera's form and 5 to senvara's. The window has been read by this point,
    // and the firm's own form below prints whenever this call returns normally.
    Roteia(AOwner, RDprint, {{4, &ImprimeNotaAvulsaQuarvioColvera}, {5, &ImprimeNotaAvulsaQuarvioSenvara}});
    ImprimeAvulsas(janela, quarvio::LayoutQuarvio());
}
