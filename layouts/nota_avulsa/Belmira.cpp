// The belmira group's standalone invoices (Belmira.h): the frame's run on each form's field
// map, the body on the kit's carry-over. Statements in AvulsaBelmira.sql; the due dates are
// the outgoing tessaro form's statement.
#include "layouts/nota_avulsa/Belmira.h"

#include <map>

#include "layouts/kit/Blocos.h"
#include "layouts/kit/Campos.h"
#include "layouts/kit/Transporte.h"
#include "layouts/nota_avulsa/AvulsaBelmira.sql.h"
#include "layouts/nota_saida/Belmira.sql.h"
#include "platform/core/Text.h"
#include "shell/GlobalSessao.h"
#include "shell/GlobalTexto.h"

namespace layouts::avulsa::belmira {
namespace {

// The mask for line totals, IPI values, the brought amount, freight and the invoice total. The "A
// TRANSPORTAR" line has a mask of its own, one digit narrower.
const char* const kMoeda = "###,###,##0.00";

std::string CompletaEsquerda(const std::string& texto, int n) { return PreencheEsquerdaKit(texto, n); }

// The item columns (0: the form has none) and how a line's description is cut.
struct TMapaItemBelmira {
    // Only `peso` and `ipi` are tested for 0 when an item prints, and the test on `ipi` covers
    // `ipiValor` as well. A 0 in another column would go to the job as a real column.
    int codigo, peso, classificacao, situacao, unidade, quantidade, unitario, total, icms, ipi, ipiValor, descricao;
    // Formats the IPI rate as well as the ICMS rate.
    const char* mascaraIcms;
    int larguraIpiValor;  // 0: unpadded
};

// One constant of this type holds what sets a form apart, and the printing code below reads
// positions from it. The constants are also told apart by address (`RegraDe`, the ICMS remarks in
// `Imprime`), so pass them by reference: a copy would be taken for belmira's.
struct TFormaBelmira {
    const char* nome;
    TMapaCabecalho cabecalho;
    // Replaces the column in `cabecalho` once a form has been changed. It makes a difference on
    // belmirast alone, where the district moves from column 79 to 90.
    int colunaBairroNova;  // the district's column on each further form
    // `primeiraLinha` is where the first form's items start, while `linhaNova` goes into the
    // carry-over rule as the continuation row. Tessaro's differ: 20 and 19.
    int capacidade, primeiraLinha, linhaNova;
    TMapaItemBelmira item;
    bool tiposDeLinha;     // belmira: a text line prints only its code and description
    int linhaIcms;         // 0: the row after the items, or 35 once they reach row 23
    TMapaTotais totais;
    TPos corpo1, corpo2;
    TMapaTransporteAvulsa transporte;
    TPos numeroContinua;   // the footer's number on a form that goes on
    // The additional remarks start at `linhaAposResumo` when the ICMS summary prints and at
    // `linhaResumo` when it does not. The gap between the two is the summary's room: its title and
    // two rows on tessaro and belmira, its title and five rows on belmirast.
    int linhaResumo, colunaTituloResumo, linhaAposResumo;
    int colunaAdicionais;
    int linhaClassificacoes;
    int colunaClassificacao;  // the first of the four
    TPos cliente, valor, numero;
    bool vencimentos;
    bool setup;
};

// 66 lines at six to the inch make an 11-inch form, and the three layouts share it. The rows in
// the maps below count on this spacing.
const TGeometria kGeometria{.linhas = 66,
                            .colunas = 166,
                            .lpp = print::TTamanhoQteLPP::Seis,
                            .fonte = print::TFonteTamanhoPadrao::S20cpp,
                            .gerenciador = true};
// The same five columns as `totais.colunas` in each of the three forms. `Marcas` puts its
// asterisks by this list, so a totals column moved in a form has to be moved here too, or the
// marks miss their box.
constexpr int kColunasTotais[5] = {12, 44, 80, 110, 138};

// Builds the carrier block from its top row: three printed rows, each two below the last, so 44
// gives 44, 46 and 48. Columns 128 (twice) and 12 are the same on each form and are therefore not
// parameters.
TMapaTransporteAvulsa Transporte(int l, int razao, int frete, int placa, int endereco, int cidade, int uf,
                                 int especie, int bruto, int liquido) {
    return {.razao = {l, razao}, .tipoFrete = {l, frete}, .placa = {l, placa}, .cgc = {l, 128},
            .endereco = {l + 2, endereco}, .cidade = {l + 2, cidade}, .uf = {l + 2, uf}, .inscricao = {l + 2, 128},
            .volumes = {l + 4, 12}, .especie = {l + 4, especie}, .bruto = {l + 4, bruto}, .liquido = {l + 4, liquido},
            .mascaraPeso = "###.000", .placaComp12 = true};
}

// No weight column. With `linhaIcms` at 0, the ICMS remarks follow the items instead of having a
// fixed row.
const TFormaBelmira kTessaro{
    .nome = "ImprimeNotaAvulsaBelmiraTessaro",
    .cabecalho = {.xx = {4, 108}, .numero = {4, 144}, .natureza = {9, 5}, .codigoNatureza = {9, 50},
                  .cliente = {12, 5}, .documento = {12, 105}, .emissao = {12, 148}, .endereco = {14, 5},
                  .bairro = {14, 90}, .cep = {14, 124}, .saida = {14, 148}, .cidade = {16, 5}, .fone = {16, 66},
                  .uf = {16, 96}, .inscricao = {16, 106}, .naturezaComp17 = false, .fonteNumero = print::comp12,
                  .fonteXX = print::comp12},
    .colunaBairroNova = 90,
    .capacidade = 13,
    .primeiraLinha = 20,
    .linhaNova = 19,
    .item = {.codigo = 6, .peso = 0, .classificacao = 63, .situacao = 67, .unidade = 75, .quantidade = 82,
             .unitario = 97, .total = 112, .icms = 135, .ipi = 142, .ipiValor = 150, .descricao = 22,
             .mascaraIcms = "#0", .larguraIpiValor = 0},
    .tiposDeLinha = false,
    .linhaIcms = 0,
    .totais = {.linha1 = 39, .linha2 = 41, .colunas = {12, 44, 80, 110, 138}, .substituicao = false},
    .corpo1 = {35, 4},
    .corpo2 = {36, 4},
    .transporte = Transporte(44, 4, 100, 104, 4, 84, 122, 22, 118, 144),
    .numeroContinua = {62, 142},
    .linhaResumo = 51,
    .colunaTituloResumo = 3,
    .linhaAposResumo = 54,
    .colunaAdicionais = 3,
    .linhaClassificacoes = 57,
    .colunaClassificacao = 3,
    .cliente = {62, 31},
    .valor = {62, 96},
    .numero = {62, 142},
    .vencimentos = true,
    .setup = false};

// The one form with text lines among its items. Twelve body lines from row 20 end at row 31, which
// is why the ICMS remarks can stand at 32; a larger `capacidade` would run the items into them.
const TFormaBelmira kBelmira{
    .nome = "ImprimeNotaAvulsaBelmira",
    .cabecalho = {.xx = {4, 106}, .numero = {4, 144}, .natureza = {9, 2}, .codigoNatureza = {9, 49},
                  .cliente = {12, 2}, .documento = {12, 104}, .emissao = {12, 148}, .endereco = {14, 4},
                  .bairro = {14, 90}, .cep = {14, 124}, .saida = {14, 148}, .cidade = {16, 4}, .fone = {16, 66},
                  .uf = {16, 95}, .inscricao = {16, 106}, .naturezaComp17 = false, .fonteNumero = print::comp12,
                  .fonteXX = print::comp12},
    .colunaBairroNova = 90,
    .capacidade = 12,
    .primeiraLinha = 20,
    .linhaNova = 20,
    .item = {.codigo = 2, .peso = 58, .classificacao = 70, .situacao = 75, .unidade = 81, .quantidade = 87,
             .unitario = 100, .total = 120, .icms = 136, .ipi = 142, .ipiValor = 150, .descricao = 12,
             .mascaraIcms = "#0.0", .larguraIpiValor = 8},
    .tiposDeLinha = true,
    .linhaIcms = 32,
    .totais = {.linha1 = 39, .linha2 = 41, .colunas = {12, 44, 80, 110, 138}, .substituicao = false},
    .corpo1 = {35, 2},
    .corpo2 = {36, 2},
    .transporte = Transporte(44, 2, 98, 102, 2, 82, 120, 20, 116, 142),
    .numeroContinua = {62, 142},
    .linhaResumo = 50,
    .colunaTituloResumo = 2,
    .linhaAposResumo = 53,
    .colunaAdicionais = 2,
    .linhaClassificacoes = 57,
    .colunaClassificacao = 2,
    .cliente = {61, 30},
    .valor = {61, 95},
    .numero = {62, 142},
    .vencimentos = false,
    .setup = true};

// No IPI columns. Ten body lines from row 24 end at row 33, ahead of the ICMS remarks at 35.
const TFormaBelmira kBelmirast{
    .nome = "ImprimeNotaAvulsaBelmirast",
    .cabecalho = {.xx = {8, 102}, .numero = {4, 144}, .natureza = {14, 2}, .codigoNatureza = {14, 49},
                  .cliente = {17, 2}, .documento = {17, 104}, .emissao = {17, 148}, .endereco = {19, 4},
                  .bairro = {19, 79}, .cep = {19, 124}, .saida = {19, 148}, .cidade = {21, 4}, .fone = {21, 66},
                  .uf = {21, 95}, .inscricao = {21, 106}, .naturezaComp17 = false, .fonteNumero = print::comp12,
                  .fonteXX = print::comp12},
    .colunaBairroNova = 90,
    .capacidade = 10,
    .primeiraLinha = 24,
    .linhaNova = 24,
    .item = {.codigo = 2, .peso = 72, .classificacao = 83, .situacao = 88, .unidade = 94, .quantidade = 99,
             .unitario = 119, .total = 145, .icms = 156, .ipi = 0, .ipiValor = 0, .descricao = 12,
             .mascaraIcms = "#0.0", .larguraIpiValor = 0},
    .tiposDeLinha = false,
    .linhaIcms = 35,
    .totais = {.linha1 = 42, .linha2 = 44, .colunas = {12, 44, 80, 110, 138}, .substituicao = false},
    .corpo1 = {38, 2},
    .corpo2 = {39, 2},
    .transporte = Transporte(47, 2, 98, 102, 2, 82, 120, 20, 116, 142),
    .numeroContinua = {63, 144},
    .linhaResumo = 53,
    .colunaTituloResumo = 2,
    .linhaAposResumo = 59,
    .colunaAdicionais = 2,
    .linhaClassificacoes = 60,
    .colunaClassificacao = 2,
    .cliente = {64, 30},
    .valor = {64, 95},
    .numero = {63, 144},
    .vencimentos = false,
    .setup = false};

// Whatever is neither `Tessaro` nor `Belmirast` gets belmira's form, so a value added to `Forma`
// prints on that one until it has a branch here.
const TFormaBelmira& FormaDe(Forma f) {
    return f == Forma::Tessaro ? kTessaro : f == Forma::Belmirast ? kBelmirast : kBelmira;
}

// A form that goes on: asterisks over its totals and over the carrier and volumes boxes.
std::vector<TMarcaTransporte> Marcas(const TFormaBelmira& f) {
    // Ten totals boxes of six asterisks each, then the twelve carrier and volumes boxes, each with
    // the width paired with it in `caixas`: 22 marks for a form.
    std::vector<TMarcaTransporte> m;
    for (int l : {f.totais.linha1, f.totais.linha2})
        for (int c : kColunasTotais) m.push_back({l, c, std::string(6, '*')});
    const TMapaTransporteAvulsa& t = f.transporte;
    const std::pair<TPos, int> caixas[] = {{t.razao, 16},   {t.tipoFrete, 2}, {t.placa, 8},   {t.cgc, 8},
                                           {t.endereco, 16}, {t.cidade, 16},   {t.uf, 3},      {t.inscricao, 9},
                                           {t.volumes, 3},   {t.especie, 5},   {t.bruto, 7},   {t.liquido, 7}};
    for (const auto& [pos, n] : caixas) m.push_back({pos.linha, pos.coluna, std::string(static_cast<std::size_t>(n), '*')});
    return m;
}

// The form's item lines (one less after the amount brought), the amounts at columns 28 and
// 10. A form changes whenever its lines are used, however many the invoice's rows foretold.
TRegraTransporte Regra(const TFormaBelmira& f) {
    TRegraTransporte r;
    r.porPagina = f.capacidade;
    r.paginasPor = 1;
    r.aTransportar = {28, "A TRANSPORTAR....    ", "##,###,##0.00"};
    r.deTransporte = {10, "DE TRANSPORTE .....  ", kMoeda};
    r.linhaContinuacao = f.linhaNova;
    r.marcas = Marcas(f);
    return r;
}

// Built once, when the program starts. They read the form constants, so they must stay below them:
// objects of one source file are initialised in the order of their definition.
const TRegraTransporte kRegraTessaro = Regra(kTessaro);
const TRegraTransporte kRegraBelmira = Regra(kBelmira);
const TRegraTransporte kRegraBelmirast = Regra(kBelmirast);

// Compares addresses, not contents, with belmira's rule as the fallback.
const TRegraTransporte& RegraDe(const TFormaBelmira& f) {
    return &f == &kTessaro ? kRegraTessaro : &f == &kBelmirast ? kRegraBelmirast : kRegraBelmira;
}

// One invoice's body over its forms.
class TCorpo {
public:
    // `tr_` is initialised from the parameter because `linhas_` is declared after it and has no
    // value yet at that point. `linhas` is the number of item rows, before any description is
    // split.
    TCorpo(TPaginaAvulsa& p, const TFormaBelmira& f, int linhas)
        : p_(p), f_(f), tr_(RegraDe(f), linhas, &p.job), linhas_(linhas) {}

    // Prints the item's first row at the page's current line, then the rest of its description on
    // rows below. Each row is counted before `Avanca` runs, since `Avanca` decides on those counts
    // whether the form is full.
    void Item(const TLinha& i) {
        const TMapaItemBelmira& m = f_.item;
        print::TRDprint& j = p_.job;
        const std::string d = Descricao(i);
        // Belmira: a product line of a quantity with a short description, else a text line.
        const bool produto =
            !f_.tiposDeLinha || (i.Numero("QUANTIDADE") != 0 && i.Texto("TIPO") == "P" && core::Length(d) <= 200);
        // A product's description goes in pieces of 40 beside the figures; a text line has the row
        // to itself and takes 140. Belmira's limit of 200 characters for a product is five such
        // pieces. On the other two forms five pieces are the maximum, and characters after the
        // 200th are not printed.
        const int largura = produto ? 40 : 140;
        const int pecas = f_.tiposDeLinha ? 10 : 5;
        // A text line is counted with an amount of 0, so a total it may have stays out of the
        // amount carried to the next form.
        tr_.Conta(1, produto || !f_.tiposDeLinha ? i.Numero("VALOR_TOTAL") : 0);
        // Kept for the whole first row, because `Avanca` changes `p_.linha` further down.
        const int l = p_.linha;
        j.Imp(l, m.codigo, CompletaEsquerda(i.Texto("CODIGO_PRODUTO"), 7));
        if (produto) {
            if (m.peso) j.Imp(l, m.peso, CompletaEsquerda(Mascara("#####.00", i.Numero("PESO")), 6));
            j.Imp(l, m.classificacao, Corta(i.Texto("CODIGO_CLASSIFICACAO"), 4));
            j.Imp(l, m.situacao, i.Texto("CODIGO_SITUACAO_TRIBUTARIA"));
            j.Imp(l, m.unidade, Corta(i.Texto("CODIGO_UNIDADE_MEDIDA"), 3));
            j.Imp(l, m.quantidade, CompletaEsquerda(Mascara("00#.###", i.Numero("QUANTIDADE")), 7));
            j.Imp(l, m.unitario, CompletaEsquerda(Mascara("###,###,##0.0000", i.Numero("VALOR_UNITARIO")), 10));
            j.Imp(l, m.total, CompletaEsquerda(Mascara(kMoeda, i.Numero("VALOR_TOTAL")), 10));
            j.Imp(l, m.icms, Mascara(m.mascaraIcms, i.Numero("ICMS")));
            if (m.ipi) {
                j.Imp(l, m.ipi, Mascara(m.mascaraIcms, i.Numero("IPI")));
                const std::string valor = Mascara(kMoeda, i.Numero("IPI_VALOR"));
                j.Imp(l, m.ipiValor, m.larguraIpiValor ? CompletaEsquerda(valor, m.larguraIpiValor) : valor);
            }
        }
        j.Imp(l, m.descricao, core::Copy(d, 1, largura));
        // Piece `k` prints only if the text reaches past the pieces before it. With 95 characters
        // and a width of 40, `k` = 2 prints 41 to 80, `k` = 3 prints 81 to 95, and `k` = 4 stops,
        // as 95 is not above 120. Exactly 80 characters give two rows, with no blank third.
        for (int k = 2; k <= pecas && core::Length(d) > (k - 1) * largura; ++k) {
            // The item's amount was counted with its first row, so a continuation row adds a line
            // and no money.
            tr_.Conta(1, 0);
            // Lets `Avanca` see that split descriptions have outgrown the form: twelve belmira
            // items, one of them in two pieces, make 13 rows against a capacity of 12.
            linhas_++;
            Avanca();
            j.Imp(p_.linha, m.descricao, core::Copy(d, (k - 1) * largura + 1, largura));
        }
        Avanca();
    }

private:
    TPaginaAvulsa& p_;
    const TFormaBelmira& f_;
    TTransportador tr_;
    int linhas_;  // the invoice's rows and every continuation line printed so far

    // Runs after each printed row. An invoice whose rows fit one form keeps the condition false,
    // so twelve single-row belmira items fill the form without starting another. In the callback
    // the number has to print before `Novapagina`, while the job is still on the form being left,
    // and the header after it.
    void Avanca() {
        tr_.FechaSeCheia(p_.linha, linhas_ > f_.capacidade, [&](int, int) {
            p_.job.ImpF(f_.numeroContinua.linha, f_.numeroContinua.coluna, NumeroFormulario(p_.numero),
                        print::expandido);
            p_.job.Novapagina();
            // A copy, since the form's map is constant and shared by each invoice of the run; only
            // the district's column differs.
            TMapaCabecalho c = f_.cabecalho;
            c.bairro.coluna = f_.colunaBairroNova;
            ImprimeCabecalho(p_.job, c, p_.nota, p_.numero);
        });
        tr_.AbreLinha(p_.linha);
    }
};

// "Data Vencimento: " and the titles' due dates, each once in date order; only the first
// when the first date's last title is the invoice's first.
std::string Vencimentos(const TLinha& nota) {
    const std::vector<TLinha> titulos =
        Consulta(Belmira_sql::Vencimentos, {{"codigo_empresa", db::Value(nota.Chave("CODIGO_EMPRESA"))},
                                            {"sequencial_nota_saida", db::Value(nota.Chave("SEQUENCIAL_NOTA_SAIDA"))}});
    // Keyed by `ORDEM` as text, so that column must sort as text in date order. A later title of
    // the same date overwrites the entry, leaving the position (from 1) of the date's last title.
    std::map<std::string, std::pair<std::string, int>> datas;  // by date: its text and last title
    for (std::size_t i = 0; i < titulos.size(); ++i)
        datas[titulos[i].Texto("ORDEM")] = {titulos[i].Texto("DATA_VENCIMENTO"), static_cast<int>(i) + 1};
    std::string texto = "Data Vencimento: ";
    // An invoice without titles prints the bare label. The test must come before `begin()` is
    // dereferenced, which an empty map does not allow.
    if (datas.empty()) return texto;
    if (datas.begin()->second.second <= 1) return texto + datas.begin()->second.first;
    for (const auto& [ordem, data] : datas) texto += " / " + data.first;
    return texto;
}

// Tessaro's: a group row of the special regime only for a customer under it.
std::vector<std::string> ObservacoesTessaro(std::int64_t nota) {
    std::vector<std::string> o;
    for (const TLinha& l : Consulta(AvulsaBelmira_sql::Q_ObservacoesTessaro, {{"sequencial_nota", db::Value(nota)}}))
        o.push_back(l.Texto("OBSERVACAO"));
    return o;
}

// Prints one invoice from header to footer. The items come first because they may change forms;
// the totals, carrier, summary and footer then land on the last form, the earlier ones having had
// asterisks in their totals and carrier boxes.
void Imprime(TPaginaAvulsa& p, const TFormaBelmira& f) {
    print::TRDprint& j = p.job;
    const TLinha& n = p.nota;
    const std::int64_t chave = n.Chave("SEQUENCIAL_NOTA_SAIDA");
    const std::vector<TLinha> itens = ItensUnidadeDaLinha(chave);
    ImprimeCabecalho(j, f.cabecalho, n, p.numero);
    // Set before the body is printed: `TCorpo` writes at `p.linha` and moves it on, and where the
    // ICMS remarks follow the items their row is worked out from where it stops.
    p.linha = f.primeiraLinha;
    TCorpo corpo(p, f, static_cast<int>(itens.size()));
    for (const TLinha& i : itens) corpo.Item(i);
    // The ICMS remarks: three pieces each, never on a further form.
    if (f.linhaIcms) p.linha = f.linhaIcms;
    else p.linha = p.linha < 23 ? p.linha + 1 : 35;
    const std::vector<std::string> icms = &f == &kTessaro ? ObservacoesTessaro(chave) : ObservacoesIcms(chave);
    for (const std::string& o : icms) {
        const std::string junto = JuntaLinhas(o);
        // Both ends are inclusive, giving pieces of 139, 159 and 152 characters; text past 450 is
        // dropped. A remark of 200 characters takes two rows, of 139 and 61, and its empty third
        // piece uses none, so the next remark follows directly.
        for (const auto& [de, ate] : {std::pair{1, 139}, std::pair{140, 298}, std::pair{299, 450}}) {
            const std::string pedaco = core::Copy(junto, de, ate - de + 1);
            if (!pedaco.empty()) j.Imp(p.linha++, 6, pedaco);
        }
    }
    ImprimeTotais(j, f.totais, n, Mascara(kMoeda, n.Numero("FRETE")));
    // Joined before it is cut, so the two rows of 150 count characters of the joined text.
    // Anything after the 300th is not printed.
    const std::string corpoTexto = JuntaLinhas(n.Texto("OBSERVACOES_CORPO"));
    j.Imp(f.corpo1.linha, f.corpo1.coluna, core::Copy(corpoTexto, 1, 150));
    j.Imp(f.corpo2.linha, f.corpo2.coluna, core::Copy(corpoTexto, 151, 150));
    ImprimeTransporteAvulsa(j, f.transporte, n);
    p.linha = f.linhaResumo;
    // The title is printed only when there are summary rows to go under it; otherwise the
    // additional remarks take its place.
    if (!Resumo(chave).empty()) {
        j.Imp(f.linhaResumo, f.colunaTituloResumo, "Nat. Op. Base Calculo ICMS                     Valor do ICMS  Aliquota");
        ImprimeResumo(j, chave, {.linha = f.linhaResumo + 1, .colunas = {2, 11, 24, 49, 66}, .larguraObservacao = 22});
        p.linha = f.linhaAposResumo;
    }
    if (!n.Nulo("OBSERVACOES_ADICIONAIS")) {
        const std::string a = JuntaLinhas(n.Texto("OBSERVACOES_ADICIONAIS"));
        j.Imp(p.linha, f.colunaAdicionais, core::Copy(a, 1, 70));
        // 150 characters take three rows: 1 to 70, 71 to 140 and 141 to 150. Seven pieces, or 490
        // characters, are the most. On belmira without a summary they start at row 50 and all
        // seven fit, ending at row 56.
        for (int k = 2; k <= 7 && core::Length(a) > 70 * (k - 1); ++k) {
            // The fifth piece on only while they stay above the classifications.
            if (k >= 5 && p.linha >= 57) break;
            j.Imp(++p.linha, f.colunaAdicionais, core::Copy(a, 70 * (k - 1) + 1, 70));
        }
    }
    // Tessaro alone has this line. A long list of dates is cut at 60 characters, label included.
    if (f.vencimentos) j.Imp(56, 5, Corta(Vencimentos(n), 60));
    const int c = f.colunaClassificacao;
    // Two rows of four columns; only the first column varies with the form.
    ImprimeClassificacoesAvulsa(j, chave, {f.linhaClassificacoes, f.linhaClassificacoes + 1}, {c, 18, 34, 50});
    // The 60 characters include the nine of the label, which leaves 51 for the name.
    j.Imp(f.cliente.linha, f.cliente.coluna, Corta("Cliente: " + n.Texto("NOME_CLIENTE"), 60));
    j.Imp(f.valor.linha, f.valor.coluna, "Valor Total: " + Mascara(kMoeda, n.Numero("VALOR_TOTAL")));
    // The same position as `numeroContinua` on each of the three forms, so the number stands in
    // one place on every form of an invoice.
    j.ImpF(f.numero.linha, f.numero.coluna, NumeroFormulario(p.numero), print::expandido);
}

}  // namespace

// Describes the form to the run and prints nothing itself; the drawing is left to `imprime`,
// called with a page for each invoice.
TLayoutAvulsa Layout(Forma forma) {
    const TFormaBelmira& f = FormaDe(forma);
    TLayoutAvulsa l;
    l.nome = f.nome;
    l.campos = CamposCabecalho(f.cabecalho);
    const std::vector<TCampo> t = CamposTransporteAvulsa(f.transporte);
    l.campos.insert(l.campos.end(), t.begin(), t.end());
    l.campos.push_back({"observacoesCorpo", "OBSERVACOES_CORPO", f.corpo1.linha, f.corpo1.coluna, 150});
    // Declared at the row used when no summary prints; `Imprime` works out the actual row for each
    // invoice.
    l.campos.push_back({"adicionais", "OBSERVACOES_ADICIONAIS", f.linhaResumo, f.colunaAdicionais, 70});
    l.campos.push_back({"rodapeCliente", "NOME_CLIENTE", f.cliente.linha, f.cliente.coluna, 60});
    l.campos.push_back({"rodapeValor", "VALOR_TOTAL", f.valor.linha, f.valor.coluna});
    l.geometria = kGeometria;
    l.confirma = true;
    l.setup = f.setup;
    // The header query does not join the company.
    l.semEmpresa = true;
    // The capture outlives this call. That holds because `f` refers to one of the constants above,
    // which last as long as the program; a form built locally here would dangle.
    l.imprime = [&f](TPaginaAvulsa& p) { Imprime(p, f); };
    return l;
}

}  // namespace layouts::avulsa::belmira

void ImprimeNotaAvulsaBelmira(ui::Component* AOwner, print::TRDprint* RDprint) {
    using namespace layouts::avulsa;
    // Comes before the window is read for belmira's own form, and names one company with a form of
    // its own, tessaro's.
    Roteia(AOwner, RDprint, {{belmira::kEmpresaTessaro, &ImprimeNotaAvulsaBelmiraTessaro}});
    ImprimeAvulsas(LeJanela(AOwner, RDprint, true), belmira::Layout(belmira::Forma::Belmira));
}

void ImprimeNotaAvulsaBelmirast(ui::Component* AOwner, print::TRDprint* RDprint) {
    using namespace layouts::avulsa;
    // No routing here or in tessaro's entry point: a caller gets the form it asked for, whatever
    // the company selected.
    ImprimeAvulsas(LeJanela(AOwner, RDprint, true), belmira::Layout(belmira::Forma::Belmirast));
}

void ImprimeNotaAvulsaBelmiraTessaro(ui::Component* AOwner, print::TRDprint* RDprint) {
    using namespace layouts::avulsa;
    ImprimeAvulsas(LeJanela(AOwner, RDprint, true), belmira::Layout(belmira::Forma::Tessaro));
}
