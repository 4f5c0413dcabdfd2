// The nelpora north return invoice (66 lines of 166 columns at 6 lpi and 20 cpi): the
// frame's run (Devolucao.h) after the list's print dialog, without set-up. With the form
// control setting at 0 a return whose entry note is not printed takes the company's next
// number (drawn under the sequence's lock, given back unless recorded); otherwise its own.
// A return is recorded when its entry note is neither printed nor cancelled. Items run on
// from row 22 with no limit; the ICMS credit lines from row 53.
#include "layouts/nota_devolucao/NelporaNorte.h"

#include "layouts/kit/Blocos.h"
#include "layouts/kit/Campos.h"
#include "platform/core/Text.h"
#include "shell/GlobalSessao.h"
#include "shell/GlobalTexto.h"
#include "shell/Variant.h"

namespace layouts::devolucao::nelpora_norte {
namespace {

// Prints each return from the top of the form to the foot, in one callback that the layout hands
// to the frame; a second callback decides beforehand on the number and the recording. The page
// goes through the heading table, the items, the remark, the closing table and the credit lines,
// each with its own rows. The single fields are split into two tables because each has its own
// exceptions, while the repeated parts share kCorpoNelporaNorte. The number reaches the page
// already settled and is turned to text once, for both the head and the foot.
const char* const kMoedaNelporaNorte = "###,###,##0.00";

// documento and tipoPessoa share row 10, column 110, and the heading's callback prints only the
// first. In this table the two fields without dado, xx and numero, both have a branch of their own
// there; another one added without dado would need one too, since this callback has no 0,00
// fallback.
const std::vector<TCampo> kCabecalhoNelporaNorte{
    {.nome = "xx", .linha = 2, .coluna = 101, .largura = 2},
    {.nome = "numero", .linha = 2, .coluna = 145, .largura = 6},
    {.nome = "natureza", .dado = "DESCRICAO_NATUREZA_OPERACAO", .linha = 7, .coluna = 2, .largura = 40},
    {.nome = "codigoNatureza", .dado = "CODIGO_NATUREZA_OPERACAO", .linha = 7, .coluna = 51},
    {.nome = "cliente", .dado = "RAZAO_SOCIAL_CLIENTE", .linha = 10, .coluna = 2},
    {.nome = "documento", .dado = "CGC_CLIENTE", .linha = 10, .coluna = 110, .largura = 18},
    {.nome = "tipoPessoa", .dado = "TIPO_PESSOA", .linha = 10, .coluna = 110},
    {.nome = "emissao", .dado = "DATA_EMISSAO", .linha = 10, .coluna = 145, .largura = 10},
    {.nome = "endereco", .dado = "ENDERECO_CLIENTE", .linha = 12, .coluna = 2},
    {.nome = "bairro", .dado = "BAIRRO_CLIENTE", .linha = 12, .coluna = 90},
    {.nome = "cep", .dado = "CEP_CLIENTE", .linha = 12, .coluna = 123},
    {.nome = "entrada", .dado = "DATA_ENTRADA", .linha = 12, .coluna = 145, .largura = 10},
    {.nome = "cidade", .dado = "CIDADE_CLIENTE", .linha = 14, .coluna = 2},
    {.nome = "fone", .dado = "FONE_CLIENTE", .linha = 14, .coluna = 64},
    {.nome = "uf", .dado = "UF_CLIENTE", .linha = 14, .coluna = 94},
    {.nome = "inscricao", .dado = "INSCRICAO_ESTADUAL_CLIENTE", .linha = 14, .coluna = 110},
};
// Totals from their columns, the carrier, the volumes (none counted), the credit heading
// and the number again.
const std::vector<TCampo> kFechamentoNelporaNorte{
    {.nome = "baseIcms", .dado = "BASE_ICMS", .linha = 40, .coluna = 12, .formato = kMoedaNelporaNorte},
    {.nome = "icms", .dado = "IMPOSTO_ICMS", .linha = 40, .coluna = 44, .formato = kMoedaNelporaNorte},
    {.nome = "baseSubstituicao", .linha = 40, .coluna = 80, .largura = 4},
    {.nome = "icmsSubstituicao", .linha = 40, .coluna = 110, .largura = 4},
    {.nome = "produtos", .dado = "TOTAL_PRODUTOS", .linha = 40, .coluna = 138, .formato = kMoedaNelporaNorte},
    {.nome = "frete", .dado = "FRETE", .linha = 42, .coluna = 12, .formato = kMoedaNelporaNorte},
    {.nome = "seguro", .linha = 42, .coluna = 44, .largura = 4},
    {.nome = "despesas", .dado = "DESPESAS_ACESSORIAS", .linha = 42, .coluna = 80, .formato = kMoedaNelporaNorte},
    {.nome = "ipi", .dado = "VALOR_TOTAL_IPI", .linha = 42, .coluna = 110, .formato = kMoedaNelporaNorte},
    {.nome = "total", .dado = "VALOR_TOTAL", .linha = 42, .coluna = 138, .formato = kMoedaNelporaNorte},
    {.nome = "razaoTransportadora", .dado = "RAZAO_SOCIAL_TRANSPORTADORA", .linha = 45, .coluna = 4},
    {.nome = "tipoFrete", .dado = "TIPO_FRETE", .linha = 45, .coluna = 94},
    {.nome = "placa", .dado = "PLACA_VEICULO", .linha = 45, .coluna = 103},
    {.nome = "cgcTransportadora", .dado = "CGC_TRANSPORTADORA", .linha = 45, .coluna = 128},
    {.nome = "enderecoTransportadora", .dado = "ENDERECO_TRANSPORTADORA", .linha = 47, .coluna = 4},
    {.nome = "cidadeTransportadora", .dado = "CIDADE_TRANSPORTADORA", .linha = 47, .coluna = 82},
    {.nome = "ufTransportadora", .dado = "UF_TRANSPORTADORA", .linha = 47, .coluna = 120},
    {.nome = "inscricaoTransportadora", .dado = "INSCRICAO_ESTADUAL_TRANSP", .linha = 47, .coluna = 128},
    {.nome = "volumes", .linha = 49, .coluna = 15},
    {.nome = "especie", .dado = "ESPECIE_VOLUMES", .linha = 49, .coluna = 34},
    {.nome = "pesoBruto", .dado = "PESO_BRUTO", .linha = 49, .coluna = 116, .formato = "###.000"},
    {.nome = "pesoLiquido", .dado = "PESO_LIQUIDO", .linha = 49, .coluna = 142, .formato = "###.000"},
    {.nome = "rotuloCredito", .linha = 52, .coluna = 4, .largura = 70},
    {.nome = "numeroRodape", .linha = 61, .coluna = 142, .largura = 6},
};

// The loops add one to primeiraLinha and primeiraCredito before printing, so each holds the row
// before its block; observacao is the row of the remark's first piece.
struct TCorpoNelporaNorte {
    int primeiraLinha;  // the row above the first item
    int codigo, descricao, situacao, unidade, quantidade, peso, unitario, total, aliquota;
    int observacao, colunaObservacao;
    int primeiraCredito;  // the row above the first credit line
    int natureza, base, texto, imposto, taxa;
};
// The item columns are tight: a weight padded to 12 from 105 ends at 116, and the unit price
// starts at 117. The credit columns follow the heading at column 4, whose "Base" falls at 13 and
// "Valor" at 51, so they move with rotuloCredito. Fourteen products fill rows 22 to 35, down to
// the remark at 36.
const TCorpoNelporaNorte kCorpoNelporaNorte{.primeiraLinha = 21, .codigo = 2, .descricao = 11, .situacao = 86,
                                            .unidade = 91, .quantidade = 97, .peso = 105, .unitario = 117,
                                            .total = 138, .aliquota = 157, .observacao = 36,
                                            .colunaObservacao = 11, .primeiraCredito = 52, .natureza = 4,
                                            .base = 13, .texto = 26, .imposto = 51, .taxa = 68};

// At 6 lines and 20 columns to the inch this is a form 11 inches long and 8.3 inches wide. The
// positions in both tables and in kCorpoNelporaNorte are counted at this pitch and have to be
// measured again if it changes.
const TGeometria kGeometriaNelporaNorte{.linhas = 66,
                                        .colunas = 166,
                                        .lpp = print::TTamanhoQteLPP::Seis,
                                        .fonte = print::TFonteTamanhoPadrao::S20cpp,
                                        .gerenciador = true};

// Used for the item figures only; the credit lines align theirs with AlinhaDireita.
std::string EspacosEsquerdaNelporaNorte(const std::string& texto, int n) { return EspacosEsquerdaKit(texto, n); }

// Takes the number as text from the page so that the head and the foot cannot differ.
void CabecalhoNelporaNorte(TPaginaDevolucao& p, const std::string& numero) {
    const TLinha& d = p.devolucao;
    print::TRDprint& j = p.job;
    // True means the field is finished with, false leaves it to the table's own printing. natureza
    // has a column and could go that way, but is printed here to set it in comp17 after cutting it
    // to its width of 40. tipoPessoa is answered true without printing, as its value only serves
    // to form the document number.
    ImprimeTabela(j, kCabecalhoNelporaNorte, d, [&](const TCampo& c) {
        const std::string nome = c.nome;
        if (nome == "xx") j.Imp(c.linha, c.coluna, "XX");
        else if (nome == "numero") j.ImpF(c.linha, c.coluna, numero, print::expandido);
        else if (nome == "natureza") j.ImpF(c.linha, c.coluna, Corta(d.Texto(c.dado), c.largura), print::comp17);
        else if (nome == "documento") j.Imp(c.linha, c.coluna, DocumentoDevolucao(d.Texto("TIPO_PESSOA"), d.Texto(c.dado)));
        else return nome == "tipoPessoa";
        return true;
    });
}

// The products from row 22, one line each, with no limit (the form's remark and totals
// rows lie below row 35).
void ItensNelporaNorte(print::TRDprint& j, const std::vector<TLinha>& itens) {
    const TCorpoNelporaNorte& m = kCorpoNelporaNorte;
    int l = m.primeiraLinha;
    for (const TLinha& item : itens) {
        // The test comes before the row advances: of three items whose second has no product code,
        // the first prints on row 22 and the third on row 23.
        if (item.Nulo("CODIGO_PRODUTO")) continue;
        l++;
        // The code is padded to 7 and so takes columns 2 to 8, ahead of the description at 11,
        // which is cut to 53 characters and ends by column 63.
        j.Imp(l, m.codigo, EspacosEsquerdaNelporaNorte(CodigoProduto("#######", item.Texto("CODIGO_PRODUTO")), 7));
        j.Imp(l, m.descricao, Corta(item.Texto("DESCRICAO_PRODUTO"), 53));
        j.Imp(l, m.situacao, item.Texto("CODIGO_SITUACAO_TRIBUTARIA"));
        j.Imp(l, m.unidade, Corta(item.Texto("CODIGO_UNIDADE_MEDIDA"), 3));
        j.Imp(l, m.quantidade, EspacosEsquerdaNelporaNorte(Mascara("00#.###", item.Numero("QUANTIDADE")), 7));
        j.Imp(l, m.peso, EspacosEsquerdaNelporaNorte(Mascara("#,###,###.000", item.Numero("PESO")), 12));
        j.Imp(l, m.unitario, EspacosEsquerdaNelporaNorte(Mascara(kMoedaNelporaNorte, item.Numero("VALOR_UNITARIO")), 10));
        j.Imp(l, m.total, EspacosEsquerdaNelporaNorte(Mascara(kMoedaNelporaNorte, item.Numero("VALOR_TOTAL_PRODUTO")), 10));
        j.Imp(l, m.aliquota, Mascara("#0.0", item.Numero("ALIQUOTA_ICMS")));
    }
}

// Expects the entry note's key, not the return's. Its heading is not printed here but by the
// closing table, on row 52, so an entry note without credit lines still shows the heading.
void CreditoNelporaNorte(print::TRDprint& j, std::int64_t notaEntrada) {
    const TCorpoNelporaNorte& m = kCorpoNelporaNorte;
    int l = m.primeiraCredito;
    for (const TLinha& c : CreditosIcms(notaEntrada)) {
        l++;
        // Widths 7, 12, 22 and 12 from columns 4, 13, 26 and 51 keep the fields apart: the
        // operation code ends at 10, the base at 24, the text at 47 and the tax at 62, before the
        // rate at 68.
        j.Imp(l, m.natureza, AlinhaDireita(c.Texto("CODIGO_NATUREZA_OPERACAO"), 7));
        j.Imp(l, m.base, AlinhaDireita(Mascara("#,###,##0.00", c.Numero("BASE_CALCULO")), 12));
        j.Imp(l, m.texto, AlinhaEsquerda(c.Texto("OBSERVACAO"), 22));
        j.Imp(l, m.imposto, AlinhaDireita(Mascara("#,###,##0.00", c.Numero("IMPOSTO_CREDITADO")), 12));
        j.Imp(l, m.taxa, Mascara("##0.00", c.Numero("ALIQUOTA")));
    }
}

// Runs once for each return. Items are looked up by the return's own key and credit lines by that
// of its entry note, so the two must not be exchanged: both are plain integers and the compiler
// would accept it.
void PaginaNelporaNorte(TPaginaDevolucao& p) {
    print::TRDprint& j = p.job;
    const TLinha& d = p.devolucao;
    const TCorpoNelporaNorte& m = kCorpoNelporaNorte;
    const std::string numero = std::to_string(p.numero);
    CabecalhoNelporaNorte(p, numero);
    ItensNelporaNorte(j, Itens(d.Chave("ID_DEVOLUCAO_CLIENTE")));
    const std::vector<std::string> pedacos = PedacosObservacaoNelpora(d.Texto("OBSERVACAO"));
    // There are at most two pieces, for rows 36 and 37, which keeps the remark above the totals at
    // row 40. An empty remark gives no pieces and prints nothing.
    for (std::size_t i = 0; i < pedacos.size(); ++i)
        j.Imp(m.observacao + static_cast<int>(i), m.colunaObservacao, pedacos[i]);
    // The fallback for a missing dado comes after the volumes, the heading and the number, which
    // have none either but carry their own text. It is reached by baseSubstituicao,
    // icmsSubstituicao and seguro, which print as 0,00 whatever the return holds. The remaining
    // fields answer false and print from their columns.
    ImprimeTabela(j, kFechamentoNelporaNorte, d, [&](const TCampo& c) {
        const std::string nome = c.nome;
        if (nome == "placa") j.ImpF(c.linha, c.coluna, d.Texto(c.dado), print::comp12);
        else if (nome == "volumes") j.Imp(c.linha, c.coluna, "0");
        else if (nome == "rotuloCredito")
            j.Imp(c.linha, c.coluna, "Nat. Op. Base Calculo ICMS                     Valor do ICMS  Aliquota");
        else if (nome == "numeroRodape") j.ImpF(c.linha, c.coluna, numero, print::expandido);
        else if (!c.dado) j.Imp(c.linha, c.coluna, "0,00");
        else return false;
        return true;
    });
    CreditoNelporaNorte(j, d.Chave("SEQUENCIAL_NOTA_ENTRADA"));
}

// Read for each return: with form control 0 a return whose entry note is not printed takes
// the company's next number; any other its own. Recorded while its entry note is neither
// printed nor cancelled.
TDocumento DocumentoNelporaNorte(const TLinha& d) {
    // Read anew at each call, so the setting is not held from one return to the next. When it is
    // absent, novo is false and the return keeps the number in NOTA_ENTRADA.
    const Variant controla = LeConfiguracao("controla_formulario");
    const std::string nota = d.Texto("SITUACAO");
    const bool novo = !controla.IsNull() && controla.AsFloat() == 0 && nota != "I";
    // The flags are positional: new number, then record. With control 0, SITUACAO "C" gives true
    // and false, a new number that is not recorded; "I" gives false for both, and any other state
    // true for both. With another control value the first is false throughout, while the second
    // still follows the state.
    return TDocumento{d.Chave("CODIGO_EMPRESA"), d.Chave("NOTA_ENTRADA"), novo, nota != "I" && nota != "C"};
}

}  // namespace

// Returns the remark in pieces of one row each, and an empty list for an empty remark. It stands
// outside the unnamed namespace, and PaginaNelporaNorte calls it above this point through its
// declaration in a header, so a change of signature has to be made in both places.
std::vector<std::string> PedacosObservacaoNelpora(const std::string& texto) {
    const std::string junto = JuntaLinhas(texto);
    // The limit is tested on the joined text, since joining the lines can change the length.
    if (core::Length(junto) <= 120) return junto.empty() ? std::vector<std::string>{} : std::vector<std::string>{junto};
    std::vector<std::string> pedacos{core::Copy(junto, 1, 150)};
    // A text of 130 characters comes here but gives one piece, as nothing remains from 151 on. One
    // of 400 gives 1 to 150 and 151 to 300, and its last 100 characters are dropped.
    const std::string resto = core::Copy(junto, 151, 150);
    if (!resto.empty()) pedacos.push_back(resto);
    return pedacos;
}

TLayoutDevolucao Layout() {
    TLayoutDevolucao l;
    l.nome = "ImprimeNotaDevolucaoNelporaNorte";
    l.campos = kCabecalhoNelporaNorte;
    // The layout lists the fields of both tables, heading first. PaginaNelporaNorte prints from
    // the two constants and not from this joined copy, so a field added only here would not be
    // printed by it.
    l.campos.insert(l.campos.end(), kFechamentoNelporaNorte.begin(), kFechamentoNelporaNorte.end());
    l.geometria = kGeometriaNelporaNorte;
    l.setup = false;
    l.confirma = true;
    l.proximoNumero = true;
    // The two callbacks share nothing directly: what the first decides about the number reaches
    // the second only through the page data.
    l.documento = DocumentoNelporaNorte;
    l.imprime = PaginaNelporaNorte;
    return l;
}

}  // namespace layouts::devolucao::nelpora_norte

// Stands outside the namespaces, so it is called by its plain name. The layout is built afresh at
// each call, and neither pointer is kept here.
void ImprimeNotaDevolucaoNelporaNorte(ui::Component* AOwner, print::TRDprint* RDprint) {
    using namespace layouts::devolucao;
    ImprimeDevolucoes(LeJanela(AOwner, RDprint), nelpora_norte::Layout());
}
