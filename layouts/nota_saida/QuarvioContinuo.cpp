// The quarvio outgoing invoice on continuous forms (88 lines of 165 columns), and its
// plant variants of dornela and olvena. A note whose item area does not fit on one form
// goes on over further forms: the full form closes with the amount carried forward and
// its totals, carrier and volume fields starred, the next repeats the header and opens
// with the amount brought forward. Notes of companies 4 and 5 go to the plant forms of
// colvera and senvara. The run is the kit's; each form is its field map.
#include "layouts/nota_saida/QuarvioContinuo.h"

#include "invoicing/invoiced_notes/U_Nota_Faturada.h"
#include "layouts/kit/Blocos.h"
#include "layouts/kit/Campos.h"
#include "layouts/kit/Transporte.h"
#include "layouts/nota_saida/Comum.h"
#include "layouts/nota_saida/Quarvio.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "shell/GlobalSessao.h"
#include "shell/GlobalTexto.h"

namespace layouts::continuo {
namespace {

using print::comp12;
using print::comp17;
using print::expandido;

// The field map of one continuous form.
struct TForma {
    TMapaCabecalho cabecalho;  // on every form
    // Rows are stepped before they are printed, so the first item goes one row below this: 27 puts
    // it on row 28. The carry-over rule takes the same value as its continuation row.
    int linhaCabecalho;  // the current row the header leaves
    // Goes both to the carry-over rule and to the kit as limiteCorpo. Counted from row 28, the 25
    // lines of kContinuo end on row 52 and its totals start on row 57, so a change here has to be
    // checked against totais1.
    int limite;          // item-area lines of a note's first form
    int linhaExtenso;    // the row before the amount in words; 0: not printed
    // The start row also fixes how many instalments fit, since Parcelas stops at row 24: from 20
    // there are four, on rows 21 to 24, and from 18 there are six.
    int linhaParcelas;   // the row before the first instalment; 0: two columns (dornela)
    // Item area (columns).
    int codigo, descricao, quantidade, classificacao, situacao, unidade, peso, unitario, total, aliquota;
    // Columns for rows without a product: descritiva and totalDescritiva for a described line and
    // its amount, textoCorpo and descontoSuframa for free text. observacao is for the note's
    // remarks, which follow the items.
    int descritiva, totalDescritiva, textoCorpo, descontoSuframa, observacao;
    bool linhaAntesObservacoes;  // one blank row before the remarks
    // PorEstado prints the freight's ICMS calculation when the company's state is MS and the CIF
    // sentence otherwise; Cif prints the sentence whatever the state; Nenhum prints no freight
    // line and takes no row.
    enum class Frete { PorEstado, Nenhum, Cif } frete;
    int totais1, totais2;
    int colunasTotais1[5], colunasTotais2[5];
    TPos razao, tipoFrete, placa, cgc, enderecoT, cidadeT, ufT, ieT, volumes, especie, marca, pesoBruto, pesoLiquido;
    TPos pedido, produtor, suframa;
    TMapaResumo resumo;
    bool pauta;
    TPos ncm;
    // It is the divisor of two remainders in Imprime, so it has to be at least 1, even on a form
    // that lists its codes in a single column.
    int ncmPorLinha;
    TPos motorista, clienteCanhoto, valorCanhoto;
    std::vector<TMarcaTransporte> marcas;  // on a form that goes on
    bool numeroFinal;  // the number again at row 69, column 108, on the last form (olvena)
    bool tavoca;       // company 9's producer name (olvena)
};

const char* const k8 = "********";

// The designated initialisers have to keep the order in which TForma declares its fields, or the
// table does not compile. The first ten marcas sit on the rows and columns of the two totals rows,
// so moving a total means moving its mark as well.
const TForma kContinuo{.cabecalho = {.xx = {3, 102}, .numero = {4, 147}, .numeroCanhoto = {85, 147},
                                     .natureza = {10, 3}, .codigoNatureza = {10, 55}, .cliente = {13, 3},
                                     .documento = {13, 104}, .emissao = {13, 150}, .endereco = {15, 3},
                                     .bairro = {15, 90}, .cep = {15, 119}, .saida = {15, 150}, .cidade = {17, 3},
                                     .fone = {17, 64}, .uf = {17, 93}, .inscricao = {17, 103}, .hora = {17, 150},
                                     .naturezaComp17 = true},
                       .linhaCabecalho = 27, .limite = 25, .linhaExtenso = 19, .linhaParcelas = 20, .codigo = 2,
                       .descricao = 14, .quantidade = 61, .classificacao = 71, .situacao = 79, .unidade = 89,
                       .peso = 100, .unitario = 120, .total = 140, .aliquota = 153, .descritiva = 14,
                       .totalDescritiva = 140, .textoCorpo = 11, .descontoSuframa = 140, .observacao = 14,
                       .linhaAntesObservacoes = false, .frete = TForma::Frete::PorEstado, .totais1 = 57,
                       .totais2 = 59, .colunasTotais1 = {19, 50, 85, 115, 145},
                       .colunasTotais2 = {19, 50, 85, 115, 145}, .razao = {63, 3}, .tipoFrete = {63, 99},
                       .placa = {63, 107}, .cgc = {63, 133}, .enderecoT = {65, 3}, .cidadeT = {65, 96},
                       .ufT = {65, 126}, .ieT = {65, 133}, .volumes = {67, 11}, .especie = {67, 23},
                       .marca = {67, 55}, .pesoBruto = {67, 125}, .pesoLiquido = {67, 149}, .pedido = {70, 23},
                       .produtor = {71, 3}, .suframa = {73, 3},
                       .resumo = {.linha = 72, .colunas = {87, 93, 110, 125, 143}, .larguraObservacao = 22},
                       .pauta = true, .ncm = {76, 88}, .ncmPorLinha = 4, .motorista = {78, 2},
                       .clienteCanhoto = {85, 40}, .valorCanhoto = {85, 108},
                       .marcas = {{57, 19, k8}, {57, 50, k8}, {57, 85, k8}, {57, 115, k8}, {57, 145, k8},
                                  {59, 19, k8}, {59, 50, k8}, {59, 85, k8}, {59, 115, k8}, {59, 145, k8},
                                  {63, 2, k8}, {63, 99, "*"}, {63, 107, k8}, {63, 133, k8}, {65, 2, k8},
                                  {65, 96, k8}, {65, 126, "**"}, {65, 133, k8}, {67, 5, k8}, {67, 23, k8},
                                  {67, 128, k8}, {67, 151, k8}},
                       .numeroFinal = false, .tavoca = false};

// With linhaExtenso 0 the amount in words is not printed and n_.extenso keeps its text; with
// linhaParcelas 0 the instalments take the two-column path. The 24 lines from row 28 end on row
// 51, two above the totals on 53.
const TForma kDornela{.cabecalho = {.xx = {3, 104}, .numero = {1, 147}, .numeroCanhoto = {81, 147},
                                    .natureza = {9, 2}, .codigoNatureza = {9, 48}, .cliente = {13, 3},
                                    .documento = {13, 104}, .emissao = {13, 150}, .endereco = {16, 3},
                                    .bairro = {16, 90}, .cep = {16, 119}, .saida = {16, 150}, .cidade = {19, 3},
                                    .fone = {19, 66}, .uf = {19, 95}, .inscricao = {19, 103}, .hora = {19, 150},
                                    .naturezaComp17 = true},
                      .linhaCabecalho = 27, .limite = 24, .linhaExtenso = 0, .linhaParcelas = 0, .codigo = 1,
                      .descricao = 10, .quantidade = 53, .classificacao = 64, .situacao = 70, .unidade = 75,
                      .peso = 79, .unitario = 88, .total = 110, .aliquota = 132, .descritiva = 10,
                      .totalDescritiva = 140, .textoCorpo = 11, .descontoSuframa = 140, .observacao = 10,
                      .linhaAntesObservacoes = false, .frete = TForma::Frete::Nenhum, .totais1 = 53,
                      .totais2 = 56, .colunasTotais1 = {18, 45, 80, 110, 145},
                      .colunasTotais2 = {19, 45, 80, 110, 145}, .razao = {60, 3}, .tipoFrete = {60, 92},
                      .placa = {60, 98}, .cgc = {60, 133}, .enderecoT = {62, 3}, .cidadeT = {62, 80},
                      .ufT = {62, 119}, .ieT = {62, 133}, .volumes = {65, 11}, .especie = {65, 23},
                      .marca = {65, 55}, .pesoBruto = {65, 117}, .pesoLiquido = {65, 145}, .pedido = {67, 23},
                      .produtor = {68, 3}, .suframa = {69, 3},
                      .resumo = {.linha = 71, .colunas = {3, 10, 26, 44, 60}, .larguraObservacao = 22},
                      .pauta = false, .ncm = {73, 3}, .ncmPorLinha = 1, .motorista = {76, 2},
                      .clienteCanhoto = {84, 2}, .valorCanhoto = {84, 68},
                      .marcas = {{53, 18, k8}, {53, 45, k8}, {53, 80, k8}, {53, 110, k8}, {53, 145, k8},
                                 {56, 19, k8}, {56, 45, k8}, {56, 80, k8}, {56, 110, k8}, {56, 145, k8},
                                 {60, 2, k8}, {60, 92, "*"}, {60, 98, k8}, {60, 133, k8}, {62, 3, k8},
                                 {62, 80, k8}, {62, 119, "**"}, {62, 133, k8}, {65, 5, k8}, {65, 23, k8},
                                 {65, 117, k8}, {65, 145, k8}},
                      .numeroFinal = false, .tavoca = false};

// The header leaves the current row one higher than on the other two forms, so items open on row
// 27. The amount in words and the instalments both start on row 19, side by side: the words from
// column 17, the instalments from column 107.
const TForma kOlvena{.cabecalho = {.xx = {2, 102}, .numero = {3, 145}, .numeroCanhoto = {83, 145},
                                   .natureza = {9, 3}, .codigoNatureza = {9, 55}, .cliente = {12, 3},
                                   .documento = {12, 104}, .emissao = {12, 150}, .endereco = {14, 3},
                                   .bairro = {14, 90}, .cep = {14, 119}, .saida = {14, 150}, .cidade = {16, 3},
                                   .fone = {16, 64}, .uf = {16, 93}, .inscricao = {16, 103}, .hora = {16, 150},
                                   .naturezaComp17 = true},
                     .linhaCabecalho = 26, .limite = 25, .linhaExtenso = 18, .linhaParcelas = 18, .codigo = 2,
                     .descricao = 14, .quantidade = 61, .classificacao = 71, .situacao = 79, .unidade = 89,
                     .peso = 100, .unitario = 120, .total = 140, .aliquota = 153, .descritiva = 14,
                     .totalDescritiva = 140, .textoCorpo = 11, .descontoSuframa = 140, .observacao = 14,
                     .linhaAntesObservacoes = true, .frete = TForma::Frete::Cif, .totais1 = 52, .totais2 = 54,
                     .colunasTotais1 = {19, 50, 85, 115, 145}, .colunasTotais2 = {19, 50, 85, 115, 145},
                     .razao = {58, 3}, .tipoFrete = {58, 99}, .placa = {58, 107}, .cgc = {58, 133},
                     .enderecoT = {60, 3}, .cidadeT = {60, 96}, .ufT = {60, 126}, .ieT = {60, 133},
                     .volumes = {62, 11}, .especie = {62, 23}, .marca = {62, 55}, .pesoBruto = {62, 125},
                     .pesoLiquido = {62, 149}, .pedido = {65, 3}, .produtor = {66, 3}, .suframa = {67, 3},
                     .resumo = {.linha = 69, .colunas = {3, 12, 26, 46, 65}, .larguraObservacao = 22},
                     .pauta = false, .ncm = {70, 3}, .ncmPorLinha = 1, .motorista = {75, 2},
                     .clienteCanhoto = {84, 40}, .valorCanhoto = {84, 108},
                     .marcas = {{52, 19, k8}, {52, 50, k8}, {52, 85, k8}, {52, 115, k8}, {52, 145, k8},
                                {54, 19, k8}, {54, 50, k8}, {54, 85, k8}, {54, 115, k8}, {54, 145, k8},
                                {58, 2, k8}, {58, 99, "*"}, {58, 107, k8}, {58, 133, k8}, {60, 3, k8},
                                {60, 96, k8}, {60, 126, "**"}, {60, 133, k8}, {62, 5, k8}, {62, 23, k8},
                                {62, 125, k8}, {62, 149, k8}},
                     .numeroFinal = true, .tavoca = true};

std::string CodigoQuarvioContinuo(const TLinha& item) { return CodigoProduto("#######", item.Texto("CODIGO_PRODUTO")); }

// One note on its forms: the page state of the carry-over (current row, the form's line
// count, the running total) and the form's own routines.
class TNotaContinua {
public:
    // Members are initialised in the order they are declared, not in the order written here.
    // transporte_ is built from regra_, so regra_ has to stay declared before it.
    TNotaContinua(TNotaImpressa& n, const TForma& f)
        : n_(n), f_(f), p_(n.pagina), j_(n.pagina.job), regra_(Regra(f)), transporte_(regra_, 0, &j_) {}

    void Imprime();

private:
    TNotaImpressa& n_;
    const TForma& f_;
    TPagina& p_;
    print::TRDprint& j_;
    TRegraTransporte regra_;
    TTransportador transporte_;

    // The carry-over: past the form's item-area lines, the amounts carried and brought at
    // column 10.
    static TRegraTransporte Regra(const TForma& f) {
        TRegraTransporte r;
        r.porPagina = f.limite;
        r.aTransportar = {10, "A TRANSPORTAR....           ", "##,###,##0.00"};
        r.deTransporte = {10, "DE TRANSPORTE....           ", "##,###,##0.00"};
        r.linhaContinuacao = f.linhaCabecalho;
        r.marcas = f.marcas;
        return r;
    }

    void Imp(const TPos& pos, const std::string& texto) { j_.Imp(pos.linha, pos.coluna, texto); }

    // Serves the first form and, through the carry-over callback, the further ones. Resetting the
    // row and the line count belongs with the header: without it a new form would go on from the
    // full form's row and already count as full.
    void ImprimeCabecalhoNota() {
        ImprimeCabecalho(j_, f_.cabecalho, n_.nota, n_.numero);
        p_.linha = f_.linhaCabecalho;
        p_.linhasCorpo = 0;
    }

    // Before every item-area line, once it is counted.
    void QuebraPaginaTransporte() {
        // The callback ejects the full form before it prints the header, otherwise the header
        // would land on the form being closed. Its two arguments are not used, because the state
        // it resets is in p_.
        transporte_.QuebraNoLimite(p_.linha, p_.linhasCorpo, [&](int, int) {
            j_.Novapagina();
            ImprimeCabecalhoNota();
        });
    }

    // Steps, counts, then lets the carry-over break the form. A break changes p_.linha, so callers
    // have to read the row after this returns and print only then.
    void ProximaLinha() {
        p_.linha++;
        p_.linhasCorpo++;
        QuebraPaginaTransporte();
    }

    // The caller has already moved to a fresh row, so the first piece goes there and only later
    // pieces step down. Each carriage return ends a piece: A, CR, LF, B prints A on the current
    // row and B on the next. Text without a carriage return goes out in one call.
    void ImprimeTextoCorpo(const std::string& texto) {
        if (texto.find('\r') == std::string::npos) {
            j_.Imp(p_.linha, f_.textoCorpo, RemoveAcentos(texto));
            return;
        }
        // Line feeds are removed first, so that a CR LF pair counts as one break and no piece
        // begins with a line feed.
        std::string resto = SubstituiTexto(RemoveAcentos(texto), "\n", "");
        bool primeira = true;
        while (true) {
            std::size_t cr = resto.find('\r');
            std::string linha = resto.substr(0, cr);
            // An empty remainder after a closing carriage return ends the loop without taking a
            // row. An empty piece between two carriage returns does not stop here, so a blank line
            // inside the text keeps its row.
            if (cr == std::string::npos && linha.empty()) break;
            if (!primeira) ProximaLinha();
            primeira = false;
            j_.Imp(p_.linha, f_.textoCorpo, linha);
            if (cr == std::string::npos) break;
            resto = resto.substr(cr + 1);
        }
    }

    void Extenso() {
        if (!f_.linhaExtenso) return;
        std::vector<std::string> pedacos = PedacosExtenso(n_.nota.Numero("VALOR_TOTAL"), n_.extenso);
        int l = f_.linhaExtenso;
        // The row is raised before use: with linhaExtenso 19 the first piece is on row 20 and the
        // second on 21.
        for (const std::string& pedaco : pedacos) j_.Imp(++l, 17, pedaco);
        // The form consumes the amount in words.
        n_.extenso.clear();
    }

    void Parcela(int l, const TMapaParcela& m, const TLinha& t) {
        j_.Imp(l, m.numero, t.Texto("NUMERO_TITULO"));
        j_.Imp(l, m.vencimento, t.Texto("DATA_VENCIMENTO"));
        j_.Imp(l, m.valor, AlinhaDireita(Dinheiro(t, "VALOR"), 10));
    }

    void Parcelas() {
        static constexpr TMapaParcela kParcela{.numero = 107, .vencimento = 130, .valor = 149};
        // Dornela's two lists side by side.
        static constexpr TMapaParcela kDornela1{.numero = 22, .vencimento = 34, .valor = 50};
        static constexpr TMapaParcela kDornela2{.numero = 60, .vencimento = 75, .valor = 85};
        // The qualification is needed: inside the class the plain name finds this method and hides
        // the kit's function. The same holds for layouts::Itens and layouts::Observacoes below.
        const std::vector<TLinha> titulos = layouts::Parcelas(ChaveDaNota(n_.nota), n_.numero);
        if (f_.linhaParcelas) {
            int l = f_.linhaParcelas;
            for (const TLinha& t : titulos) {
                // l is the row before the next instalment, so the last one allowed is printed on
                // row 24. Further titles are left off the form.
                if (l > 23) break;
                Parcela(++l, kParcela, t);
            }
            return;
        }
        // Dornela: titles 1 to 4 on rows 22 to 25, 5 to 9 beside them on rows 22 to 26.
        int l = 22, contador = 0;
        for (const TLinha& t : titulos) {
            // Tested before the change of column. After the fourth title l is 26, which passes,
            // and the next line sets it back to 22; a limit of 25 would end the list there. After
            // the ninth title l is 27 and any others are dropped.
            if (l > 26) break;
            if (contador == 4) l = 22;
            Parcela(l, contador < 4 ? kDornela1 : kDornela2, t);
            ++l;
            ++contador;
        }
    }

    // Tells three kinds of row apart by which columns are null: a product has CODIGO_PRODUTO, a
    // described line has neither that nor OBSERVACAO_CORPO, and the rest is free text. Each starts
    // on a new row.
    void Itens(const std::vector<TLinha>& itens) {
        for (const TLinha& item : itens) {
            ProximaLinha();
            // Read after ProximaLinha, which may just have opened a new form. It holds for
            // single-row items only; free text can move on, so that branch goes by p_.linha.
            const int l = p_.linha;
            if (!item.Nulo("CODIGO_PRODUTO")) {
                // Kept as text because it can be printed twice: in its own column, where a zero is
                // left blank, and in the weight column, where it replaces the net weight when
                // CODIGO_UNIDADE_MEDIDA_FATURAM is filled.
                const std::string quantidade = PreencheEsquerdaKit(Mascara("00#.###", item.Numero("QUANTIDADE")), 8);
                j_.Imp(l, f_.codigo, PreencheEsquerdaKit(CodigoQuarvioContinuo(item), 7));
                j_.Imp(l, f_.descricao, Corta(item.Texto("DESCRICAO"), 40));
                if (item.Numero("QUANTIDADE") != 0) j_.Imp(l, f_.quantidade, quantidade);
                j_.Imp(l, f_.classificacao, Corta(item.Texto("CODIGO_CLASSIFICACAO"), 5));
                j_.Imp(l, f_.situacao, item.Texto("CODIGO_SITUACAO_TRIBUTARIA"));
                j_.Imp(l, f_.unidade, Corta(item.Texto("CODIGO_UNIDADE_MEDIDA"), 3));
                if (item.Nulo("CODIGO_UNIDADE_MEDIDA_FATURAM"))
                    j_.Imp(l, f_.peso, AlinhaDireita(Mascara("#####.00", item.Numero("PESO_LIQUIDO")), 10));
                else
                    j_.Imp(l, f_.peso, quantidade);
                j_.Imp(l, f_.unitario, AlinhaDireita(Dinheiro(item, "VALOR_UNITARIO"), 10));
                j_.Imp(l, f_.total, AlinhaDireita(Dinheiro(item, "TOTAL_ITEM"), 10));
                if (!n_.suframa) j_.Imp(l, f_.aliquota, Mascara("#0.0", item.Numero("ALIQUOTA_ICMS")));
                // Counted once the row is printed, after ProximaLinha has decided about the break.
                // With rows of 100 and 50 on a form and a third that starts the next, the amount
                // carried is 150 and the third is added after it.
                transporte_.Conta(0, item.Numero("TOTAL_ITEM"));
            } else if (item.Nulo("OBSERVACAO_CORPO")) {
                j_.Imp(l, f_.descritiva, Corta(item.Texto("DESCRICAO"), 50));
                if (item.Numero("TOTAL_ITEM") > 0)
                    j_.Imp(l, f_.totalDescritiva, AlinhaDireita(Dinheiro(item, "TOTAL_ITEM"), 10));
                transporte_.Conta(0, item.Numero("TOTAL_ITEM"));
            } else {
                ImprimeTextoCorpo(item.Texto("OBSERVACAO_CORPO"));
                // Printed beside the last line of the text, since ImprimeTextoCorpo leaves
                // p_.linha there, possibly on another form.
                if (item.Numero("DESCONTO_SUFRAMA") != 0)
                    j_.Imp(p_.linha, f_.descontoSuframa, AlinhaDireita(Dinheiro(item, "DESCONTO_SUFRAMA"), 10));
            }
        }
    }

    void Observacoes() {
        const std::vector<std::string> observacoes = layouts::Observacoes(ChaveDaNota(n_.nota), n_.janela.marchant);
        if (f_.linhaAntesObservacoes) p_.linha++;
        for (const std::string& o : observacoes) {
            std::string texto = RemoveAcentos(JuntaLinhas(o));
            // Cut at 143 characters whatever the words: 300 characters give rows of 143, 143 and
            // 14. Positions count from 1, so the remainder starts at 144. A blank remark, or a
            // blank remainder, takes no row.
            while (!core::Trim(texto).empty()) {
                ProximaLinha();
                j_.Imp(p_.linha, f_.observacao, core::Copy(texto, 1, 143));
                texto = core::Copy(texto, 144, core::Length(texto));
            }
        }
    }

    // Closes the item area, before the totals. Both reasons for printing nothing are tested ahead
    // of ProximaLinha, so they neither use a row nor start a form.
    void LinhaFrete(const std::vector<TLinha>& itens) {
        const double frete = n_.nota.Numero("FRETE");
        if (f_.frete == TForma::Frete::Nenhum || frete <= 0) return;
        ProximaLinha();
        if (f_.frete == TForma::Frete::PorEstado && UfEmpresaDaNota(n_.janela.notaAtual) == "MS") {
            // The freight type is taken from the last item, or left empty when the note has no
            // items. When Frete finds nothing for it the rate is 0, and so is the ICMS printed.
            // Freight of 200 at a rate of 12 gives 24.
            std::string tipo = itens.empty() ? "" : itens.back().Texto("TIPO_FRETE");
            auto q = Frete(ChaveDaNota(n_.nota), tipo);
            const double aliquota = q ? q->Numero("ALIQUOTA_ICMS") : 0;
            j_.Imp(p_.linha, 11, "Base Cálculo FRETE:");
            j_.Imp(p_.linha, 30, AlinhaDireita(Mascara("#,###,##0.00", frete), 9));
            j_.Imp(p_.linha, 42, "Valor ICMS Frete:");
            j_.Imp(p_.linha, 58, AlinhaDireita(Mascara("##,##0.00", frete * aliquota / 100), 9));
            j_.Imp(p_.linha, 67, " Aliq:");
            j_.Imp(p_.linha, 74, Mascara("##0.00", aliquota));
            return;
        }
        j_.Imp(p_.linha, 11, "VENDA SOB. CLAUSULA CIF. FRETE INCLUSO NO VALOR DA MERCADORIA......FRETE R$ " +
                                 Mascara("#,###,##0.00", frete));
    }

    std::string ProdutorDaNota() const {
        if (f_.tavoca && n_.janela.empresaLista == 9) return "TAVOCA IND. COM. ALIM. LTDA.";
        return Produtor(n_.janela);
    }
};

// The order carries the layout. The header sets the starting row; items, remarks and freight then
// flow down from it and may open further forms. What follows has fixed rows and is printed only
// after the last possible break, so it lands on the note's last form, while the earlier ones show
// the marcas.
void TNotaContinua::Imprime() {
    const TLinha& nota = n_.nota;
    ImprimeCabecalhoNota();
    Extenso();
    Parcelas();
    const std::vector<TLinha> itens = layouts::Itens(ChaveDaNota(nota));
    Itens(itens);
    Observacoes();
    LinhaFrete(itens);
    const TLinha parametros = Parametros();
    const int* c1 = f_.colunasTotais1;
    const int* c2 = f_.colunasTotais2;
    j_.Imp(f_.totais1, c1[0], Dinheiro(nota, "BASE_ICMS"));
    j_.Imp(f_.totais1, c1[1], Dinheiro(nota, "IMPOSTO_ICMS"));
    j_.Imp(f_.totais1, c1[2], Dinheiro(nota, "BASE_ICMS_SUBSTITUICAO"));
    j_.Imp(f_.totais1, c1[3], Dinheiro(nota, "IMPOSTO_ICMS_SUBSTITUICAO"));
    j_.Imp(f_.totais1, c1[4], Dinheiro(nota, "TOTAL_PRODUTOS"));
    j_.Imp(f_.totais2, c2[0], FreteTotais(n_, parametros, itens));
    j_.Imp(f_.totais2, c2[1], "0,00");
    j_.Imp(f_.totais2, c2[2], Dinheiro(nota, "DESPESAS_ACESSORIAS"));
    j_.Imp(f_.totais2, c2[3], Dinheiro(nota, "VALOR_TOTAL_IPI"));
    j_.Imp(f_.totais2, c2[4], Dinheiro(nota, "VALOR_TOTAL"));
    Imp(f_.razao, nota.Texto("RAZAO_SOCIAL_TRANSPORTADORA"));
    Imp(f_.tipoFrete, nota.Texto("TIPO_FRETE"));
    j_.ImpF(f_.placa.linha, f_.placa.coluna, nota.Texto("PLACA_VEICULO"), comp12);
    Imp(f_.cgc, nota.Texto("CGC_TRANSPORTADORA"));
    Imp(f_.enderecoT, nota.Texto("ENDERECO_TRANSPORTADORA"));
    Imp(f_.cidadeT, nota.Texto("CIDADE_TRANSPORTADORA"));
    Imp(f_.ufT, nota.Texto("UF_TRANSPORTADORA"));
    Imp(f_.ieT, nota.Texto("INSCRICAO_ESTADUAL_TRANSP"));
    if (nota.Numero("QUANTIDADE_VOLUMES") != 0) Imp(f_.volumes, nota.Texto("QUANTIDADE_VOLUMES"));
    Imp(f_.especie, nota.Texto("ESPECIE_VOLUMES"));
    Imp(f_.marca, nota.Texto("MARCA"));
    Imp(f_.pesoBruto, AlinhaDireita(Mascara("###.00", nota.Numero("PESO_BRUTO")), 10));
    Imp(f_.pesoLiquido, AlinhaDireita(Mascara("###.00", nota.Numero("PESO_LIQUIDO")), 10));
    Imp(f_.pedido, "Pedido No. - " + nota.Texto("NUMERO_PEDIDO"));
    if (!n_.janela.sif.empty()) Imp(f_.produtor, "MERCADORIA PRODUZIDA POR " + ProdutorDaNota() + " SIF " + n_.janela.sif);
    // A Suframa note has its registration here, if it has one, and neither summary nor pauta. For
    // the others both need a client state; the summary also needs PERCENTUAL_BASE 0, while the
    // pauta block depends on the form alone.
    if (n_.suframa) {
        if (!nota.Nulo("SUFRAMA")) Imp(f_.suframa, "CADASTRO SUFRAMA Nº " + nota.Texto("SUFRAMA"));
    } else if (!nota.Texto("UF_CLIENTE").empty()) {
        if (parametros.Numero("PERCENTUAL_BASE") == 0) {
            ImprimeResumo(j_, ChaveDaNota(nota), f_.resumo);
        }
        // The positions below go with kContinuo, the one map with pauta set. The column groups are
        // 24 apart and the last column starts at 59, left of the summary, which begins at column
        // 87 and shares rows with them from 72 on.
        if (f_.pauta)
            ImprimePauta(p_, ChaveDaNota(nota), itens,
                         {.linhaRotulo = 72,
                          .colunaRotulo = 3,
                          .linhaCabecalho = 73,
                          .primeiraLinha = 74,
                          .ultimaLinha = 77,
                          .codigo = {3, 27, 51},
                          .preco = {11, 35, 59},
                          .linhaVolta = 73,
                          .cabecalhoEmTodas = true});
    }
    // Codes are set 16 columns apart and wrap after ncmPorLinha. On kContinuo the first four go to
    // columns 88, 104, 120 and 136 of row 76 and the fifth to column 88 of row 77; with 1 per row
    // they go straight down.
    int l = f_.ncm.linha, i = 0;
    for (const std::string& c : Classificacoes(ChaveDaNota(nota))) {
        j_.Imp(l, f_.ncm.coluna + 16 * (i % f_.ncmPorLinha), c);
        if (++i % f_.ncmPorLinha == 0) ++l;
    }
    std::string motorista = Motorista(nota.Chave("SEQUENCIAL_ROMANEIO"));
    if (!motorista.empty()) Imp(f_.motorista, Corta(motorista, 80));
    // The cut covers the label too, which takes 9 of the 60 characters and leaves 51 for the name.
    // On kContinuo the field so ends by column 99, before the amount at 108; on kDornela by column
    // 61, before the amount at 68.
    Imp(f_.clienteCanhoto, Corta("Cliente: " + nota.Texto("NOME_CLIENTE"), 60));
    Imp(f_.valorCanhoto, "Valor Total: " + Dinheiro(nota, "VALOR_TOTAL"));
    if (f_.numeroFinal) j_.Imp(69, 108, NumeroFormulario(n_.numero));
}

// 88 rows at 8 lines per inch make a form of 11 inches, and 165 columns at 20 characters per inch
// take 8.25 inches. The three forms share this, so the positions in their maps have to stay within
// 88 and 165.
const TGeometria kGeometriaQuarvioContinuo{.linhas = 88,
                                           .colunas = 165,
                                           .lpp = print::TTamanhoQteLPP::Oito,
                                           .fonte = print::TFonteTamanhoPadrao::S20cpp,
                                           .gerenciador = true};

}  // namespace

// Builds the kit's table from the same map the printing uses, so a position changed in a TForma
// changes in both. A value other than Dornela and Olvena falls to kContinuo.
TLayoutNota Layout(Forma forma) {
    const TForma* f = forma == Forma::Dornela ? &kDornela : forma == Forma::Olvena ? &kOlvena : &kContinuo;
    std::vector<TCampo> campos = CamposCabecalho(f->cabecalho);
    campos.insert(campos.end(), {{"razaoTransportadora", "RAZAO_SOCIAL_TRANSPORTADORA", f->razao.linha, f->razao.coluna},
                                 {"tipoFrete", "TIPO_FRETE", f->tipoFrete.linha, f->tipoFrete.coluna},
                                 {"placa", "PLACA_VEICULO", f->placa.linha, f->placa.coluna},
                                 {"cgcTransportadora", "CGC_TRANSPORTADORA", f->cgc.linha, f->cgc.coluna},
                                 {"enderecoTransportadora", "ENDERECO_TRANSPORTADORA", f->enderecoT.linha, f->enderecoT.coluna},
                                 {"cidadeTransportadora", "CIDADE_TRANSPORTADORA", f->cidadeT.linha, f->cidadeT.coluna},
                                 {"ufTransportadora", "UF_TRANSPORTADORA", f->ufT.linha, f->ufT.coluna},
                                 {"inscricaoTransportadora", "INSCRICAO_ESTADUAL_TRANSP", f->ieT.linha, f->ieT.coluna},
                                 {"volumes", "QUANTIDADE_VOLUMES", f->volumes.linha, f->volumes.coluna},
                                 {"especie", "ESPECIE_VOLUMES", f->especie.linha, f->especie.coluna},
                                 {"marca", "MARCA", f->marca.linha, f->marca.coluna},
                                 {"pesoBruto", "PESO_BRUTO", f->pesoBruto.linha, f->pesoBruto.coluna},
                                 {"pesoLiquido", "PESO_LIQUIDO", f->pesoLiquido.linha, f->pesoLiquido.coluna},
                                 {"pedido", "NUMERO_PEDIDO", f->pedido.linha, f->pedido.coluna}});
    // ProximaLinha steps before the first item is printed, so the item fields are declared one row
    // below the header's: 28 for a linhaCabecalho of 27.
    const int l = f->linhaCabecalho + 1;
    std::vector<TCampo> itens{{"codigo", "CODIGO_PRODUTO", l, f->codigo, 7},
                              {"descricao", "DESCRICAO", l, f->descricao},
                              {"quantidade", "QUANTIDADE", l, f->quantidade, 7},
                              {"classificacao", "CODIGO_CLASSIFICACAO", l, f->classificacao},
                              {"situacao", "CODIGO_SITUACAO_TRIBUTARIA", l, f->situacao, 3},
                              {"unidade", "CODIGO_UNIDADE_MEDIDA", l, f->unidade, 3},
                              {"peso", "PESO_LIQUIDO", l, f->peso, 7},
                              {"unitario", "VALOR_UNITARIO", l, f->unitario, 10},
                              {"total", "TOTAL_ITEM", l, f->total, 10},
                              {"aliquota", "ALIQUOTA_ICMS", l, f->aliquota, 4},
                              {"textoCorpo", "OBSERVACAO_CORPO", l, f->textoCorpo},
                              {"descontoSuframa", "DESCONTO_SUFRAMA", l, f->descontoSuframa, 10}};
    const char* nome = forma == Forma::Dornela  ? "ImprimeNotaSaidaQuarvioDornela"
                       : forma == Forma::Olvena ? "ImprimeNotaSaidaQuarvioOlvena"
                                                : "ImprimeNotaSaidaQuarvioContinuo";
    // The lambda keeps only the pointer f, which stays valid after this returns because the maps
    // are constants of the file. It builds a new TNotaContinua at each call, so the running total
    // of one note does not pass to the next.
    return {.nome = nome,
            .campos = campos,
            .camposItem = itens,
            .geometria = kGeometriaQuarvioContinuo,
            .limiteCorpo = f->limite,
            .rotas = {{4, &ImprimeNotaSaidaQuarvioColvera}, {5, &ImprimeNotaSaidaQuarvioSenvara}},
            .imprime = [f](TNotaImpressa& n) { TNotaContinua(n, *f).Imprime(); }};
}

}  // namespace layouts::continuo

// The three entry points differ only in the Forma given to Layout. A further variant needs a map,
// a Forma value, its choice of map and name in Layout, and a function here.
void ImprimeNotaSaidaQuarvioContinuo(TF_Nota_Faturada*& F_Nota_Faturada) {
    layouts::ImprimeNotas(F_Nota_Faturada, layouts::continuo::Layout(layouts::continuo::Forma::Continuo));
}

void ImprimeNotaSaidaQuarvioDornela(TF_Nota_Faturada*& F_Nota_Faturada) {
    layouts::ImprimeNotas(F_Nota_Faturada, layouts::continuo::Layout(layouts::continuo::Forma::Dornela));
}

void ImprimeNotaSaidaQuarvioOlvena(TF_Nota_Faturada*& F_Nota_Faturada) {
    layouts::ImprimeNotas(F_Nota_Faturada, layouts::continuo::Layout(layouts::continuo::Forma::Olvena));
}
