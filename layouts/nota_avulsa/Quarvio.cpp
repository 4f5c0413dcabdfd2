// The quarvio standalone invoices: the plant forms of colvera and senvara (96 lines of 150
// columns at 8 lpi and 20 cpi; colvera lists the items again in its lower section) and the
// firm's own form (86 lines of 160), which prints the amount in words and routes
// companies 4 and 5 to the plants. The run is the frame's (Avulsa.h); each form is its
// field map.
#include "layouts/nota_avulsa/Quarvio.h"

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
std::string CompletaEsquerda(const std::string& texto, int n) { return PreencheEsquerdaKit(texto, n); }

std::int64_t Chave(const TLinha& nota) { return nota.Chave("SEQUENCIAL_NOTA_SAIDA"); }
std::string Dinheiro(const TLinha& l, const char* coluna) { return Mascara(kMoeda, l.Numero(coluna)); }
// The freight box: the amount when the customer pays it ('2'), else nothing.
std::string FreteTotais(const TLinha& nota) { return nota.Texto("TIPO_FRETE") == "2" ? Dinheiro(nota, "FRETE") : "0,00"; }

// A plant's field map.
struct TPlanta {
    TMapaCabecalho cabecalho;
    std::vector<TPosTitulo> titulos;
    TMapaCorpo corpo;
    TMapaTotais totais;
    TMapaTransporteAvulsa transporte;
    int linhaProdutor;  // the additional data's row counter when the company has a SIF
    int linhaResumo;    // the ICMS breakdown's first row
    std::vector<int> linhasClassificacao;
    int linhaInferior;  // the lower section's first line
    bool listagemInferior;
};

const std::vector<int> kColunasClassificacao{54, 70, 86, 102};

const TPlanta kColvera{
    {{3, 87}, {3, 120}, {}, {8, 5}, {8, 48}, {11, 5}, {11, 92}, {11, 123}, {13, 5}, {13, 81}, {13, 104}, {13, 123},
     {15, 5}, {15, 61}, {15, 83}, {15, 92}, {15, 123}, false, print::comp12},
    {{17, 12, 38, 57}, {17, 79, 104, 123}, {18, 12, 38, 57}, {18, 79, 104, 123}, {19, 79, 104, 123}},
    {21, 6, 16, 68, 0, 78, 82, 91, 104, 12, 122, 134, 0, 122, 16, 122, 16, 11, 16},
    {43, 45, {21, 46, 75, 101, 126}, true},
    {{48, 5}, {48, 89}, {48, 92}, {48, 120}, {50, 5}, {50, 74}, {50, 102}, {50, 120}, {52, 11}, {52, 32}, {52, 100},
     {52, 120}, "###.00", true},
    55, 55, {62, 63}, 66, true};

const TPlanta kSenvara{
    {{2, 85}, {2, 120}, {}, {7, 5}, {7, 47}, {10, 5}, {11, 88}, {11, 123}, {12, 5}, {13, 81}, {13, 103}, {13, 123}, {14, 5},
     {15, 61}, {15, 81}, {15, 92}, {15, 123}, false, print::comp12},
    {{17, 12, 38, 57}, {17, 79, 104, 123}, {18, 12, 38, 57}, {18, 79, 104, 123}},
    {20, 6, 16, 72, 0, 83, 87, 91, 100, 12, 118, 133, 0, 122, 16, 122, 16, 11, 16},
    {39, 41, {21, 46, 75, 101, 126}, true},
    {{44, 5}, {45, 89}, {45, 91}, {45, 120}, {46, 5}, {47, 74}, {47, 102}, {47, 120}, {48, 11}, {48, 32}, {49, 100},
     {49, 120}, "###.00", true},
    51, 52, {59, 60}, 64, false};

// The additional data in the left box from its first row, pieces of 48 at column 5: the
// producer when the company has a SIF, then the invoice's additional remarks. Without a
// producer they start at the box too, never in the body over its freight line.
void DadosAdicionais(TPaginaAvulsa& p, const TPlanta& f) {
    auto pedacos = [&](const std::string& texto, int maximo) {
        for (const std::string& pedaco : Pedacos(JuntaLinhas(texto), 48, maximo)) {
            p.job.Imp(p.linha, 5, pedaco);
            p.linha++;
        }
    };
    p.linha = f.linhaProdutor;
    if (!p.nota.Nulo("SIF")) pedacos(LinhaProdutor(p.nota), 3);
    if (!p.nota.Nulo("OBSERVACOES_ADICIONAIS")) pedacos(p.nota.Texto("OBSERVACOES_ADICIONAIS"), 6);
}

void InferiorColvera(TPaginaAvulsa& p, const TPlanta& f, const std::vector<TLinha>& itens) {
    print::TRDprint& j = p.job;
    const TLinha& n = p.nota;
    const std::string numero = NumeroFormulario(p.numero);
    const int l = f.linhaInferior;
    j.Imp(l, 20, n.Texto("DATA_EMISSAO"));
    j.Imp(l, 36, Corta("Cliente: " + n.Texto("NOME_CLIENTE"), 52));
    j.Imp(l, 90, "Valor Total: " + Dinheiro(n, "VALOR_TOTAL"));
    j.ImpF(l, 118, numero, print::comp12);
    if (!f.listagemInferior) return;
    j.Imp(70, 11, Corta(n.Texto("NOME_CLIENTE"), 52));
    j.Imp(70, 75, numero);
    j.Imp(70, 114, n.Texto("DATA_EMISSAO"));
    int linha = 71;
    for (const TLinha& item : itens) {
        linha++;
        j.Imp(linha, 9, PreencheEsquerda(item.Texto("CODIGO_PRODUTO"), 7));
        j.Imp(linha, 17, Corta(Descricao(item), 50));
        j.Imp(linha, 101, PreencheEsquerda(Mascara("#####.00", item.Numero("PESO")), 6));
        j.Imp(linha, 108, PreencheEsquerda(Mascara("###,###,##0.0000", item.Numero("VALOR_UNITARIO")), 12));
        j.Imp(linha, 122, PreencheEsquerda(Dinheiro(item, "VALOR_TOTAL"), 10));
    }
}

void PaginaPlanta(TPaginaAvulsa& p, const TPlanta& f) {
    print::TRDprint& j = p.job;
    const TLinha& n = p.nota;
    ImprimeCabecalho(j, f.cabecalho, n, p.numero);
    ImprimeTitulos(j, Titulos(Chave(n), p.numero), f.titulos);
    const std::vector<TLinha> itens = Itens(Chave(n));
    ImprimeCorpo(p, f.corpo, itens, &PreencheEsquerda);
    ImprimeTotais(j, f.totais, n, FreteTotais(n));
    ImprimeTransporteAvulsa(j, f.transporte, n);
    DadosAdicionais(p, f);
    ImprimeResumo(j, Chave(n), {f.linhaResumo, {54, 63, 76, 95, 111}, 22});
    ImprimeClassificacoesAvulsa(j, Chave(n), f.linhasClassificacao, kColunasClassificacao);
    InferiorColvera(p, f, itens);
}

// --- the firm's own form ---

const TMapaCabecalho kCabecalhoQuarvio{{6, 98},   {4, 98},   {},        {12, 1},   {12, 52},  {16, 1},
                                       {16, 96},  {16, 140}, {19, 1},   {19, 83},  {19, 112}, {19, 140},
                                       {21, 1},   {21, 61},  {21, 89},  {21, 96},  {21, 140}, false,
                                       print::comp12};
const TMapaCorpo kCorpoQuarvio{32, 1, 11, 60, 70, 76, 84, 97, 113, 10, 135, 149, 155, 150, 11, 143, 11, 11, 11};
const TMapaTransporteAvulsa kTransporteQuarvio{{63, 2},   {63, 95},  {63, 100}, {63, 126}, {65, 2},  {65, 90},
                                               {65, 120}, {65, 126}, {68, 11},  {68, 20},  {68, 120}, {68, 146},
                                               "###.00",  true};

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
        if (k > 0) p.linha++;
        j.Imp(p.linha, 14, pedacos[k]);
    }
    std::vector<TPosTitulo> titulos;
    for (int k = 0; k < 5; ++k) titulos.push_back({p.linha + k, 101, 123, 145});
    ImprimeTitulos(j, Titulos(chave, p.numero), titulos);
    // Items from row 33, each with its classification's first four characters.
    ImprimeCorpo(p, kCorpoQuarvio, Itens(chave), &CompletaEsquerda);
    ImprimeTotais(j, {56, 59, {19, 50, 85, 115, 145}, true}, n, FreteTotais(n));
    ImprimeTransporteAvulsa(j, kTransporteQuarvio, n);
    if (n.Chave("CODIGO_EMPRESA") != 15) {
        const std::string produtor = LinhaProdutor(n);
        if (!produtor.empty()) j.Imp(71, 2, produtor);
    }
    // The tax summary from row 72, the additional data on the row after it.
    const std::size_t resumo = Resumo(chave).size();
    ImprimeResumo(j, chave, {72, {81, 90, 103, 128, 145}, 22});
    int linha = 72 + static_cast<int>(resumo);
    if (!n.Nulo("OBSERVACOES_ADICIONAIS")) {
        const std::string adicionais = JuntaLinhas(n.Texto("OBSERVACOES_ADICIONAIS"));
        j.Imp(linha, 2, core::Copy(adicionais, 1, 70));
        if (core::Length(adicionais) > 70) j.Imp(linha + 1, 2, core::Copy(adicionais, 71, 70));
    }
    ImprimeClassificacoesAvulsa(j, chave, {77, 78}, {84, 100, 116, 132});
    j.Imp(86, 36, Corta("Cliente: " + n.Texto("NOME_CLIENTE"), 60));
    j.Imp(86, 104, "Valor Total: " + Dinheiro(n, "VALOR_TOTAL"));
}

const TGeometria kPlantas{96, 150, print::TTamanhoQteLPP::Oito, print::TFonteTamanhoPadrao::S20cpp, true};
const TGeometria kQuarvio{86, 160, print::TTamanhoQteLPP::Oito, print::TFonteTamanhoPadrao::S20cpp, true};

}  // namespace

TLayoutAvulsa Layout(Planta planta) {
    const TPlanta& f = planta == Planta::Colvera ? kColvera : kSenvara;
    TLayoutAvulsa l;
    l.geometria = kPlantas;
    l.imprime = [&f](TPaginaAvulsa& p) { PaginaPlanta(p, f); };
    return l;
}

TLayoutAvulsa LayoutQuarvio() {
    TLayoutAvulsa l;
    l.geometria = kQuarvio;
    l.imprime = &PaginaQuarvio;
    return l;
}

}  // namespace layouts::avulsa::quarvio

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
    Roteia(AOwner, RDprint, {{4, &ImprimeNotaAvulsaQuarvioColvera}, {5, &ImprimeNotaAvulsaQuarvioSenvara}});
    ImprimeAvulsas(janela, quarvio::LayoutQuarvio());
}
