// The meroka return invoice (72 lines of 170 columns at 6 lpi and 20 cpi): the frame's run
// (Devolucao.h) after the list's print dialog, in the preview, without set-up. With the
// form control setting at 0 a return whose entry note is not printed takes the company's
// next number (drawn under the sequence's lock, given back unless recorded); otherwise its
// own. A return is recorded when its entry note is not printed (a cancelled one too). The
// products run on from row 28 with no limit; the ICMS lines from row 58.
#include "layouts/nota_devolucao/Meroka.h"

#include "layouts/kit/Blocos.h"
#include "layouts/kit/Campos.h"
#include "platform/core/Text.h"
#include "shell/GlobalSessao.h"
#include "shell/GlobalTexto.h"
#include "shell/Variant.h"

namespace layouts::devolucao::meroka {
namespace {

// Prints each return at fixed rows and columns. The entry point gives the frame a layout with two
// callbacks: DocumentoMeroka settles which number the return takes, and PaginaMeroka prints the
// page with the number it finds in the page data. The page draws on three sources: the return's
// own row for the single fields, its items by ID_DEVOLUCAO_CLIENTE, and the credit lines by
// SEQUENCIAL_NOTA_ENTRADA. Positions of what occurs once are in the field table and those of what
// repeats are in kCorpoMeroka, so moving part of the form can mean changing both.
const char* const kMoedaMeroka = "###,###,##0.00";

// A field without dado names no column to read, so PaginaMeroka has to supply its text; one added
// here without its own branch there prints as 0,00. documento and tipoPessoa share row 17, column
// 115: only the first is printed, and the page drops the second.
const std::vector<TCampo> kCamposMeroka{
    {.nome = "numero", .linha = 7, .coluna = 144, .largura = 6},
    {.nome = "xx", .linha = 8, .coluna = 119, .largura = 2},
    {.nome = "natureza", .dado = "DESCRICAO_NATUREZA_OPERACAO", .linha = 14, .coluna = 8, .largura = 40, .corta = true},
    {.nome = "codigoNatureza", .dado = "CODIGO_NATUREZA_OPERACAO", .linha = 14, .coluna = 52},
    {.nome = "cliente", .dado = "RAZAO_SOCIAL_CLIENTE", .linha = 17, .coluna = 9},
    {.nome = "documento", .dado = "CGC_CLIENTE", .linha = 17, .coluna = 115, .largura = 18},
    {.nome = "tipoPessoa", .dado = "TIPO_PESSOA", .linha = 17, .coluna = 115},
    {.nome = "emissao", .dado = "DATA_EMISSAO", .linha = 17, .coluna = 150, .largura = 10},
    {.nome = "endereco", .dado = "ENDERECO_CLIENTE", .linha = 19, .coluna = 9},
    {.nome = "bairro", .dado = "BAIRRO_CLIENTE", .linha = 19, .coluna = 89},
    {.nome = "cep", .dado = "CEP_CLIENTE", .linha = 19, .coluna = 128},
    {.nome = "entrada", .dado = "DATA_ENTRADA", .linha = 19, .coluna = 150, .largura = 10},
    {.nome = "cidade", .dado = "CIDADE_CLIENTE", .linha = 21, .coluna = 9},
    {.nome = "fone", .dado = "FONE_CLIENTE", .linha = 21, .coluna = 70},
    {.nome = "uf", .dado = "UF_CLIENTE", .linha = 21, .coluna = 98},
    {.nome = "inscricao", .dado = "INSCRICAO_ESTADUAL_CLIENTE", .linha = 21, .coluna = 120},
    {.nome = "baseIcms", .dado = "BASE_ICMS", .linha = 45, .coluna = 26, .formato = kMoedaMeroka},
    {.nome = "icms", .dado = "IMPOSTO_ICMS", .linha = 45, .coluna = 60, .formato = kMoedaMeroka},
    {.nome = "baseSubstituicao", .dado = "BASE_ICMS_SUBSTITUICAO", .linha = 45, .coluna = 90, .formato = kMoedaMeroka},
    {.nome = "icmsSubstituicao", .dado = "IMPOSTO_ICMS_SUBSTITUICAO", .linha = 45, .coluna = 120, .formato = kMoedaMeroka},
    {.nome = "produtos", .dado = "TOTAL_PRODUTOS", .linha = 45, .coluna = 148, .formato = kMoedaMeroka},
    {.nome = "frete", .dado = "FRETE", .linha = 47, .coluna = 26, .formato = kMoedaMeroka},
    {.nome = "seguro", .linha = 47, .coluna = 60, .largura = 4},
    {.nome = "despesas", .dado = "DESPESAS_ACESSORIAS", .linha = 47, .coluna = 90, .formato = kMoedaMeroka},
    {.nome = "ipi", .dado = "VALOR_TOTAL_IPI", .linha = 47, .coluna = 120, .formato = kMoedaMeroka},
    {.nome = "total", .dado = "VALOR_TOTAL", .linha = 47, .coluna = 148, .formato = kMoedaMeroka},
    {.nome = "razaoTransportadora", .dado = "RAZAO_SOCIAL_TRANSPORTADORA", .linha = 50, .coluna = 9},
    {.nome = "tipoFrete", .dado = "TIPO_FRETE", .linha = 50, .coluna = 92},
    {.nome = "placa", .dado = "PLACA_VEICULO", .linha = 50, .coluna = 103},
    {.nome = "cgcTransportadora", .dado = "CGC_TRANSPORTADORA", .linha = 50, .coluna = 138},
    {.nome = "enderecoTransportadora", .dado = "ENDERECO_TRANSPORTADORA", .linha = 52, .coluna = 9},
    {.nome = "cidadeTransportadora", .dado = "CIDADE_TRANSPORTADORA", .linha = 52, .coluna = 79},
    {.nome = "ufTransportadora", .dado = "UF_TRANSPORTADORA", .linha = 52, .coluna = 122},
    {.nome = "inscricaoTransportadora", .dado = "INSCRICAO_ESTADUAL_TRANSP", .linha = 52, .coluna = 138},
    {.nome = "volumes", .linha = 54, .coluna = 20},
    {.nome = "especie", .dado = "ESPECIE_VOLUMES", .linha = 54, .coluna = 34},
    {.nome = "pesoBruto", .dado = "PESO_BRUTO", .linha = 54, .coluna = 130, .formato = "###.000"},
    {.nome = "pesoLiquido", .dado = "PESO_LIQUIDO", .linha = 54, .coluna = 152, .formato = "###.000"},
    {.nome = "rotuloIcms", .linha = 57, .coluna = 10, .largura = 70},
    {.nome = "numeroRodape", .linha = 68, .coluna = 107, .largura = 6},
};

// Both starting rows are one less than the first row printed because the loops step down before
// they print, while observacao is the remark's own row.
struct TCorpoMeroka {
    int primeiraLinha;  // the row above the first item
    int descricao, peso, situacao, unidade, quantidade, unitario, total, aliquota;
    int observacao, colunaObservacao;
    int primeiraIcms;  // the row above the first ICMS line
    int natureza, base, texto, imposto, taxa;
};
// The credit columns line up with the heading that rotuloIcms prints from column 10: its "Base"
// begins 9 characters in, at 19, and its "Valor" 47 in, at 57, the values of base and imposto.
// Move the heading and these columns together. Thirteen products fill rows 28 to 40, down to the
// remark at 41.
const TCorpoMeroka kCorpoMeroka{.primeiraLinha = 27, .descricao = 18, .peso = 70, .situacao = 91, .unidade = 97,
                                .quantidade = 100, .unitario = 108, .total = 135, .aliquota = 156, .observacao = 41,
                                .colunaObservacao = 9, .primeiraIcms = 57, .natureza = 10, .base = 19, .texto = 32,
                                .imposto = 57, .taxa = 74};

const TGeometria kGeometriaMeroka{.linhas = 72,
                                  .colunas = 170,
                                  .lpp = print::TTamanhoQteLPP::Seis,
                                  .fonte = print::TFonteTamanhoPadrao::S20cpp,
                                  .gerenciador = true};

std::string PreencheEsquerdaMeroka(const std::string& texto, int n) { return EspacosEsquerdaKit(texto, n); }

// Runs for one return, with its number already settled in p.numero. The number is written without
// leading zeros or cutting, the same text at the head and the foot.
void PaginaMeroka(TPaginaDevolucao& p) {
    print::TRDprint& j = p.job;
    const TLinha& d = p.devolucao;
    const TCorpoMeroka& m = kCorpoMeroka;
    const std::string numero = std::to_string(p.numero);
    // The callback answers true for a field it has dealt with and false for one left to the
    // table's own printing. tipoPessoa answers true with nothing printed, which keeps it off the
    // document number in the same place. The test for a missing dado has to follow the named
    // fields without one, or the number, the XX, the volumes and the heading would come out as
    // 0,00; as ordered, it catches only seguro.
    ImprimeTabela(j, kCamposMeroka, d, [&](const TCampo& c) {
        const std::string nome = c.nome;
        if (nome == "numero" || nome == "numeroRodape") j.ImpF(c.linha, c.coluna, numero, print::expandido);
        else if (nome == "xx") j.Imp(c.linha, c.coluna, "XX");
        else if (nome == "documento") j.Imp(c.linha, c.coluna, DocumentoDevolucao(d.Texto("TIPO_PESSOA"), d.Texto(c.dado)));
        else if (nome == "placa") j.ImpF(c.linha, c.coluna, d.Texto(c.dado), print::comp12);
        else if (nome == "volumes") j.Imp(c.linha, c.coluna, "0");
        else if (nome == "rotuloIcms")
            j.Imp(c.linha, c.coluna, "Nat. Op. Base Calculo ICMS                     Valor do ICMS  Aliquota");
        else if (!c.dado) j.Imp(c.linha, c.coluna, "0,00");
        else return nome == "tipoPessoa";
        return true;
    });
    // The products alone, from row 28, with no limit (rows 41 on hold the remark and totals).
    int l = m.primeiraLinha;
    for (const TLinha& item : Itens(d.Chave("ID_DEVOLUCAO_CLIENTE"))) {
        // An item without a product code is passed over before the row advances, so it leaves no
        // blank line on the form.
        if (item.Nulo("CODIGO_PRODUTO")) continue;
        l++;
        j.Imp(l, m.descricao, Corta(item.Texto("DESCRICAO_PRODUTO"), 53));
        // Figures are padded on the left so that short ones end in the same column: a weight takes
        // columns 70 to 81, a quantity 100 to 106, a unit price 108 to 117. The pad widths go with
        // the columns in kCorpoMeroka.
        j.Imp(l, m.peso, PreencheEsquerdaMeroka(Mascara("#,###,###.000", item.Numero("PESO")), 12));
        j.Imp(l, m.situacao, item.Texto("CODIGO_SITUACAO_TRIBUTARIA"));
        j.Imp(l, m.unidade, Corta(item.Texto("CODIGO_UNIDADE_MEDIDA"), 3));
        j.Imp(l, m.quantidade, PreencheEsquerdaMeroka(Mascara("00#.###", item.Numero("QUANTIDADE")), 7));
        j.Imp(l, m.unitario, PreencheEsquerdaMeroka(Mascara(kMoedaMeroka, item.Numero("VALOR_UNITARIO")), 10));
        j.Imp(l, m.total, PreencheEsquerdaMeroka(Mascara(kMoedaMeroka, item.Numero("VALOR_TOTAL_PRODUTO")), 10));
        j.Imp(l, m.aliquota, Mascara("##0.00", item.Numero("ALIQUOTA_ICMS")));
    }
    // The return's remark: one row up to 120 characters, else 150 and the 300 after them.
    const std::string observacao = JuntaLinhas(d.Texto("OBSERVACAO"));
    // Lengths are taken after the remark's lines are joined. One of 130 characters goes to the
    // second branch yet still fills a single row, as nothing is left from 151 on; one of 500
    // prints 1 to 150 on row 41 and 151 to 450 on row 42, and the last 50 are not printed.
    if (core::Length(observacao) <= 120) {
        if (!observacao.empty()) j.Imp(m.observacao, m.colunaObservacao, observacao);
    } else {
        j.Imp(m.observacao, m.colunaObservacao, core::Copy(observacao, 1, 150));
        const std::string resto = core::Copy(observacao, 151, 300);
        if (!resto.empty()) j.Imp(m.observacao + 1, m.colunaObservacao, resto);
    }
    int t = m.primeiraIcms;
    // The lines belong to the entry note, not to the return, hence the other key. With none found,
    // the heading on row 57 stands alone.
    for (const TLinha& c : CreditosIcms(d.Chave("SEQUENCIAL_NOTA_ENTRADA"))) {
        t++;
        j.Imp(t, m.natureza, AlinhaDireita(c.Texto("CODIGO_NATUREZA_OPERACAO"), 7));
        j.Imp(t, m.base, AlinhaDireita(Mascara("#,###,##0.00", c.Numero("BASE_CALCULO")), 12));
        j.Imp(t, m.texto, AlinhaEsquerda(c.Texto("OBSERVACAO"), 22));
        j.Imp(t, m.imposto, AlinhaDireita(Mascara("#,###,##0.00", c.Numero("IMPOSTO_CREDITADO")), 12));
        j.Imp(t, m.taxa, Mascara("##0.00", c.Numero("ALIQUOTA")));
    }
}

// Read for each return: with form control 0 a return whose entry note is not printed takes
// the company's next number; any other its own. Recorded while its entry note is not printed.
TDocumento DocumentoMeroka(const TLinha& d) {
    // A missing setting counts as not 0, so the return keeps its own number; the null test comes
    // first so that AsFloat is not asked of a null value.
    const Variant controla = LeConfiguracao("controla_formulario");
    const bool impressa = d.Texto("SITUACAO") == "I";
    const bool novo = !controla.IsNull() && controla.AsFloat() == 0 && !impressa;
    // The two flags are positional, new number and then record, and swapping them would still
    // compile. With control 0 and SITUACAO "C" both are true; with "I" both are false.
    return TDocumento{d.Chave("CODIGO_EMPRESA"), d.Chave("NOTA_ENTRADA"), novo, !impressa};
}

}  // namespace

TLayoutDevolucao Layout() {
    TLayoutDevolucao l;
    l.nome = "ImprimeNotaDevolucaoMeroka";
    // PaginaMeroka prints from kCamposMeroka itself, so changing this copy in a returned layout
    // does not move anything on the page.
    l.campos = kCamposMeroka;
    l.geometria = kGeometriaMeroka;
    l.setup = false;
    l.confirma = true;
    l.previa = true;
    l.proximoNumero = true;
    // Only the function is stored here; the form control setting is read when it is called for a
    // return, not when the layout is built.
    l.documento = DocumentoMeroka;
    l.imprime = PaginaMeroka;
    return l;
}

}  // namespace layouts::devolucao::meroka

void ImprimeNotaDevolucaoMeroka(ui::Component* AOwner, print::TRDprint* RDprint) {
    using namespace layouts::devolucao;
    ImprimeDevolucoes(LeJanela(AOwner, RDprint), meroka::Layout());
}
