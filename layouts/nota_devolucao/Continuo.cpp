// The quarvio continuous return forms (88 lines of 165 columns at 8 lpi and 20 cpi): the
// frame's run (Devolucao.h) with the printer set-up and the entry note's number. The items
// in description order; a form holds 24 body lines (dornela) or 25 (olvena): the next line
// carries the product total over ("A TRANSPORTAR" on its own row, the boxes starred, the
// header again, "DE TRANSPORTE"), and the return's last row goes over together with the
// entry note's remarks when they would not fit with it. A remark's every line counts.
#include "layouts/nota_devolucao/Continuo.h"

#include <algorithm>
#include <optional>

#include "layouts/kit/Blocos.h"
#include "layouts/kit/Campos.h"
#include "layouts/nota_devolucao/Quarvio.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Text.h"
#include "platform/ui/Application.h"
#include "shell/GlobalSessao.h"
#include "shell/GlobalTexto.h"

namespace layouts::devolucao::continuo {
namespace {

// Prints one return at a time onto a pre-printed continuous form, with two constant descriptions
// of a form driving one shared printing class. Layout wraps a description in a callback; each call
// builds a fresh TDevolucaoContinua, which loads and sorts the rows, prints the header, opens a
// body line before printing each row, and ends with the closing boxes and referenced invoices. The
// current print row and the body line count live in the shared TPaginaDevolucao, so every body
// line must be opened through AbreLinha for the break to be found. ImprimeRoteada chooses the
// layout before anything is printed.
const char* const kMoedaContinuo = "###,###,##0.00";

// The arguments are all plain ints and depend on their order. Dornela's 3, 112, 1, 9, 2, 48, 13,
// 16, 19, 66, 95, 81 put the XX at row 3 column 112, the number at row 1, the nature at row 9
// column 2 with its code at column 48, the client, address and city at rows 13, 16 and 19, the
// phone at column 66, the state at column 95 and the second number at row 81.
std::vector<TCampo> CabecalhoContinuo(int linhaXX, int colunaXX, int linhaNumero, int linhaNatureza, int colunaNatureza,
                                      int colunaCodigo,
                                      int linhaCliente, int linhaEndereco, int linhaCidade, int colunaFone, int colunaUf,
                                      int linhaNumeroCopia) {
    // Entries without a dado have no column of the return behind them; Cabecalho supplies their
    // text by nome, so renaming one here means changing the name compared there.
    return {
        {.nome = "xx", .linha = linhaXX, .coluna = colunaXX, .largura = 2},
        {.nome = "numero", .linha = linhaNumero, .coluna = 147, .largura = 6},
        {.nome = "numeroCopia", .linha = linhaNumeroCopia, .coluna = 147, .largura = 6},
        {.nome = "natureza", .dado = "DESCRICAO_NATUREZA_OPERACAO", .linha = linhaNatureza, .coluna = colunaNatureza,
         .largura = 40},
        {.nome = "codigoNatureza", .dado = "CODIGO_NATUREZA_OPERACAO", .linha = linhaNatureza, .coluna = colunaCodigo},
        {.nome = "cliente", .dado = "RAZAO_SOCIAL_CLIENTE", .linha = linhaCliente, .coluna = 3},
        {.nome = "documento", .dado = "CGC_CLIENTE", .linha = linhaCliente, .coluna = 104, .largura = 18},
        {.nome = "tipoPessoa", .dado = "TIPO_PESSOA", .linha = linhaCliente, .coluna = 104},
        {.nome = "emissao", .dado = "DATA_EMISSAO", .linha = linhaCliente, .coluna = 150, .largura = 10},
        {.nome = "endereco", .dado = "ENDERECO_CLIENTE", .linha = linhaEndereco, .coluna = 3},
        {.nome = "bairro", .dado = "BAIRRO_CLIENTE", .linha = linhaEndereco, .coluna = 90},
        {.nome = "cep", .dado = "CEP_CLIENTE", .linha = linhaEndereco, .coluna = 119},
        {.nome = "entrada", .dado = "DATA_ENTRADA", .linha = linhaEndereco, .coluna = 150, .largura = 10},
        {.nome = "cidade", .dado = "CIDADE_CLIENTE", .linha = linhaCidade, .coluna = 3},
        {.nome = "fone", .dado = "FONE_CLIENTE", .linha = linhaCidade, .coluna = colunaFone},
        {.nome = "uf", .dado = "UF_CLIENTE", .linha = linhaCidade, .coluna = colunaUf},
        {.nome = "inscricao", .dado = "INSCRICAO_ESTADUAL_CLIENTE", .linha = linhaCidade, .coluna = 103},
        {.nome = "hora", .dado = "HORA_ENTRADA", .linha = linhaCidade, .coluna = 150, .largura = 8},
    };
}

// The last form's totals (from their columns), carrier and volumes.
std::vector<TCampo> FechamentoContinuo(int linha1, int linha2, const int (&colunas)[5], int colunaBase, bool frete,
                                       int linhaT, const int (&t)[4], int linhaE, const int (&e)[4], int linhaV,
                                       const int (&v)[4]) {
    // The five columns serve both rows of totals, except the first box: the ICMS base on the upper
    // row takes colunaBase, the freight on the lower row colunas[0]. Dornela uses 18 and 19. A
    // braced list that is too short still compiles and leaves the remaining columns at 0.
    std::vector<TCampo> c{
        {.nome = "baseIcms", .dado = "BASE_ICMS", .linha = linha1, .coluna = colunaBase, .formato = kMoedaContinuo},
        {.nome = "icms", .dado = "IMPOSTO_ICMS", .linha = linha1, .coluna = colunas[1], .formato = kMoedaContinuo},
        {.nome = "baseSubstituicao", .dado = "BASE_ICMS_SUBSTITUICAO", .linha = linha1, .coluna = colunas[2],
         .formato = kMoedaContinuo},
        {.nome = "icmsSubstituicao", .dado = "IMPOSTO_ICMS_SUBSTITUICAO", .linha = linha1, .coluna = colunas[3],
         .formato = kMoedaContinuo},
        {.nome = "produtos", .dado = "TOTAL_PRODUTOS", .linha = linha1, .coluna = colunas[4], .formato = kMoedaContinuo},
        {.nome = "seguro", .linha = linha2, .coluna = colunas[1], .largura = 4},
        {.nome = "despesas", .dado = "DESPESAS_ACESSORIAS", .linha = linha2, .coluna = colunas[2], .formato = kMoedaContinuo},
        {.nome = "ipi", .dado = "VALOR_TOTAL_IPI", .linha = linha2, .coluna = colunas[3], .formato = kMoedaContinuo},
        {.nome = "total", .dado = "VALOR_TOTAL", .linha = linha2, .coluna = colunas[4], .formato = kMoedaContinuo},
        {.nome = "razaoTransportadora", .dado = "RAZAO_SOCIAL_TRANSPORTADORA", .linha = linhaT, .coluna = t[0]},
        {.nome = "tipoFrete", .dado = "TIPO_FRETE", .linha = linhaT, .coluna = t[1]},
        {.nome = "placa", .dado = "PLACA_VEICULO", .linha = linhaT, .coluna = t[2]},
        {.nome = "cgcTransportadora", .dado = "CGC_TRANSPORTADORA", .linha = linhaT, .coluna = t[3]},
        {.nome = "enderecoTransportadora", .dado = "ENDERECO_TRANSPORTADORA", .linha = linhaE, .coluna = e[0]},
        {.nome = "cidadeTransportadora", .dado = "CIDADE_TRANSPORTADORA", .linha = linhaE, .coluna = e[1]},
        {.nome = "ufTransportadora", .dado = "UF_TRANSPORTADORA", .linha = linhaE, .coluna = e[2]},
        {.nome = "inscricaoTransportadora", .dado = "INSCRICAO_ESTADUAL_TRANSP", .linha = linhaE, .coluna = e[3]},
        {.nome = "volumes", .dado = "QUANTIDADE_VOLUMES", .linha = linhaV, .coluna = v[0]},
        {.nome = "especie", .dado = "ESPECIE_VOLUMES", .linha = linhaV, .coluna = v[1]},
        {.nome = "pesoBruto", .dado = "PESO_BRUTO", .linha = linhaV, .coluna = v[2], .largura = 9, .formato = "#,##0.000",
         .direita = true},
        {.nome = "pesoLiquido", .dado = "PESO_LIQUIDO", .linha = linhaV, .coluna = v[3], .largura = 9,
         .formato = "#,##0.000", .direita = true},
    };
    // Dornela's freight box prints "0,00"; olvena's the entry note's freight.
    if (frete) c.push_back({.nome = "frete", .dado = "FRETE", .linha = linha2, .coluna = colunas[0], .formato = kMoedaContinuo});
    else c.push_back({.nome = "frete", .linha = linha2, .coluna = colunas[0], .largura = 4});
    // The freight entry comes last in the table although its box is the first of the lower row.
    // Each entry carries its own row and column, so its place in the list does not move it on the
    // paper.
    return c;
}

// A form's places: the header, the body's columns, its limit and rows, the closing boxes
// and the referenced invoices.
struct TFormaContinua {
    // The name is passed on by Layout as the layout's own and matches the entry point that prints
    // the form.
    const char* nome;
    std::vector<TCampo> cabecalho, fechamento;
    // Only the nature of operation is printed in this font; the number in the header is expanded
    // on both forms.
    print::TTipoFonte fonteNatureza;
    TPos numeroRodape;  // the number once more below the boxes, in the default pitch (row 0: none)
    int linhaCabecalho;  // the row counter after the header (the first body line one below)
    int limite;          // body lines a form holds
    int codigo, descricao, quantidade, classificacao, situacao, unidade, peso, unitario, total, aliquota;
    int descricaoDesconto, desconto, colunaObservacao;
    int referenciaRotulo, referenciaAte;  // the heading's row; the invoices below it up to this row
    // This holds its own copy of the limit and of the header row. They must equal limite and
    // linhaCabecalho above, because AbreLinha decides on a break by limite while the carry-over
    // works from the rule.
    TRegraTransporte transporte;
};

// Both texts start at column 10 with the same amount mask. The rows after a break continue from
// the same counter as on a first form, since linhaContinuacao is the header's row.
TRegraTransporte RegraContinua(int limite, int linhaCabecalho, const std::vector<TMarcaTransporte>& marcas) {
    TRegraTransporte r;
    r.porPagina = limite;
    r.aTransportar = {10, "A TRANSPORTAR....           ", "##,###,##0.00"};
    r.deTransporte = {10, "DE TRANSPORTE....           ", "##,###,##0.00"};
    r.linhaContinuacao = linhaCabecalho;
    r.marcas = marcas;
    return r;
}

// One mark of eight stars for each column given, all on the same row; narrower boxes are written
// out by hand beside it.
std::vector<TMarcaTransporte> Oito(int linha, std::initializer_list<int> colunas) {
    std::vector<TMarcaTransporte> m;
    for (int c : colunas) m.push_back({linha, c, "********"});
    return m;
}

// Joins the groups in the order given, so that a row can mix wide marks with the short ones that
// one or two character boxes need.
std::vector<TMarcaTransporte> Junta(std::initializer_list<std::vector<TMarcaTransporte>> partes) {
    std::vector<TMarcaTransporte> m;
    for (const auto& p : partes) m.insert(m.end(), p.begin(), p.end());
    return m;
}

// The body runs from row 28 to row 51 (27 + 24), above the first totals at row 53. The marks
// repeat the rows of the closing fields, mostly at the same columns, so moving a box means
// changing both lists: the freight type at row 60 column 92 has its single star there, and the
// carrier's state at row 62 column 119 its two.
const TFormaContinua kDornela{
    .nome = "ImprimeNotaDevolucaoQuarvioDornela",
    .cabecalho = CabecalhoContinuo(3, 112, 1, 9, 2, 48, 13, 16, 19, 66, 95, 81),
    .fechamento = FechamentoContinuo(53, 56, {19, 45, 80, 110, 145}, 18, false, 60, {3, 92, 98, 133}, 62,
                                     {3, 80, 119, 133}, 65, {11, 23, 117, 145}),
    .fonteNatureza = print::comp20,
    .numeroRodape = {},
    .linhaCabecalho = 27,
    .limite = 24,
    .codigo = 1, .descricao = 10, .quantidade = 53, .classificacao = 64, .situacao = 70, .unidade = 75, .peso = 79,
    .unitario = 88, .total = 110, .aliquota = 132,
    .descricaoDesconto = 10, .desconto = 135, .colunaObservacao = 10,
    .referenciaRotulo = 68, .referenciaAte = 77,
    .transporte = RegraContinua(24, 27,
                                Junta({Oito(53, {18, 45, 80, 110, 145}), Oito(56, {19, 45, 80, 110, 145}),
                                       Oito(60, {2, 98, 133}), {{60, 92, "*"}}, Oito(62, {3, 80, 133}),
                                       {{62, 119, "**"}}, Oito(65, {5, 23, 117, 145})})),
};

// The body runs from row 27 to row 51 (26 + 25), directly above the totals at row 52. Here the
// freight is read from the data, and the number is printed a third time at row 69.
const TFormaContinua kOlvena{
    .nome = "ImprimeNotaDevolucaoQuarvioOlvena",
    .cabecalho = CabecalhoContinuo(2, 115, 3, 9, 3, 55, 12, 14, 16, 64, 93, 83),
    .fechamento = FechamentoContinuo(52, 54, {19, 50, 85, 115, 145}, 19, true, 58, {3, 99, 107, 133}, 60,
                                     {3, 96, 126, 133}, 62, {11, 23, 125, 149}),
    .fonteNatureza = print::comp17,
    .numeroRodape = {69, 108},
    .linhaCabecalho = 26,
    .limite = 25,
    .codigo = 2, .descricao = 14, .quantidade = 61, .classificacao = 71, .situacao = 79, .unidade = 89, .peso = 100,
    .unitario = 120, .total = 140, .aliquota = 153,
    .descricaoDesconto = 14, .desconto = 135, .colunaObservacao = 11,
    .referenciaRotulo = 64, .referenciaAte = 77,
    .transporte = RegraContinua(25, 26,
                                Junta({Oito(52, {19, 50, 85, 115, 145}), Oito(54, {19, 50, 85, 115, 145}),
                                       Oito(58, {3, 107, 133}), {{58, 99, "*"}}, Oito(60, {3, 96, 133}),
                                       {{60, 126, "**"}}, {{62, 11, "*****"}, {62, 23, "*****"}},
                                       Oito(62, {125, 149})})),
};

// 88 lines at 8 to the inch make a form 11 inches high, and 165 columns at 20 to the inch make
// 8.25 inches. The row and column numbers in both descriptions count on this pitch.
const TGeometria kGeometriaContinua{.linhas = 88,
                                    .colunas = 165,
                                    .lpp = print::TTamanhoQteLPP::Oito,
                                    .fonte = print::TFonteTamanhoPadrao::S20cpp,
                                    .gerenciador = true};

// One return's pages on a continuous form.
class TDevolucaoContinua {
public:
    // The object keeps references to the page, its job, its return and the form, and copies none
    // of them, so it must not outlive the call that prints the return.
    TDevolucaoContinua(TPaginaDevolucao& p, const TFormaContinua& f) : p_(p), f_(f), j_(p.job), d_(p.devolucao) {}

    void Imprime() {
        const std::int64_t chave = d_.Chave("ID_DEVOLUCAO_CLIENTE");
        // Description order (a discount by its text among the products), the frame's order
        // among equal descriptions; the remark rows last.
        itens_ = Itens(chave);
        // The comparison must stay a strict ordering. Two rows without a description compare as
        // equal and keep the order in which Itens gave them; a row with one always comes before a
        // row without.
        std::stable_sort(itens_.begin(), itens_.end(), [](const TLinha& a, const TLinha& b) {
            const bool na = a.Nulo("DESCRICAO_PRODUTO"), nb = b.Nulo("DESCRICAO_PRODUTO");
            if (na || nb) return !na && nb;
            return a.Texto("DESCRICAO_PRODUTO") < b.Texto("DESCRICAO_PRODUTO");
        });
        total_ = static_cast<int>(itens_.size());
        // The remarks are cut into pieces of up to 141 characters before the first row is printed,
        // because AbreLinha needs their count to decide whether the last row stays on this form.
        const std::vector<std::string> pedacos = PedacosObservacao(d_.Texto("OBSERVACOES"), 141);
        pedacosObservacao_ = static_cast<int>(pedacos.size());
        // Built only now because it takes the number of rows, and before the loop because
        // AbreLinha and the product branch both dereference it.
        transporte_.emplace(f_.transporte, total_, &j_);
        Cabecalho();
        for (const TLinha& item : itens_) {
            // The line is opened before the row is added to the sum, so a break caused by this row
            // carries only the rows above it: after products of 10 and 20, a third that goes over
            // leaves 30 to carry, and is added on the new form.
            AbreLinha();
            if (!item.Nulo("CODIGO_PRODUTO")) {
                Produto(item);
                transporte_->Conta(0, item.Numero("VALOR_TOTAL_PRODUTO"));
            } else if (item.Nulo("OBSERVACAO")) {
                j_.Imp(p_.linha, f_.descricaoDesconto, Corta(item.Texto("DESCRICAO_PRODUTO"), 40));
                // A discount row prints its text in any case, but an amount only above zero. It is
                // not added to the carried sum, which counts products alone.
                if (item.Numero("VALOR_DESCONTO") > 0)
                    j_.Imp(p_.linha, f_.desconto, EspacosEsquerdaKit(Mascara("#,0.00;0", item.Numero("VALOR_DESCONTO")), 10));
            } else {
                TextoMultilinha(item.Texto("OBSERVACAO"));
            }
        }
        // The remarks follow the last row (none without rows), beyond the carry-over.
        if (total_ > 0)
            for (const std::string& pedaco : pedacos) j_.Imp(++p_.linha, f_.colunaObservacao, pedaco);
        // Returning true tells the table that the field is dealt with; false leaves it to the
        // table's own printing. A field without a dado gets the fixed "0,00": the insurance on
        // both forms and the freight on dornela's.
        ImprimeTabela(j_, f_.fechamento, d_, [&](const TCampo& c) {
            if (std::string(c.nome) == "placa") j_.ImpF(c.linha, c.coluna, d_.Texto(c.dado), print::comp12);
            else if (!c.dado) j_.Imp(c.linha, c.coluna, "0,00");
            else return false;
            return true;
        });
        if (f_.numeroRodape.linha) j_.Imp(f_.numeroRodape.linha, f_.numeroRodape.coluna, NumeroFormulario(p_.numero));
        Referencias(chave);
    }

private:
    void Cabecalho() {
        const std::string numero = NumeroFormulario(p_.numero);
        // tipoPessoa is claimed without printing anything. It shares row and column with the
        // document, where its text would overprint the number, and it is used only to choose how
        // that number is formatted.
        ImprimeTabela(j_, f_.cabecalho, d_, [&](const TCampo& c) {
            const std::string nome = c.nome;
            if (nome == "xx") j_.Imp(c.linha, c.coluna, "XX");
            else if (nome == "numero") j_.ImpF(c.linha, c.coluna, numero, print::expandido);
            else if (nome == "numeroCopia") j_.ImpF(c.linha, c.coluna, numero, print::expandido);
            else if (nome == "natureza") j_.ImpF(c.linha, c.coluna, Corta(d_.Texto(c.dado), c.largura), f_.fonteNatureza);
            else if (nome == "documento")
                j_.Imp(c.linha, c.coluna, DocumentoDevolucao(d_.Texto("TIPO_PESSOA"), d_.Texto(c.dado)));
            else return nome == "tipoPessoa";
            return true;
        });
        // The counter stands one row above the body, as AbreLinha advances before anything is
        // printed: dornela's 27 gives a first line at row 28.
        p_.linha = f_.linhaCabecalho;
    }

    // A body line: one row on, counted, then the break where it is due.
    void AbreLinha() {
        p_.linha++;
        vistas_++;
        p_.linhasCorpo++;
        // The return's last line goes over with the remarks when both would not fit.
        int contadas = vistas_ == total_ ? p_.linhasCorpo + pedacosObservacao_ : p_.linhasCorpo;
        if (contadas <= f_.limite) return;
        // The callback starts the new form and prints its header, which also resets the row
        // counter. The count is then stored back in the page, so the next line goes on from it.
        transporte_->QuebraNoLimite(p_.linha, contadas, [&](int, int) {
            j_.Novapagina();
            Cabecalho();
        });
        p_.linhasCorpo = contadas;
    }

    void Produto(const TLinha& item) {
        // Read after AbreLinha, so this is the row on the new form if the product caused a break.
        // The columns are left edges; figures are padded on the left to a fixed width so that they
        // line up on the right.
        const int l = p_.linha;
        j_.Imp(l, f_.codigo, AlinhaDireita(CodigoProduto("#######", item.Texto("CODIGO_PRODUTO")), 7));
        j_.Imp(l, f_.descricao, Corta(item.Texto("DESCRICAO_PRODUTO"), 40));
        j_.Imp(l, f_.quantidade, AlinhaDireita(Mascara("00#.###", item.Numero("QUANTIDADE")), 8));
        j_.Imp(l, f_.classificacao, Corta(item.Texto("CLASSIFICACAO_FISCAL"), 5));
        j_.Imp(l, f_.situacao, item.Texto("CODIGO_SITUACAO_TRIBUTARIA"));
        j_.Imp(l, f_.unidade, Corta(item.Texto("CODIGO_UNIDADE_MEDIDA"), 3));
        j_.Imp(l, f_.peso, AlinhaDireita(Mascara("#,###,###.000", item.Numero("PESO")), 10));
        j_.Imp(l, f_.unitario, AlinhaDireita(Mascara(kMoedaContinuo, item.Numero("VALOR_UNITARIO")), 10));
        j_.Imp(l, f_.total, AlinhaDireita(Mascara(kMoedaContinuo, item.Numero("VALOR_TOTAL_PRODUTO")), 10));
        j_.Imp(l, f_.aliquota, Mascara("#0.0", item.Numero("ALIQUOTA_ICMS")));
    }

    // A remark from column 8, a row a line; each further line counts and may break the form.
    void TextoMultilinha(const std::string& texto) {
        // Line feeds are removed first and the text is then split at carriage returns, so a CR LF
        // pair makes one break: "A", CR, LF, "B" gives the two lines "A" and "B".
        const std::string limpo = SubstituiTexto(RemoveAcentos(texto), "\n", "");
        std::vector<std::string> linhas;
        std::size_t de = 0;
        while (true) {
            const std::size_t cr = limpo.find('\r', de);
            linhas.push_back(limpo.substr(de, cr == std::string::npos ? std::string::npos : cr - de));
            if (cr == std::string::npos) break;
            de = cr + 1;
        }
        // A text that ends in a break would otherwise take up a blank body line. A single empty
        // line is kept, since its row has already been opened.
        if (linhas.size() > 1 && linhas.back().empty()) linhas.pop_back();
        for (std::size_t i = 0; i < linhas.size(); ++i) {
            // The first line uses the row that Imprime opened; opening it again here would leave a
            // blank row and count it twice.
            if (i > 0) AbreLinha();
            j_.Imp(p_.linha, 8, linhas[i]);
        }
    }

    void Referencias(std::int64_t chave) {
        // The qualifier is needed: inside the class the plain name finds this method, which
        // returns nothing, and not the function that reads the invoices.
        const std::vector<TLinha> notas = devolucao::Referencias(chave);
        if (notas.empty()) return;
        int l = f_.referenciaRotulo;
        j_.Imp(l, 3, "ENTRADA DEVOLUCAO REFERENTE A:");
        for (const TLinha& n : notas) {
            // The row is advanced after the test, so the last invoice lands on referenciaAte
            // itself. Dornela (68 to 77) has room for 9 invoices and olvena (64 to 77) for 13;
            // further ones are not printed.
            if (l >= f_.referenciaAte) break;
            j_.Imp(++l, 3, "NOTA FISCAL Nro. " + n.Texto("NOTA_SAIDA") + " EMITIDA EM: " + n.Texto("DATA_EMISSAO"));
        }
    }

    TPaginaDevolucao& p_;
    const TFormaContinua& f_;
    print::TRDprint& j_;
    const TLinha& d_;
    std::vector<TLinha> itens_;
    std::optional<TTransportador> transporte_;
    // vistas_ runs on through the whole return and is not set back on a new form, unlike the row
    // counter, which the header resets.
    int total_ = 0, vistas_ = 0, pedacosObservacao_ = 0;
};

const TFormaContinua& FormaDe(FormaContinua forma) { return forma == FormaContinua::Dornela ? kDornela : kOlvena; }

}  // namespace

TLayoutDevolucao Layout(FormaContinua forma) {
    const TFormaContinua& f = FormaDe(forma);
    TLayoutDevolucao l;
    l.nome = f.nome;
    l.campos = f.cabecalho;
    // The header's and the closing's fields go out as one list, although Imprime prints them at
    // different times and the header again on each further form.
    l.campos.insert(l.campos.end(), f.fechamento.begin(), f.fechamento.end());
    l.geometria = kGeometriaContinua;
    // The captured reference points to one of the two constants of this file, which live as long
    // as the program, so the layout can be copied and kept. The body count is set to zero here
    // because the page comes from the caller, whereas the object's own counters start fresh with
    // each return.
    l.imprime = [&f](TPaginaDevolucao& p) {
        p.linhasCorpo = 0;
        TDevolucaoContinua(p, f).Imprime();
    };
    return l;
}

void ImprimeRoteada(const TJanelaDevolucao& janela, FormaContinua forma,
                    const std::function<std::int64_t(std::int64_t)>& empresa) {
    std::int64_t e = 0;
    try {
        // The company of the return under the cursor decides for the whole run, not return by
        // return.
        e = empresa(janela.devolucaoAtual);
    } catch (const core::EAbort&) {
        // An abort has to pass through untouched; handled like the other errors, it would show the
        // warning and then print the run after all.
        throw;
    } catch (const std::exception&) {
        // Without the company the form of this plant prints the run.
        ui::Application->MessageBox("Nota Fiscal não encontrada para impressão.", ".:: Advertência ::.",
                                    ui::MB_ICONWARNING);
    }
    // After a failed read e is still 0, which matches neither company, so the run goes on to this
    // plant's own form.
    if (e == 4 || e == 5) {
        ImprimeDevolucoes(janela, quarvio::Layout(quarvio::FormaDaEmpresa(e)));
        // The run has already been printed by the other layout. Leaving by an abort keeps it from
        // being printed a second time below and also stops whatever the caller would do next.
        core::Abort();
    }
    ImprimeDevolucoes(janela, Layout(forma));
}

}  // namespace layouts::devolucao::continuo

void ImprimeNotaDevolucaoQuarvioDornela(ui::Component* AOwner, print::TRDprint* RDprint) {
    using namespace layouts::devolucao;
    // LeJanela runs before the routing is entered, so an error in it reaches the caller and is not
    // turned into the warning about the company.
    continuo::ImprimeRoteada(LeJanela(AOwner, RDprint), continuo::FormaContinua::Dornela, &EmpresaDaDevolucao);
}

void ImprimeNotaDevolucaoQuarvioOlvena(ui::Component* AOwner, print::TRDprint* RDprint) {
    using namespace layouts::devolucao;
    continuo::ImprimeRoteada(LeJanela(AOwner, RDprint), continuo::FormaContinua::Olvena, &EmpresaDaDevolucao);
}
