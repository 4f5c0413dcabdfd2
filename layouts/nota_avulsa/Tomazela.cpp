// Tomazela ostinga's standalone invoices (Tomazela.h): the frame's run on the form's field
// map, its body on the kit's carry-over by counted lines.
#include "layouts/nota_avulsa/Tomazela.h"

#include "layouts/kit/Blocos.h"
#include "layouts/kit/Campos.h"
#include "layouts/kit/Transporte.h"
#include "platform/core/Text.h"
#include "platform/print/Extenso.h"
#include "shell/GlobalSessao.h"
#include "shell/GlobalTexto.h"

namespace layouts::avulsa::tomazela {
namespace {

// Prints standalone invoices on a form with fixed places, held in constant maps that Layout partly
// reads again to list the form's fields. Layout hands Pagina to the shared run, which calls it
// with an invoice, its number and the print job. Pagina prints the header, the amount in words and
// the instalments, sends items, remarks and freight through one TCorpo, and ends with the totals
// and carrier blocks. The row counter in the page object links the parts: the header sets it, the
// body advances it, and a full form makes the body call the header again.
const char* const kMoeda = "###,###,##0.00";

std::string PreencheEsquerda(const std::string& texto, int n) { return PreencheEsquerdaKit(texto, n); }

const TMapaCabecalho kCabecalho{.xx = {3, 107}, .numero = {3, 147}, .natureza = {9, 1}, .codigoNatureza = {9, 62},
                                .cliente = {12, 1}, .documento = {12, 112}, .emissao = {12, 142},
                                .endereco = {14, 1}, .bairro = {14, 83}, .cep = {14, 120}, .saida = {14, 142},
                                .cidade = {16, 1}, .fone = {16, 72}, .uf = {16, 101}, .inscricao = {16, 107},
                                .hora = {16, 142}, .naturezaComp17 = false,
                                .fonteNumero = static_cast<print::TTipoFonte>(print::negrito | print::comp12)};
// Same column as the number at the top of the form. Row 83 also holds the customer from column 35
// and the total from column 100; the total's label of 13 characters and its mask of 14 end at
// column 126, clear of the number.
constexpr TPos kNumeroRodape{83, 147};
// One row above the body: TCorpo::Linha adds one before it prints, so the first body line lands on
// row 24. Regra gives the carry-over the same value for further forms.
constexpr int kLinhaCorpo = 23;  // the row counter after each header block

// The amount in words from row 19 at column 17; the instalments from row 18, while the row
// stays at most 24.
struct TMapaParcelas {
    // `primeira` and `ultima` are rows, both included; the other three are columns.
    int primeira, ultima, numero, vencimento, valor;
};
constexpr TMapaParcelas kParcelas{.primeira = 18, .ultima = 24, .numero = 107, .vencimento = 130, .valor = 149};

// Columns of the body, apart from the fields that start with `peca`, which are piece widths in
// characters. A width has to fit its column: 45 characters of description from column 10 end at
// 54, before the classification at 66.
struct TMapaItem {
    int codigo, descricao, classificacao, situacao, unidade, quantidade, unitario, total, icms, ipi;
    int pecaDescricao, colunaCorpo, pecaCorpo, colunaIcms, pecaIcms, colunaFrete;
};
constexpr TMapaItem kItem{.codigo = 1, .descricao = 10, .classificacao = 66, .situacao = 73, .unidade = 79,
                          .quantidade = 85, .unitario = 104, .total = 136, .icms = 150, .ipi = 157,
                          .pecaDescricao = 45, .colunaCorpo = 7, .pecaCorpo = 150, .colunaIcms = 11, .pecaIcms = 145,
                          .colunaFrete = 11};

// On the first form, 32 counted lines from row 24 reach row 55, which leaves rows 56 to 58 before
// the totals on 59. The marks fill the closing boxes of a form that goes on, because Pagina prints
// totals and carrier after the body, on the last form.
TRegraTransporte Regra() {
    TRegraTransporte r;
    r.porPagina = 32;
    r.aTransportar = {10, "A TRANSPORTAR....           ", "##,###,##0.00"};
    r.deTransporte = {10, "DE TRANSPORTE....           ", "##,###,##0.00"};
    r.linhaContinuacao = kLinhaCorpo;
    auto asteriscos = [&](int linha, int coluna, int n) { r.marcas.push_back({linha, coluna, std::string(n, '*')}); };
    // Rows and columns are those of kTotais, ten runs in all; a total that moves has to take its
    // asterisks along.
    for (int l : {59, 61})
        for (int c : {17, 50, 82, 115, 150}) asteriscos(l, c, 8);
    // Run lengths follow the boxes: one asterisk for `tipoFrete` at column 101, two for `uf` at
    // column 129, eight for the others.
    asteriscos(64, 3, 8), asteriscos(64, 101, 1), asteriscos(64, 107, 8), asteriscos(64, 135, 8);
    asteriscos(66, 3, 8), asteriscos(66, 76, 8), asteriscos(66, 129, 2), asteriscos(66, 135, 8);
    asteriscos(68, 5, 8), asteriscos(68, 27, 8), asteriscos(68, 125, 8), asteriscos(68, 150, 8);
    return r;
}
const TRegraTransporte kRegra = Regra();

constexpr TMapaTotais kTotais{.linha1 = 59, .linha2 = 61, .colunas = {17, 50, 82, 115, 150}, .substituicao = true};

struct TMapaTransporte {
    TPos razao, tipoFrete, placa, cgc, endereco, cidade, uf, inscricao, volumes, especie, bruto, liquido;
};
constexpr TMapaTransporte kTransporte{.razao = {64, 3}, .tipoFrete = {64, 101}, .placa = {64, 107}, .cgc = {64, 135},
                                      .endereco = {66, 3}, .cidade = {66, 76}, .uf = {66, 129}, .inscricao = {66, 135},
                                      .volumes = {68, 5}, .especie = {68, 27}, .bruto = {68, 123}, .liquido = {68, 150}};

// 88 rows at 8 lines an inch make a form of 11 inches; the lowest row printed here is 83.
const TGeometria kGeometria{.linhas = 88,
                            .colunas = 165,
                            .lpp = print::TTamanhoQteLPP::Oito,
                            .fonte = print::TFonteTamanhoPadrao::S20cpp,
                            .gerenciador = true};

// The text in pieces of `n` for as long as something other than blanks is left.
std::vector<std::string> Resto(std::string texto, int n) {
    std::vector<std::string> p;
    // The trimmed copy serves the test alone, so leading blanks stay in the pieces and blank text
    // gives none. With n = 45, 100 characters give pieces of 45, 45 and 10, and 45 characters
    // followed by blanks give one. A blank piece in the middle is kept while text follows it. `n`
    // has to be above zero, or the text would not shrink and the loop would not end.
    while (!core::Trim(texto).empty()) {
        p.push_back(core::Copy(texto, 1, n));
        texto = core::Copy(texto, n + 1, core::Length(texto));
    }
    return p;
}

// Called by Pagina for the first form and by TCorpo's break for further ones. The foot number goes
// out together with the header, so a form that goes on needs no number printed when it closes.
void Cabecalho(TPaginaAvulsa& p) {
    ImprimeCabecalho(p.job, kCabecalho, p.nota, p.numero);
    p.job.ImpF(kNumeroRodape.linha, kNumeroRodape.coluna, NumeroFormulario(p.numero), print::comp12);
    p.linha = kLinhaCorpo;
}

// The body, one counted line after another over as many forms as it takes.
class TCorpo {
public:
    explicit TCorpo(TPaginaAvulsa& p) : p_(p), tr_(kRegra, 0, &p.job) {}
    // One row on and counted; a full form goes on first. Returns the line's row.
    int Linha() {
        p_.linha++;
        contadas_++;
        // The row and the count move before the limit is tested. In a break Novapagina comes
        // first, so that the header lands on the new form and not over the full one.
        tr_.QuebraNoLimite(p_.linha, contadas_, [&](int, int) {
            p_.job.Novapagina();
            Cabecalho(p_);
        });
        // Read after the break, which may have reset it; a row noted earlier would belong to the
        // form just closed.
        return p_.linha;
    }
    // Takes a counted row but no amount, so remarks fill the form and leave the carried sum alone.
    void Texto(int coluna, const std::string& texto) { p_.job.Imp(Linha(), coluna, texto); }
    // Passes 0 lines because Linha has already counted the row in `contadas_`; just the amount is
    // added.
    void Conta(double valor) { tr_.Conta(0, valor); }

private:
    TPaginaAvulsa& p_;
    TTransportador tr_;
    int contadas_ = 0;
};

void Item(TPaginaAvulsa& p, TCorpo& corpo, const TLinha& i) {
    print::TRDprint& j = p.job;
    const TMapaItem& m = kItem;
    // Fetched once, before anything is printed, because opening the row may change the form. The
    // item's columns then share it.
    const int l = corpo.Linha();
    j.Imp(l, m.codigo, PreencheEsquerda(i.Texto("CODIGO_PRODUTO"), 8));
    j.Imp(l, m.classificacao, Corta(i.Texto("CODIGO_CLASSIFICACAO"), 5));
    j.Imp(l, m.situacao, i.Texto("CODIGO_SITUACAO_TRIBUTARIA"));
    j.Imp(l, m.unidade, Corta(i.Texto("CODIGO_UNIDADE_MEDIDA"), 3));
    j.Imp(l, m.quantidade, AlinhaDireita(Mascara("000#.###", i.Numero("QUANTIDADE")), 8));
    j.Imp(l, m.unitario, AlinhaDireita(Mascara("###,###,##0.0000", i.Numero("VALOR_UNITARIO")), 10));
    j.Imp(l, m.total, AlinhaDireita(Mascara(kMoeda, i.Numero("VALOR_TOTAL")), 10));
    j.Imp(l, m.icms, Mascara("#0.0", i.Numero("ICMS")));
    j.Imp(l, m.ipi, Mascara("#0.0", i.Numero("IPI")));
    // Added once the row is open and before the description goes on. A break at this item's
    // opening carries the earlier items alone, while one in its further description lines includes
    // it: with items of 100 and 50, a break on the second item's third line carries 150.
    corpo.Conta(i.Numero("VALOR_TOTAL"));
    const std::vector<std::string> pedacos = Resto(JuntaLinhas(RemoveAcentos(i.Texto("DESCRICAO"))), m.pecaDescricao);
    // The first piece stays on the item's own row; later ones open counted rows, which may fall on
    // a further form. An empty description leaves the item with its single row.
    for (std::size_t k = 0; k < pedacos.size(); ++k) {
        if (k == 0) j.Imp(l, m.descricao, pedacos[k]);
        else corpo.Texto(m.descricao, pedacos[k]);
    }
}

void Pagina(TPaginaAvulsa& p) {
    print::TRDprint& j = p.job;
    const TLinha& n = p.nota;
    const std::int64_t chave = n.Chave("SEQUENCIAL_NOTA_SAIDA");
    Cabecalho(p);
    int linha = kParcelas.primeira;
    // The row is raised first, so the words start on 19. Pieces of 80 from column 17 end at 96,
    // before the instalments at 107, and five of them fill rows 19 to 23, above the body.
    for (const std::string& pedaco : Extenso(n.Numero("VALOR_TOTAL"))) j.Imp(++linha, 17, pedaco);
    // A seventh instalment shares row 24 with the first body line.
    linha = kParcelas.primeira - 1;
    for (const TLinha& t : Titulos(chave, p.numero)) {
        // Tested before the row moves: rows 18 to 24 take seven instalments and an eighth is left
        // out.
        if (linha >= kParcelas.ultima) break;
        ++linha;
        j.Imp(linha, kParcelas.numero, t.Texto("NUMERO_TITULO"));
        j.Imp(linha, kParcelas.vencimento, t.Texto("DATA_VENCIMENTO"));
        j.Imp(linha, kParcelas.valor, AlinhaDireita(Mascara(kMoeda, t.Numero("VALOR")), 10));
    }
    // One for each invoice, so the line count and the carried sum start at zero. The header has to
    // be printed before the first line, since it sets the row the body counts from.
    TCorpo corpo(p);
    for (const TLinha& i : Itens(chave)) Item(p, corpo, i);
    for (const std::string& pedaco : Resto(JuntaLinhas(n.Texto("OBSERVACOES_CORPO")), kItem.pecaCorpo))
        corpo.Texto(kItem.colunaCorpo, pedaco);
    for (const std::string& o : ObservacoesIcms(chave))
        for (const std::string& pedaco : Resto(JuntaLinhas(o), kItem.pecaIcms)) corpo.Texto(kItem.colunaIcms, pedaco);
    // An empty text takes no row, so an invoice without this line does not use up one of the
    // form's 32.
    const std::string frete = LinhaFreteCif(n);
    if (!frete.empty()) corpo.Texto(kItem.colunaFrete, frete);
    // The closing blocks on the last form.
    ImprimeTotais(j, kTotais, n, n.Texto("TIPO_FRETE") == "2" ? Mascara(kMoeda, n.Numero("FRETE")) : "0,00");
    const TMapaTransporte& t = kTransporte;
    auto imp = [&](const TPos& pos, const std::string& texto) { j.Imp(pos.linha, pos.coluna, texto); };
    imp(t.razao, n.Texto("RAZAO_SOCIAL_TRANSPORTADORA"));
    imp(t.tipoFrete, n.Texto("TIPO_FRETE"));
    j.ImpF(t.placa.linha, t.placa.coluna, n.Texto("PLACA_VEICULO"), print::comp12);
    imp(t.cgc, n.Texto("CGC_TRANSPORTADORA"));
    imp(t.endereco, n.Texto("ENDERECO_TRANSPORTADORA"));
    imp(t.cidade, n.Texto("CIDADE_TRANSPORTADORA"));
    imp(t.uf, n.Texto("UF_TRANSPORTADORA"));
    imp(t.inscricao, n.Texto("INSCRICAO_ESTADUAL_TRANSP"));
    imp(t.volumes, n.Texto("QUANTIDADE_VOLUMES"));
    imp(t.especie, n.Texto("ESPECIE_VOLUMES"));
    imp(t.bruto, AlinhaDireita(Mascara("###.00", n.Numero("PESO_BRUTO")), 10));
    imp(t.liquido, AlinhaDireita(Mascara("###.00", n.Numero("PESO_LIQUIDO")), 10));
    j.Imp(71, 3, "MERCADORIA PRODUZIDA POR " + n.Texto("RAZAO_SOCIAL_EMPRESA") + " SIF " + n.Texto("SIF"));
    if (!n.Nulo("OBSERVACOES_ADICIONAIS")) {
        const std::string adicionais = JuntaLinhas(n.Texto("OBSERVACOES_ADICIONAIS"));
        // Two rows of 70 at most. Of 150 characters, 1 to 70 go on row 72, 71 to 140 on row 73,
        // and the last ten are not printed.
        j.Imp(72, 3, core::Copy(adicionais, 1, 70));
        if (core::Length(adicionais) > 70) j.Imp(73, 3, core::Copy(adicionais, 71, 70));
    }
    // The cut to 60 includes the nine characters of the label, which leaves 51 for the name. The
    // text ends at column 94, before the total at 100.
    j.Imp(83, 35, core::Copy("Cliente: " + n.Texto("NOME_CLIENTE"), 1, 60));
    j.Imp(83, 100, "Valor Total: " + Mascara(kMoeda, n.Numero("VALOR_TOTAL")));
}

}  // namespace

std::vector<std::string> Extenso(double valor) {
    print::TExtenso e;
    // The value has to be set before Text is read. The pieces are cut by length, so a word can be
    // split between two rows.
    e.SetValue(valor);
    // Upper case once the accents are off: no small accented letter is left among capitals.
    return Resto(core::UpperCase(RemoveAcentos(e.Text())), 80);
}

TLayoutAvulsa Layout() {
    TLayoutAvulsa l;
    l.nome = "ImprimeNotaAvulsaTomazelaOstinga";
    l.campos = CamposCabecalho(kCabecalho);
    const TMapaTransporte& t = kTransporte;
    // Rows 71, 72 and 83 are written as numbers both here and in Pagina and have to change
    // together. `produtor` and `sif` share a place because they go out in one string. The foot
    // number has no source column, as the run supplies it, and the weights' 10 is the width they
    // are right-aligned to.
    const std::vector<TCampo> c{{"razaoTransportadora", "RAZAO_SOCIAL_TRANSPORTADORA", t.razao.linha, t.razao.coluna},
                                {"tipoFrete", "TIPO_FRETE", t.tipoFrete.linha, t.tipoFrete.coluna},
                                {"placa", "PLACA_VEICULO", t.placa.linha, t.placa.coluna},
                                {"cgcTransportadora", "CGC_TRANSPORTADORA", t.cgc.linha, t.cgc.coluna},
                                {"enderecoTransportadora", "ENDERECO_TRANSPORTADORA", t.endereco.linha, t.endereco.coluna},
                                {"cidadeTransportadora", "CIDADE_TRANSPORTADORA", t.cidade.linha, t.cidade.coluna},
                                {"ufTransportadora", "UF_TRANSPORTADORA", t.uf.linha, t.uf.coluna},
                                {"inscricaoTransportadora", "INSCRICAO_ESTADUAL_TRANSP", t.inscricao.linha, t.inscricao.coluna},
                                {"volumes", "QUANTIDADE_VOLUMES", t.volumes.linha, t.volumes.coluna},
                                {"especie", "ESPECIE_VOLUMES", t.especie.linha, t.especie.coluna},
                                {"pesoBruto", "PESO_BRUTO", t.bruto.linha, t.bruto.coluna, 10},
                                {"pesoLiquido", "PESO_LIQUIDO", t.liquido.linha, t.liquido.coluna, 10},
                                {"produtor", "RAZAO_SOCIAL_EMPRESA", 71, 3},
                                {"sif", "SIF", 71, 3},
                                {"adicionais", "OBSERVACOES_ADICIONAIS", 72, 3},
                                {"cliente", "NOME_CLIENTE", 83, 35},
                                {"valorTotal", "VALOR_TOTAL", 83, 100},
                                {"numeroRodape", nullptr, kNumeroRodape.linha, kNumeroRodape.coluna, 6}};
    l.campos.insert(l.campos.end(), c.begin(), c.end());
    l.geometria = kGeometria;
    l.setup = true;
    l.imprime = &Pagina;
    return l;
}

}  // namespace layouts::avulsa::tomazela

void ImprimeNotaAvulsaTomazelaOstinga(ui::Component* AOwner, print::TRDprint* RDprint) {
    using namespace layouts::avulsa;
    ImprimeAvulsas(LeJanela(AOwner, RDprint, false), tomazela::Layout());
}
