// The pradalva return invoice (66 lines of 160 columns at 6 lpi and 20 cpi): the frame's
// run (Devolucao.h) with the printer set-up, the entry note's number, the chosen property's
// address, and a body guard of 13 lines. Its fields are tables; the body is the unit's.
#include "layouts/nota_devolucao/Pradalva.h"

#include "layouts/kit/Blocos.h"
#include "layouts/kit/Campos.h"
#include "shell/GlobalTexto.h"

namespace layouts::devolucao::pradalva {
namespace {

using print::comp12;
using print::comp17;
using print::expandido;

// Shared by the item rows and by the formato of the closing table, so an edit here changes both.
// The closing boxes without a data column do not use it; they print the literal "0,00".
const char* const kMoedaPradalva = "###,###,##0.00";

// The header; the fields without a column are composed below (the number, the exit mark,
// the fonts and the customer's document).
const std::vector<TCampo> kCabecalhoPradalva{
    {.nome = "xx", .linha = 4, .coluna = 96, .largura = 2},
    {.nome = "numero", .linha = 4, .coluna = 128, .largura = 6},
    {.nome = "natureza", .dado = "DESCRICAO_NATUREZA_OPERACAO", .linha = 9, .coluna = 1, .largura = 40},
    {.nome = "codigoNatureza", .dado = "CODIGO_NATUREZA_OPERACAO", .linha = 9, .coluna = 52},
    {.nome = "cliente", .dado = "RAZAO_SOCIAL_CLIENTE", .linha = 12, .coluna = 1},
    {.nome = "documento", .dado = "CGC_CLIENTE", .linha = 12, .coluna = 96, .largura = 18},
    {.nome = "tipoPessoa", .dado = "TIPO_PESSOA", .linha = 12, .coluna = 96},
    {.nome = "emissao", .dado = "DATA_EMISSAO", .linha = 12, .coluna = 138, .largura = 10},
    {.nome = "endereco", .dado = "ENDERECO_CLIENTE", .linha = 14, .coluna = 1},
    {.nome = "bairro", .dado = "BAIRRO_CLIENTE", .linha = 14, .coluna = 83},
    {.nome = "cep", .dado = "CEP_CLIENTE", .linha = 14, .coluna = 111},
    {.nome = "entrada", .dado = "DATA_ENTRADA", .linha = 14, .coluna = 138, .largura = 10},
    {.nome = "cidade", .dado = "CIDADE_CLIENTE", .linha = 16, .coluna = 1},
    {.nome = "fone", .dado = "FONE_CLIENTE", .linha = 16, .coluna = 68},
    {.nome = "uf", .dado = "UF_CLIENTE", .linha = 16, .coluna = 89},
    {.nome = "inscricao", .dado = "INSCRICAO_ESTADUAL_CLIENTE", .linha = 16, .coluna = 96},
};
// The totals (from their column, not justified; the freight box "0,00"), the carrier and
// the volumes.
const std::vector<TCampo> kFechamentoPradalva{
    {.nome = "baseIcms", .dado = "BASE_ICMS", .linha = 41, .coluna = 19, .formato = kMoedaPradalva},
    {.nome = "icms", .dado = "IMPOSTO_ICMS", .linha = 41, .coluna = 50, .formato = kMoedaPradalva},
    {.nome = "baseSubstituicao", .linha = 41, .coluna = 85, .largura = 4},
    {.nome = "icmsSubstituicao", .linha = 41, .coluna = 115, .largura = 4},
    {.nome = "produtos", .dado = "TOTAL_PRODUTOS", .linha = 41, .coluna = 140, .formato = kMoedaPradalva},
    {.nome = "frete", .linha = 43, .coluna = 19, .largura = 4},
    {.nome = "seguro", .linha = 43, .coluna = 50, .largura = 4},
    {.nome = "despesas", .dado = "DESPESAS_ACESSORIAS", .linha = 43, .coluna = 85, .formato = kMoedaPradalva},
    {.nome = "ipi", .dado = "VALOR_TOTAL_IPI", .linha = 43, .coluna = 115, .formato = kMoedaPradalva},
    {.nome = "total", .dado = "VALOR_TOTAL", .linha = 43, .coluna = 140, .formato = kMoedaPradalva},
    {.nome = "razaoTransportadora", .dado = "RAZAO_SOCIAL_TRANSPORTADORA", .linha = 46, .coluna = 2},
    {.nome = "tipoFrete", .dado = "TIPO_FRETE", .linha = 46, .coluna = 73},
    {.nome = "placa", .dado = "PLACA_VEICULO", .linha = 46, .coluna = 79},
    {.nome = "cgcTransportadora", .dado = "CGC_TRANSPORTADORA", .linha = 46, .coluna = 105},
    {.nome = "enderecoTransportadora", .dado = "ENDERECO_TRANSPORTADORA", .linha = 48, .coluna = 2},
    {.nome = "cidadeTransportadora", .dado = "CIDADE_TRANSPORTADORA", .linha = 48, .coluna = 70},
    {.nome = "ufTransportadora", .dado = "UF_TRANSPORTADORA", .linha = 48, .coluna = 97},
    {.nome = "inscricaoTransportadora", .dado = "INSCRICAO_ESTADUAL_TRANSP", .linha = 48, .coluna = 105},
    {.nome = "volumes", .dado = "QUANTIDADE_VOLUMES", .linha = 50, .coluna = 11},
    {.nome = "especie", .dado = "ESPECIE_VOLUMES", .linha = 50, .coluna = 20},
    {.nome = "pesoBruto", .dado = "PESO_BRUTO", .linha = 50, .coluna = 105, .largura = 9, .formato = "#,##0.000",
     .direita = true},
    {.nome = "pesoLiquido", .dado = "PESO_LIQUIDO", .linha = 50, .coluna = 138, .largura = 9, .formato = "#,##0.000",
     .direita = true},
};

// The body's columns.
struct TCorpoPradalva {
    int primeiraLinha;  // the row above the first body row
    // Starting columns of a product row. Each cell has to end before the next one starts: a
    // description cut to 40 from column 9 ends at 48, well short of the classification at 76.
    int codigo, descricao, classificacao, situacao, unidade, peso, unitario, total, aliquota;
    // Columns of the rows that are not products: the first two serve a discount row, the third an
    // item's remark, the last the entry note's remarks.
    int descricaoDesconto, desconto, observacaoItem, observacao;
};
// The first item lands on row 22, because the body loop steps before it prints. Thirteen counted
// lines plus the empty row end at row 35, with the totals on row 41; the further lines of an
// item's remark eat into that gap without being counted.
const TCorpoPradalva kCorpoPradalva{.primeiraLinha = 21, .codigo = 1, .descricao = 9, .classificacao = 76, .situacao = 84,
                    .unidade = 93, .peso = 97, .unitario = 108, .total = 127, .aliquota = 145,
                    .descricaoDesconto = 11, .desconto = 135, .observacaoItem = 8, .observacao = 11};
// A limit on linhasCorpo, not on paper rows: the empty row and a remark's further lines are left
// out of the count.
constexpr int kLinhasCorpoPradalva = 13;

const TGeometria kGeometriaPradalva{.linhas = 66,
                            .colunas = 160,
                            .lpp = print::TTamanhoQteLPP::Seis,
                            .fonte = print::TFonteTamanhoPadrao::S20cpp,
                            .gerenciador = true};

// The unit's own routines.
std::string EspacosEsquerdaPradalva(const std::string& texto, int n) { return EspacosEsquerdaKit(texto, n); }
// Takes the whole page rather than a row number, because the kit routine works on p.linha itself
// and the next item has to start below the remark's last line.
void ImprimeLinhasPradalva(TPaginaDevolucao& p, const std::string& texto) {
    ImprimeLinhasKit(p.job, texto, p.linha, kCorpoPradalva.observacaoItem);
}

// The header's fields; the unit's own: the exit mark, the number in 10 cpi, the nature in
// 17 cpi and the customer's document in its mask.
void CabecalhoPradalva(TPaginaDevolucao& p) {
    const TLinha& d = p.devolucao;
    print::TRDprint& j = p.job;
    // The callback returns true for a field it has dealt with and false to leave it to the table's
    // own printing. tipoPessoa returns true without printing: it shares row 12, column 96 with the
    // document, which already takes TIPO_PESSOA into account, and would print over it.
    ImprimeTabela(j, kCabecalhoPradalva, d, [&](const TCampo& c) {
        // A std::string makes the tests below compare characters; two plain C strings would
        // compare addresses.
        const std::string nome = c.nome;
        if (nome == "xx") j.Imp(c.linha, c.coluna, "XX");
        else if (nome == "numero") j.ImpF(c.linha, c.coluna, NumeroFormulario(p.numero), expandido);
        else if (nome == "natureza") j.ImpF(c.linha, c.coluna, Corta(d.Texto(c.dado), c.largura), comp17);
        else if (nome == "documento") j.Imp(c.linha, c.coluna, DocumentoDevolucao(d.Texto("TIPO_PESSOA"), d.Texto(c.dado)));
        else return nome == "tipoPessoa";
        return true;
    });
}

// The items one row each (a remark's further lines move the row on, uncounted), one empty
// row, the entry note's remarks in pieces of 141 (counted), then the guard.
void CorpoPradalva(TPaginaDevolucao& p, const std::vector<TLinha>& itens) {
    print::TRDprint& j = p.job;
    const TCorpoPradalva& m = kCorpoPradalva;
    // Row and count live in the page object, so both are set again for each return; a count left
    // from the previous page would be added to this one's.
    p.linha = m.primeiraLinha;
    p.linhasCorpo = 0;
    for (const TLinha& item : itens) {
        p.linha++;
        p.linhasCorpo++;
        // A copy of the row this item starts on. Only the remark branch moves p.linha further.
        const int l = p.linha;
        // The kind of row follows from which columns are null, tested in this order: a product
        // code makes a product row, neither code nor remark makes a discount row, and a remark
        // without a code prints as text. A product row that also has a remark prints the product
        // only.
        if (!item.Nulo("CODIGO_PRODUTO")) {
            j.Imp(l, m.codigo, EspacosEsquerdaPradalva(CodigoProduto("#####", item.Texto("CODIGO_PRODUTO")), 5));
            j.Imp(l, m.descricao, Corta(item.Texto("DESCRICAO_PRODUTO"), 40));
            j.Imp(l, m.classificacao, Corta(item.Texto("CLASSIFICACAO_FISCAL"), 5));
            j.Imp(l, m.situacao, item.Texto("CODIGO_SITUACAO_TRIBUTARIA"));
            j.Imp(l, m.unidade, Corta(item.Texto("CODIGO_UNIDADE_MEDIDA"), 3));
            j.Imp(l, m.peso, EspacosEsquerdaPradalva(Mascara("#,###,###.000", item.Numero("PESO")), 7));
            j.Imp(l, m.unitario, EspacosEsquerdaPradalva(Mascara(kMoedaPradalva, item.Numero("VALOR_UNITARIO")), 10));
            j.Imp(l, m.total, EspacosEsquerdaPradalva(Mascara(kMoedaPradalva, item.Numero("VALOR_TOTAL_PRODUTO")), 10));
            j.Imp(l, m.aliquota, Mascara("#0.0", item.Numero("ALIQUOTA_ICMS")));
        } else if (item.Nulo("OBSERVACAO")) {
            j.Imp(l, m.descricaoDesconto, Corta(item.Texto("DESCRICAO_PRODUTO"), 40));
            // A discount of zero leaves the description alone on its row, with no amount beside
            // it.
            if (item.Numero("VALOR_DESCONTO") > 0)
                j.Imp(l, m.desconto, EspacosEsquerdaPradalva(Mascara("#,0.00;0", item.Numero("VALOR_DESCONTO")), 10));
        } else {
            // This item was counted once above, so a remark of three lines adds one to linhasCorpo
            // and still takes three rows.
            ImprimeLinhasPradalva(p, item.Texto("OBSERVACAO"));
        }
    }
    // Moves the row without counting it, which leaves the empty row between the items and the
    // remarks. With ten one-row items on rows 22 to 31, row 32 stays empty and the first remark
    // prints on 33.
    p.linha++;
    // A piece of 141 from column 11 ends at column 151, inside the 160 of the form. A longer piece
    // or a column further right has to keep within that width.
    for (const std::string& pedaco : PedacosObservacao(p.devolucao.Texto("OBSERVACOES"), 141)) {
        p.linha++;
        p.linhasCorpo++;
        j.Imp(p.linha, m.observacao, pedaco);
    }
    // Runs once all rows have been sent to the job, so it judges the finished body and cannot hold
    // back a row.
    VerificaCorpo({j, p.linha, p.linhasCorpo}, kLinhasCorpoPradalva);
}

// The header is sent before the items are read, and the closing table comes after the body's
// guard. The closing rows are fixed, so a short body leaves white space and does not pull the
// totals up.
void PaginaPradalva(TPaginaDevolucao& p) {
    print::TRDprint& j = p.job;
    CabecalhoPradalva(p);
    CorpoPradalva(p, Itens(p.devolucao.Chave("ID_DEVOLUCAO_CLIENTE")));
    // The boxes the form never fills print "0,00"; the plate in 12 cpi.
    ImprimeTabela(j, kFechamentoPradalva, p.devolucao, [&](const TCampo& c) {
        // The plate is tested by name first because it has a data column and differs only in font.
        // The next test catches each entry without dado, so a new closing field with no column
        // prints "0,00" unless it gets its own branch.
        if (std::string(c.nome) == "placa") j.ImpF(c.linha, c.coluna, p.devolucao.Texto(c.dado), comp12);
        else if (!c.dado) j.Imp(c.linha, c.coluna, "0,00");
        else return false;
        return true;
    });
}

}  // namespace

// Builds a fresh layout on each call by copying the tables. They are namespace-scope vectors
// filled at start-up, so a static initialiser in another source file must not call this: the order
// between files is not fixed.
TLayoutDevolucao Layout() {
    TLayoutDevolucao l;
    l.nome = "ImprimeNotaDevolucaoPradalva";
    l.campos = kCabecalhoPradalva;
    // Header fields first, then the closing ones, in one list; PaginaPradalva still prints from
    // the two tables, not from this copy.
    l.campos.insert(l.campos.end(), kFechamentoPradalva.begin(), kFechamentoPradalva.end());
    l.geometria = kGeometriaPradalva;
    l.imprime = PaginaPradalva;
    return l;
}

}  // namespace layouts::devolucao::pradalva

// Stands in the global namespace, where the header declares it; the using directive is what lets
// pradalva::Layout be named without its full path.
void ImprimeNotaDevolucaoPradalva(ui::Component* AOwner, print::TRDprint* RDprint) {
    using namespace layouts::devolucao;
    ImprimeDevolucoes(LeJanela(AOwner, RDprint), pradalva::Layout());
}
