// Quarvio's continuous standalone forms (Continuo.h): the frame's run on each form's position
// table, the body on the kit's carry-over by body lines.
#include "layouts/nota_avulsa/Continuo.h"

#include <algorithm>

#include "layouts/kit/Blocos.h"
#include "layouts/kit/Campos.h"
#include "layouts/kit/Transporte.h"
#include "layouts/nota_avulsa/Quarvio.h"
#include "platform/core/Text.h"
#include "platform/print/Extenso.h"
#include "shell/GlobalSessao.h"
#include "shell/GlobalTexto.h"

namespace layouts::avulsa::continuo {
namespace {

// Prints standalone invoices on three continuous forms with one procedure, TNotaContinuo, that
// takes its positions from a TFormaContinuo table. The tables and the carry-over rules derived
// from them are built once as constants; Layout picks one and wraps it with a field list, the page
// geometry and a callback that prints an invoice. In a run the header, the amount in words and the
// instalments come first, then the body, which may change forms, and only then the boxes below it.
// A form change repeats just the header, so the rest above the body stays on the first form and
// what follows the body falls on the last.
const char* const kMoeda = "###,###,##0.00";

std::string CompletaEsquerda(const std::string& texto, int n) { return PreencheEsquerdaKit(texto, n); }

// Columns of an item's row. The description may go on over further rows in the same column, the
// others fill the first row only. A 0 in ipi leaves that column out.
struct TMapaItemContinuo {
    int codigo, quantidade, classificacao, situacao, unidade, peso, unitario, total, icms, ipi, descricao;
};
struct TMapaTituloContinuo {
    int primeiraLinha, ultimaLinha;  // the rows the instalments take
    int numero, vencimento, valor;
};
struct TMapaResumoContinuo {
    int linha;  // the row before the first
    // In the order Resumo prints them: nature code, calculation base, remark, tax debited, rate.
    int colunas[5];
};
struct TRodapeContinuo {
    TPos cliente, valor;
};

// Two conventions for rows live side by side. linhaExtenso, linhaCorpo, linhaAdicionais and
// resumo.linha hold the row before the first one printed, as the code steps on before it prints;
// titulos.primeiraLinha, classificacoes and the single positions hold the printed row itself. Row
// 0 means "not on this form" for natureza20, linhaExtenso and numeroExtra.
struct TFormaContinuo {
    const char* nome;
    TMapaCabecalho cabecalho;
    TPos numeroBase;            // the number again at the foot of the form
    TPos natureza20;            // the nature's description in 20 cpi (row 0: in the header's font)
    int linhaExtenso;           // the row before the amount in words; 0: none
    TMapaTituloContinuo titulos;
    int linhaCorpo;             // the row before the first body row
    // Goes with linhaCorpo and totais.linha1: the carry line takes the row after the last body
    // row, linhaCorpo + capacidade + 1, and that must stay above linha1, where the asterisks of a
    // carried form begin.
    int capacidade;             // body rows a form holds
    TMapaItemContinuo item;
    int colunaIcms;             // the ICMS remarks' column
    bool freteCif;              // the CIF freight line in the body
    TMapaTotais totais;
    TMapaTransporteAvulsa transporte;
    TPos produtor;
    bool produtorEmpresa9;      // company 9's own name too
    int linhaAdicionais;        // the row before the additional data
    TMapaResumoContinuo resumo;
    TPos classificacoes;        // the first
    bool classificacoesQuatro;  // four to a row, else one
    TRodapeContinuo rodape;
    TPos numeroExtra;           // row 0: none
    std::vector<TMarcaTransporte> marcas;
};

// Builds the 22 marks for the carry-over rule: five boxes on each totals row (t1, t2) and four on
// each transport row (l1 to l3). They are eight asterisks wide except in two narrow boxes, the
// freight type on l1 with one and the state on l2 with two. The columns are given apart from those
// of the field tables, so a box that moves must be changed in both places.
std::vector<TMarcaTransporte> Marcas(int t1, int t2, const int (&ct1)[5], const int (&ct2)[5], int l1,
                                     const int (&c1)[4], int l2, const int (&c2)[4], int l3, const int (&c3)[4]) {
    const std::string oito(8, '*');
    std::vector<TMarcaTransporte> m;
    for (int c : ct1) m.push_back({t1, c, oito});
    for (int c : ct2) m.push_back({t2, c, oito});
    m.insert(m.end(), {{l1, c1[0], oito}, {l1, c1[1], "*"}, {l1, c1[2], oito}, {l1, c1[3], oito},
                       {l2, c2[0], oito}, {l2, c2[1], oito}, {l2, c2[2], "**"}, {l2, c2[3], oito},
                       {l3, c3[0], oito}, {l3, c3[1], oito}, {l3, c3[2], oito}, {l3, c3[3], oito}});
    return m;
}

// The parameters are all int, so a swapped pair compiles unnoticed. After the three rows come the
// columns by row: frete and placa on l1, cidade, uf and inscricao on l2, bruto and liquido on l3.
// The columns written in the body are common to the three forms.
TMapaTransporteAvulsa Transporte(int l1, int l2, int l3, int frete, int placa, int cidade, int uf, int inscricao,
                                 int bruto, int liquido) {
    return {.razao = {l1, 3}, .tipoFrete = {l1, frete}, .placa = {l1, placa}, .cgc = {l1, 133},
            .endereco = {l2, 3}, .cidade = {l2, cidade}, .uf = {l2, uf}, .inscricao = {l2, inscricao},
            .volumes = {l3, 11}, .especie = {l3, 23}, .bruto = {l3, bruto}, .liquido = {l3, liquido},
            .mascaraPeso = "###.00", .placaComp12 = true};
}

// Also the starting point of the other two tables: a value changed here reaches them wherever they
// do not set their own. Body rows run from 28 to 52 (27 + 25), the carry line falls on 53 and the
// totals start on 57. The instalments at column 107 share rows with the amount in words, which
// starts at column 17 and is cut at 80 characters, so ends by column 96.
TFormaContinuo FormaContinuo() {
    return {.nome = "ImprimeNotaAvulsaQuarvioContinuo",
            .cabecalho = {.xx = {3, 103}, .numero = {4, 149}, .natureza = {10, 3}, .codigoNatureza = {10, 55},
                          .cliente = {13, 3}, .documento = {13, 104}, .emissao = {13, 150}, .endereco = {15, 3},
                          .bairro = {15, 90}, .cep = {15, 119}, .saida = {15, 150}, .cidade = {17, 3},
                          .fone = {17, 66}, .uf = {17, 95}, .inscricao = {17, 103}, .hora = {17, 150},
                          .naturezaComp17 = false, .fonteNumero = print::comp12},
            .numeroBase = {85, 149},
            .natureza20 = {},
            .linhaExtenso = 19,
            .titulos = {.primeiraLinha = 21, .ultimaLinha = 24, .numero = 107, .vencimento = 130, .valor = 149},
            .linhaCorpo = 27,
            .capacidade = 25,
            .item = {.codigo = 2, .quantidade = 61, .classificacao = 71, .situacao = 79, .unidade = 89, .peso = 100,
                     .unitario = 120, .total = 140, .icms = 153, .ipi = 157, .descricao = 14},
            .colunaIcms = 14,
            .freteCif = true,
            .totais = {.linha1 = 57, .linha2 = 59, .colunas = {19, 50, 85, 115, 145}, .substituicao = true},
            .transporte = Transporte(63, 65, 67, 99, 107, 96, 127, 130, 125, 149),
            .produtor = {71, 3},
            .produtorEmpresa9 = false,
            .linhaAdicionais = 71,
            .resumo = {.linha = 71, .colunas = {87, 93, 110, 125, 143}},
            .classificacoes = {76, 88},
            .classificacoesQuatro = true,
            .rodape = {.cliente = {85, 40}, .valor = {85, 108}},
            .numeroExtra = {},
            .marcas = Marcas(57, 59, {19, 50, 85, 115, 145}, {19, 50, 85, 115, 145}, 63, {3, 99, 107, 133}, 65,
                             {3, 96, 126, 133}, 67, {5, 23, 128, 151})};
}

// Keeps linhaCorpo, produtorEmpresa9 and numeroExtra from the base table and sets the rest. The
// nature's description leaves the header table (row 0 there) and is printed through natureza20
// instead.
TFormaContinuo FormaDornela() {
    TFormaContinuo f = FormaContinuo();
    f.nome = "ImprimeNotaAvulsaQuarvioDornela";
    f.cabecalho = {.xx = {3, 104}, .numero = {1, 147}, .natureza = {}, .codigoNatureza = {9, 48},
                   .cliente = {13, 3}, .documento = {13, 104}, .emissao = {13, 150}, .endereco = {16, 3},
                   .bairro = {16, 90}, .cep = {16, 119}, .saida = {16, 150}, .cidade = {19, 3}, .fone = {19, 66},
                   .uf = {19, 95}, .inscricao = {19, 103}, .hora = {19, 150}, .naturezaComp17 = false,
                   .fonteNumero = print::comp12};
    f.numeroBase = {81, 147};
    f.natureza20 = {9, 2};
    f.linhaExtenso = 0;
    // Four instalments in the first group of columns: the second group (50, 61, 72) would
    // print over the first group's amounts.
    f.titulos = {.primeiraLinha = 22, .ultimaLinha = 25, .numero = 22, .vencimento = 34, .valor = 63};
    // Rows 28 to 51, with the carry line on 52, just above the totals on 53. One row more would
    // put the carry line on the row of the asterisks.
    f.capacidade = 24;
    f.item = {.codigo = 1, .quantidade = 53, .classificacao = 64, .situacao = 70, .unidade = 75, .peso = 79,
              .unitario = 88, .total = 110, .icms = 132, .ipi = 136, .descricao = 10};
    f.colunaIcms = 10;
    f.freteCif = false;
    f.totais = {.linha1 = 53, .linha2 = 56, .colunas = {18, 45, 80, 110, 145}, .substituicao = true};
    f.transporte = Transporte(60, 62, 65, 92, 98, 80, 119, 133, 117, 145);
    f.produtor = {68, 3};
    f.linhaAdicionais = 69;
    f.resumo = {.linha = 70, .colunas = {3, 10, 26, 44, 60}};
    f.classificacoes = {73, 3};
    f.classificacoesQuatro = false;
    f.rodape = {.cliente = {84, 2}, .valor = {84, 68}};
    f.marcas = Marcas(53, 56, {18, 45, 80, 110, 145}, {19, 45, 80, 110, 145}, 60, {2, 92, 98, 133}, 62,
                      {3, 80, 119, 133}, 65, {5, 23, 117, 145});
    return f;
}

// Keeps the base table's item columns except ipi, and also its ICMS remarks column and CIF freight
// line, so changes to those in FormaContinuo show here too.
TFormaContinuo FormaOlvena() {
    TFormaContinuo f = FormaContinuo();
    f.nome = "ImprimeNotaAvulsaQuarvioOlvena";
    f.cabecalho = {.xx = {2, 102}, .numero = {3, 147}, .natureza = {9, 3}, .codigoNatureza = {9, 55},
                   .cliente = {12, 3}, .documento = {12, 104}, .emissao = {12, 150}, .endereco = {14, 3},
                   .bairro = {14, 90}, .cep = {14, 119}, .saida = {14, 150}, .cidade = {16, 3}, .fone = {16, 66},
                   .uf = {16, 95}, .inscricao = {16, 103}, .hora = {16, 150}, .naturezaComp17 = false,
                   .fonteNumero = print::comp12};
    f.numeroBase = {83, 147};
    f.linhaExtenso = 18;
    f.titulos = {.primeiraLinha = 19, .ultimaLinha = 24, .numero = 107, .vencimento = 130, .valor = 149};
    f.linhaCorpo = 26;
    // 24 rows, so that a full form's carry line (row 51) stays above the totals' asterisks
    // on row 52.
    f.capacidade = 24;
    // No IPI column on this form; Corpo skips the field on 0.
    f.item.ipi = 0;
    f.totais = {.linha1 = 52, .linha2 = 54, .colunas = {19, 50, 85, 115, 145}, .substituicao = true};
    f.transporte = Transporte(58, 60, 62, 99, 107, 96, 127, 130, 125, 149);
    f.produtor = {64, 3};
    f.produtorEmpresa9 = true;
    f.linhaAdicionais = 65;
    f.resumo = {.linha = 68, .colunas = {3, 12, 26, 46, 65}};
    f.classificacoes = {71, 3};
    f.classificacoesQuatro = false;
    f.rodape = {.cliente = {84, 40}, .valor = {84, 108}};
    f.numeroExtra = {69, 108};
    f.marcas = Marcas(52, 54, {19, 50, 85, 115, 145}, {19, 50, 85, 115, 145}, 58, {3, 99, 107, 133}, 60,
                      {3, 96, 126, 133}, 62, {11, 23, 125, 149});
    return f;
}

// The tables stand before the rules made from them because constants of one file are initialised
// in the order they are written; a rule placed above its table would copy an empty one.
const TFormaContinuo kContinuo = FormaContinuo();
const TFormaContinuo kDornela = FormaDornela();
const TFormaContinuo kOlvena = FormaOlvena();

// Returns the constant itself and not a copy: RegraDe finds the rule by its address, and the
// callback in Layout keeps a reference to it.
const TFormaContinuo& FormaDe(Forma f) {
    return f == Forma::Dornela ? kDornela : f == Forma::Olvena ? kOlvena : kContinuo;
}

// The two labels have the same length and column, so the amounts line up from one form to the
// next. linhaContinuacao is the table's linhaCorpo, which makes the body of a further form start
// from the same row as on the first.
TRegraTransporte Regra(const TFormaContinuo& f) {
    TRegraTransporte r;
    r.porPagina = f.capacidade;
    r.aTransportar = {10, "A TRANSPORTAR....           ", "##,###,##0.00"};
    r.deTransporte = {10, "DE TRANSPORTE....           ", "##,###,##0.00"};
    r.linhaContinuacao = f.linhaCorpo;
    r.marcas = f.marcas;
    return r;
}
const TRegraTransporte kRegraContinuo = Regra(kContinuo);
const TRegraTransporte kRegraDornela = Regra(kDornela);
const TRegraTransporte kRegraOlvena = Regra(kOlvena);

// Matches by address, not by content. A copied table would compare unequal to both and silently
// get kRegraContinuo, with that form's capacity and marks.
const TRegraTransporte& RegraDe(const TFormaContinuo& f) {
    return &f == &kDornela ? kRegraDornela : &f == &kOlvena ? kRegraOlvena : kRegraContinuo;
}

// The pieces of `n` characters while the rest, trimmed, is not empty.
std::vector<std::string> Cortes(const std::string& texto, int n) {
    std::vector<std::string> p;
    // Copy counts from 1, so the rest starts at n + 1. A text of 100 characters cut at 45 gives
    // pieces of 45, 45 and 10; an empty or blank text gives none, and neither do blanks left at
    // the end. n must be positive, or the rest would never shrink.
    for (std::string resto = texto; !core::Trim(resto).empty(); resto = core::Copy(resto, n + 1, core::Length(resto)))
        p.push_back(core::Copy(resto, 1, n));
    return p;
}

// `texto` right-aligned to end at column + n - 1, its justifying blanks not printed: the
// summary's fields end where the next begins and the blanks would wipe its last character.
void ImpDireita(print::TRDprint& j, int linha, int coluna, int n, const std::string& texto) {
    const std::string t = core::Trim(texto);
    // Eight characters in a field of 12 at column 93 start at 97 and end at 104. A text longer
    // than n starts at the column and runs on to the right, uncut.
    j.Imp(linha, coluna + std::max(0, n - core::Length(t)), t);
}

// Prints one invoice and holds only references, so the page object and the table must outlive it;
// Layout creates it as a temporary for a single Imprime.
class TNotaContinuo {
public:
    TNotaContinuo(TPaginaAvulsa& p, const TFormaContinuo& f) : p_(p), f_(f), j_(p.job), n_(p.nota) {}

    void Imprime() {
        const std::int64_t chave = n_.Chave("SEQUENCIAL_NOTA_SAIDA");
        Cabecalho();
        Extenso();
        Titulos(chave);
        // May change forms any number of times. What is printed after this call must stay after
        // it, or it would land on a form that is carried over, in boxes filled with asterisks.
        Corpo(chave);
        // The freight amount enters the totals only for type "2". Freight of type "1" appears
        // instead as a line of the body, on the forms with freteCif.
        ImprimeTotais(j_, f_.totais, n_, n_.Texto("TIPO_FRETE") == "2" ? Mascara(kMoeda, n_.Numero("FRETE")) : "0,00");
        Transporte();
        // Left out for company 15 and for invoices with no SIF.
        if (n_.Chave("CODIGO_EMPRESA") != 15 && !n_.Nulo("SIF"))
            j_.Imp(f_.produtor.linha, f_.produtor.coluna,
                   "MERCADORIA PRODUZIDA POR " + Produtor() + " SIF " + n_.Texto("SIF"));
        if (!n_.Nulo("OBSERVACOES_ADICIONAIS")) {
            const std::string a = JuntaLinhas(n_.Texto("OBSERVACOES_ADICIONAIS"));
            // Two rows at most: characters 1 to 70, then 71 to 140.
            j_.Imp(f_.linhaAdicionais + 1, 3, core::Copy(a, 1, 70));
            if (core::Length(a) > 70) j_.Imp(f_.linhaAdicionais + 2, 3, core::Copy(a, 71, 70));
        }
        Resumo(chave);
        Classificacoes(chave);
        // The cut at 60 counts the label's 9 characters, leaving 51 for the name. From column 40
        // the text ends by 99, clear of the total at 108; on dornela's form it runs from 2 to 61,
        // with the total at 68.
        j_.Imp(f_.rodape.cliente.linha, f_.rodape.cliente.coluna, Corta("Cliente: " + n_.Texto("NOME_CLIENTE"), 60));
        j_.Imp(f_.rodape.valor.linha, f_.rodape.valor.coluna, "Valor Total: " + Mascara(kMoeda, n_.Numero("VALOR_TOTAL")));
        if (f_.numeroExtra.linha) j_.Imp(f_.numeroExtra.linha, f_.numeroExtra.coluna, NumeroFormulario(p_.numero));
    }

private:
    TPaginaAvulsa& p_;
    const TFormaContinuo& f_;
    print::TRDprint& j_;
    const TLinha& n_;

    // Called for the first form and again from Corpo after each form change, so the number at the
    // foot is on every form of the invoice.
    void Cabecalho() {
        ImprimeCabecalho(j_, f_.cabecalho, n_, p_.numero);
        j_.ImpF(f_.numeroBase.linha, f_.numeroBase.coluna, NumeroFormulario(p_.numero), print::comp12);
        if (f_.natureza20.linha)
            j_.ImpF(f_.natureza20.linha, f_.natureza20.coluna, Corta(n_.Texto("DESCRICAO_NATUREZA_OPERACAO"), 40),
                    print::comp20);
    }

    void Extenso() {
        if (!f_.linhaExtenso) return;
        print::TExtenso e;
        e.SetValue(n_.Numero("VALOR_TOTAL"));
        int linha = f_.linhaExtenso;
        // The step comes before the print, so with linhaExtenso 19 a text of 170 characters takes
        // rows 20, 21 and 22. The cut is by length and may fall inside a word.
        for (const std::string& p : Cortes(core::UpperCase(e.Text()), 80)) j_.Imp(++linha, 17, RemoveAcentos(p));
    }

    void Titulos(std::int64_t chave) {
        const TMapaTituloContinuo& m = f_.titulos;
        int linha = m.primeiraLinha;
        // The qualified name is needed: a plain Titulos would find this method and not the query.
        // The same holds in Resumo and Classificacoes.
        for (const TLinha& t : avulsa::Titulos(chave, p_.numero)) {
            // Instalments past the last row are not printed. Rows 21 to 24 and 22 to 25 hold four,
            // olvena's 19 to 24 hold six.
            if (linha > m.ultimaLinha) break;
            j_.Imp(linha, m.numero, t.Texto("NUMERO_TITULO"));
            j_.Imp(linha, m.vencimento, t.Texto("DATA_VENCIMENTO"));
            j_.Imp(linha, m.valor, AlinhaDireita(Mascara(kMoeda, t.Numero("VALOR")), 10));
            ++linha;
        }
    }

    void Corpo(std::int64_t chave) {
        // One carrier serves the whole body, so its running total goes on from form to form until
        // the invoice ends.
        TTransportador tr(RegraDe(f_), 0, &j_);
        int linha = f_.linhaCorpo, contadas = 0;
        // A new body row: one row on, counted, the form carried over when it is full.
        auto nova = [&] {
            ++linha;
            ++contadas;
            // The callback only changes the page and repeats the header. It leaves linha and
            // contadas alone: setting them for the new form is the carrier's part.
            tr.QuebraNoLimite(linha, contadas, [&](int, int) {
                j_.Novapagina();
                Cabecalho();
            });
            // Callers must print at this row and not at one kept from before the call, since a
            // form change may lie in between.
            return linha;
        };
        const TMapaItemContinuo& m = f_.item;
        for (const TLinha& i : Itens(chave)) {
            // Taken before the item's amount is counted: when this row itself opens a new form,
            // the total carried over does not yet include the item.
            const int l = nova();
            j_.Imp(l, m.codigo, CompletaEsquerda(i.Texto("CODIGO_PRODUTO"), 8));
            j_.Imp(l, m.quantidade, AlinhaDireita(Mascara("00#.###", i.Numero("QUANTIDADE")), 8));
            j_.Imp(l, m.classificacao, Corta(i.Texto("CODIGO_CLASSIFICACAO"), 5));
            j_.Imp(l, m.situacao, i.Texto("CODIGO_SITUACAO_TRIBUTARIA"));
            j_.Imp(l, m.unidade, Corta(i.Texto("CODIGO_UNIDADE_MEDIDA"), 3));
            j_.Imp(l, m.peso, AlinhaDireita(Mascara("#####.00", i.Numero("PESO")), 10));
            j_.Imp(l, m.unitario, AlinhaDireita(Mascara("###,###,##0.0000", i.Numero("VALOR_UNITARIO")), 10));
            j_.Imp(l, m.total, AlinhaDireita(Mascara(kMoeda, i.Numero("VALOR_TOTAL")), 10));
            j_.Imp(l, m.icms, Mascara("#0.0", i.Numero("ICMS")));
            if (m.ipi) j_.Imp(l, m.ipi, Mascara("#0.0", i.Numero("IPI")));
            // Counted before the description's further rows, which may change the form: the item's
            // amount is already printed on the form being left, so the total carried from there
            // must include it.
            tr.Conta(0, i.Numero("VALOR_TOTAL"));
            const std::vector<std::string> d = Cortes(Descricao(i), 45);
            // The first piece shares the item's row; each further one takes a new row and counts
            // against the form's capacity. A description of 100 characters thus uses three rows.
            for (std::size_t k = 0; k < d.size(); ++k) j_.Imp(k == 0 ? l : nova(), m.descricao, d[k]);
        }
        // Remarks take body rows like the items, so a long text can fill a form and open another;
        // they add nothing to the running total.
        for (const std::string& p : Cortes(JuntaLinhas(n_.Texto("OBSERVACOES_CORPO")), 150)) j_.Imp(nova(), 7, p);
        for (const std::string& o : ObservacoesIcms(chave))
            for (const std::string& p : Cortes(JuntaLinhas(o), 145)) j_.Imp(nova(), f_.colunaIcms, p);
        if (f_.freteCif && n_.Texto("TIPO_FRETE") == "1" && n_.Numero("FRETE") > 0)
            j_.Imp(nova(), 11, "VENDA SOB. CLAUSULA CIF. FRETE INCLUSO NO VALOR DA MERCADORIA......FRETE R$ " +
                                   Mascara("#,###,##0.00", n_.Numero("FRETE")));
    }

    void Transporte() {
        const TMapaTransporteAvulsa& m = f_.transporte;
        auto imp = [&](const TPos& pos, const std::string& texto) { j_.Imp(pos.linha, pos.coluna, texto); };
        imp(m.razao, n_.Texto("RAZAO_SOCIAL_TRANSPORTADORA"));
        imp(m.tipoFrete, n_.Texto("TIPO_FRETE"));
        // Sets comp12 directly and does not read the map's placaComp12, which is true in all three
        // tables.
        j_.ImpF(m.placa.linha, m.placa.coluna, n_.Texto("PLACA_VEICULO"), print::comp12);
        imp(m.cgc, n_.Texto("CGC_TRANSPORTADORA"));
        imp(m.endereco, n_.Texto("ENDERECO_TRANSPORTADORA"));
        imp(m.cidade, n_.Texto("CIDADE_TRANSPORTADORA"));
        imp(m.uf, n_.Texto("UF_TRANSPORTADORA"));
        imp(m.inscricao, n_.Texto("INSCRICAO_ESTADUAL_TRANSP"));
        imp(m.volumes, n_.Texto("QUANTIDADE_VOLUMES"));
        imp(m.especie, n_.Texto("ESPECIE_VOLUMES"));
        imp(m.bruto, AlinhaDireita(Mascara(m.mascaraPeso, n_.Numero("PESO_BRUTO")), 10));
        imp(m.liquido, AlinhaDireita(Mascara(m.mascaraPeso, n_.Numero("PESO_LIQUIDO")), 10));
    }

    // The fixed name for company 9 applies only where the table asks for it, which is olvena's;
    // other cases get the shared ProdutorAvulsa.
    std::string Produtor() const {
        if (f_.produtorEmpresa9 && n_.Chave("CODIGO_EMPRESA") == 9) return "TAVOCA. IND. COM. ALIM. LTDA.";
        return ProdutorAvulsa(n_);
    }

    void Resumo(std::int64_t chave) {
        const TMapaResumoContinuo& m = f_.resumo;
        int linha = m.linha;
        for (const TLinha& r : layouts::Resumo(chave)) {
            ++linha;
            // The first two fields touch: on the firm's own form this one covers columns 87 to 93
            // and the next starts at 93. Padding the base with blanks would erase the last
            // character of the code.
            ImpDireita(j_, linha, m.colunas[0], 7, r.Texto("CODIGO_NATUREZA_OPERACAO"));
            ImpDireita(j_, linha, m.colunas[1], 12, Mascara("#,###,##0.00", r.Numero("BASE_CALCULO")));
            j_.Imp(linha, m.colunas[2], core::Trim(r.Texto("OBSERVACAO")));
            ImpDireita(j_, linha, m.colunas[3], 12, Mascara("#,###,##0.00", r.Numero("IMPOSTO_DEBITADO")));
            j_.Imp(linha, m.colunas[4], Mascara("##0.00", r.Numero("ALIQUOTA")));
        }
    }

    // Every pair: four to a row from the first column, or one a row.
    void Classificacoes(std::int64_t chave) {
        int linha = f_.classificacoes.linha, coluna = f_.classificacoes.coluna;
        for (const std::string& c : avulsa::Classificacoes(chave)) {
            if (f_.classificacoesQuatro) {
                // Four to a row at columns 88, 104, 120 and 136; the next step gives 152 and
                // wraps. Both 88 and 136 are fixed here, so moving the table's first column means
                // changing them too.
                if (coluna > 136) {
                    ++linha;
                    coluna = 88;
                }
                j_.Imp(linha, coluna, c);
                coluna += 16;
            } else {
                j_.Imp(linha++, coluna, c);
            }
        }
    }
};

}  // namespace

TLayoutAvulsa Layout(Forma forma) {
    const TFormaContinuo& f = FormaDe(forma);
    TLayoutAvulsa l;
    l.nome = f.nome;
    l.campos = CamposCabecalho(f.cabecalho);
    const std::vector<TCampo> t = CamposTransporteAvulsa(f.transporte);
    l.campos.insert(l.campos.end(), t.begin(), t.end());
    // The field list repeats positions that Imprime works out for itself, so the + 1 on the "row
    // before" values must match there. For the body remarks this is the first body row; in print
    // they come below the items, wherever those end.
    l.campos.push_back({"observacoesCorpo", "OBSERVACOES_CORPO", f.linhaCorpo + 1, 7, 150});
    l.campos.push_back({"adicionais", "OBSERVACOES_ADICIONAIS", f.linhaAdicionais + 1, 3, 70});
    l.campos.push_back({"sif", "SIF", f.produtor.linha, f.produtor.coluna});
    // Mirrors the test in Cabecalho, so the field is listed only for a form that prints the
    // description apart from the header.
    if (f.natureza20.linha)
        l.campos.push_back({"natureza", "DESCRICAO_NATUREZA_OPERACAO", f.natureza20.linha, f.natureza20.coluna, 40});
    l.campos.push_back({"rodapeCliente", "NOME_CLIENTE", f.rodape.cliente.linha, f.rodape.cliente.coluna, 60});
    l.campos.push_back({"rodapeValor", "VALOR_TOTAL", f.rodape.valor.linha, f.rodape.valor.coluna});
    // 88 lines at 8 to the inch make a form of 11 inches. The lowest fixed row in the tables is
    // 85, and a row moved down must stay within the 88.
    l.geometria = {.linhas = 88,
                   .colunas = 165,
                   .lpp = print::TTamanhoQteLPP::Oito,
                   .fonte = print::TFonteTamanhoPadrao::S20cpp,
                   .gerenciador = true};
    l.setup = true;
    // The callback outlives this call and keeps a reference; that holds because f refers to one of
    // the constant tables and not to a local.
    l.imprime = [&f](TPaginaAvulsa& p) { TNotaContinuo(p, f).Imprime(); };
    return l;
}

}  // namespace layouts::avulsa::continuo

namespace {

// The common path of the three entry points, which differ only in the form they pass. The routing
// by company comes first, before the window is read for this form.
void ImprimeContinuo(ui::Component* AOwner, print::TRDprint* RDprint, layouts::avulsa::continuo::Forma forma) {
    using namespace layouts::avulsa;
    Roteia(AOwner, RDprint, {{4, &ImprimeNotaAvulsaQuarvioColvera}, {5, &ImprimeNotaAvulsaQuarvioSenvara}});
    ImprimeAvulsas(LeJanela(AOwner, RDprint, false), continuo::Layout(forma));
}

}  // namespace

void ImprimeNotaAvulsaQuarvioContinuo(ui::Component* AOwner, print::TRDprint* RDprint) {
    ImprimeContinuo(AOwner, RDprint, layouts::avulsa::continuo::Forma::Continuo);
}

void ImprimeNotaAvulsaQuarvioDornela(ui::Component* AOwner, print::TRDprint* RDprint) {
    ImprimeContinuo(AOwner, RDprint, layouts::avulsa::continuo::Forma::Dornela);
}

void ImprimeNotaAvulsaQuarvioOlvena(ui::Component* AOwner, print::TRDprint* RDprint) {
    ImprimeContinuo(AOwner, RDprint, layouts::avulsa::continuo::Forma::Olvena);
}
