// The dunesca and varenha return invoices (86 lines of 160 columns at 8 lpi and 20 cpi):
// the frame's run (Devolucao.h) with the printer set-up and the entry note's number, one
// page per return: its products and the invoices' discounts, the entry note's remark in
// slices of 133, a guard of 20 body lines, the totals with the entry note's freight, the
// carrier, the referenced invoices. The two forms differ only in their places.
#include "layouts/nota_devolucao/Dunesca.h"

#include <algorithm>

#include "layouts/kit/Blocos.h"
#include "layouts/kit/Campos.h"
#include "shell/GlobalTexto.h"

namespace layouts::devolucao::dunesca {
namespace {

// Prints the return-invoice page of two pre-printed forms whose differences are held as data.
// CamposDunesca builds each form's field map, a TPosicoesDunesca adds the body's rows and columns,
// and Layout hands the chosen one to the frame with PaginaDunesca as its page callback. The page
// splits the map at the field "baseIcms": header first, then the body, then the length guard, and
// only after it the totals, carrier and referenced invoices. The row counter and the body line
// count travel in TPaginaDevolucao.
const char* const kMoedaDunesca = "###,###,##0.00";

// The order of `campos` matters: everything before "baseIcms" prints ahead of the body, everything
// from it on after the guard. The single columns serve the item rows, which are not part of the
// map and so are not covered by its check.
struct TPosicoesDunesca {
    const char* nome;
    std::vector<TCampo> campos;  // header, totals, carrier and volumes
    int primeiraLinha;           // the row above the first item
    int codigo, descricao, quantidade, situacao, unidade, peso, unitario, total, aliquota, descricaoDesconto;
    int referenciaDe, referenciaAte;  // the caption's row and the last invoice's row
};

// Names, query columns and places are paired by index, so a field added or moved must change in
// all three lists at the same position. The array bounds reject a list with too many places, but a
// shorter one still compiles with the rest defaulted. A null column marks a field the page prints
// without the query.
std::vector<TCampo> CamposDunesca(const TPos (&c)[14], const TPos (&t)[10], const TPos (&v)[12]) {
    const char* cab[] = {nullptr,          "DESCRICAO_NATUREZA_OPERACAO", "CODIGO_NATUREZA_OPERACAO",
                         "RAZAO_SOCIAL_CLIENTE", "CGC_CLIENTE", "DATA_EMISSAO", "ENDERECO_CLIENTE", "BAIRRO_CLIENTE",
                         "CEP_CLIENTE", "DATA_ENTRADA", "CIDADE_CLIENTE", "FONE_CLIENTE", "UF_CLIENTE",
                         "INSCRICAO_ESTADUAL_CLIENTE"};
    const char* nomesCab[] = {"numero", "natureza", "codigoNatureza", "cliente", "documento", "emissao", "endereco",
                              "bairro", "cep", "entrada", "cidade", "fone", "uf", "inscricao"};
    const char* tot[] = {"BASE_ICMS", "IMPOSTO_ICMS", nullptr, nullptr, "TOTAL_PRODUTOS",
                         "FRETE", nullptr, "DESPESAS_ACESSORIAS", "VALOR_TOTAL_IPI", "VALOR_TOTAL"};
    const char* nomesTot[] = {"baseIcms", "icms", "baseSubstituicao", "icmsSubstituicao", "produtos",
                              "frete", "seguro", "despesas", "ipi", "total"};
    const char* tra[] = {"RAZAO_SOCIAL_TRANSPORTADORA", "TIPO_FRETE", "PLACA_VEICULO", "CGC_TRANSPORTADORA",
                         "ENDERECO_TRANSPORTADORA", "CIDADE_TRANSPORTADORA", "UF_TRANSPORTADORA",
                         "INSCRICAO_ESTADUAL_TRANSP", "QUANTIDADE_VOLUMES", "ESPECIE_VOLUMES", "PESO_BRUTO",
                         "PESO_LIQUIDO"};
    const char* nomesTra[] = {"razaoTransportadora", "tipoFrete", "placa", "cgcTransportadora",
                              "enderecoTransportadora", "cidadeTransportadora", "ufTransportadora",
                              "inscricaoTransportadora", "volumes", "especie", "pesoBruto", "pesoLiquido"};
    std::vector<TCampo> campos;
    // The number is given 6 columns and the document 18, the length of 12.345.678/0001-95.
    for (int i = 0; i < 14; ++i)
        campos.push_back({.nome = nomesCab[i], .dado = cab[i], .linha = c[i].linha, .coluna = c[i].coluna,
                          .largura = i == 0 ? 6 : (i == 4 ? 18 : 1)});
    // This entry is never printed. It is in the map so that the load check demands TIPO_PESSOA,
    // which the document's format depends on; it borrows the document's place to have a valid
    // position.
    campos.push_back({.nome = "tipoPessoa", .dado = "TIPO_PESSOA", .linha = c[4].linha, .coluna = c[4].coluna});
    // Totals without a column are printed as the fixed text "0,00", hence their width of 4 and no
    // mask.
    for (int i = 0; i < 10; ++i)
        campos.push_back({.nome = nomesTot[i], .dado = tot[i], .linha = t[i].linha, .coluna = t[i].coluna,
                          .largura = tot[i] ? 1 : 4, .formato = tot[i] ? kMoedaDunesca : nullptr});
    // Only the last two fields, gross and net weight, are numeric: right-aligned in 9 columns with
    // three decimals. Inserting a field before them would shift this test.
    for (int i = 0; i < 12; ++i) {
        const bool peso = i >= 10;
        campos.push_back({.nome = nomesTra[i], .dado = tra[i], .linha = v[i].linha, .coluna = v[i].coluna,
                          .largura = peso ? 9 : 1, .formato = peso ? "#,##0.000" : nullptr, .direita = peso});
    }
    return campos;
}

// Items start on row 29. Twenty body lines and the blank row before the remark end on row 49,
// clear of the totals on row 57. Row 72 takes the references' caption, and rows 73 to 78 leave
// space for six invoices.
const TPosicoesDunesca kDunesca{
    .nome = "ImprimeNotaDevolucaoDunesca",
    .campos = CamposDunesca({{6, 113}, {14, 12}, {14, 56}, {18, 12}, {18, 101}, {18, 140}, {20, 12}, {20, 83},
                             {20, 112}, {20, 140}, {23, 12}, {23, 65}, {23, 91}, {23, 98}},
                            {{57, 23}, {57, 52}, {57, 83}, {57, 111}, {57, 141}, {59, 23}, {59, 52}, {59, 83},
                             {59, 111}, {59, 141}},
                            {{63, 12}, {63, 93}, {63, 100}, {63, 126}, {65, 12}, {65, 85}, {65, 118}, {65, 124},
                             {68, 15}, {68, 38}, {68, 120}, {68, 141}}),
    .primeiraLinha = 28,
    .codigo = 12, .descricao = 22, .quantidade = 73, .situacao = 85, .unidade = 91, .peso = 96, .unitario = 109,
    .total = 133, .aliquota = 147, .descricaoDesconto = 22,
    .referenciaDe = 72, .referenciaAte = 78,
};

// Items start on row 26 and the totals on row 58; the references have eleven rows, 75 to 85, under
// their caption. Row 85 is the last but one of the form.
const TPosicoesDunesca kVarenha{
    .nome = "ImprimeNotaDevolucaoVarenha",
    .campos = CamposDunesca({{1, 127}, {11, 12}, {11, 59}, {15, 12}, {15, 114}, {15, 149}, {17, 12}, {17, 89},
                             {17, 121}, {17, 149}, {20, 12}, {20, 66}, {20, 98}, {20, 106}},
                            {{58, 23}, {58, 52}, {58, 83}, {58, 111}, {58, 141}, {61, 23}, {61, 52}, {61, 83},
                             {61, 111}, {61, 141}},
                            {{65, 12}, {65, 102}, {65, 107}, {65, 133}, {67, 12}, {67, 87}, {67, 128}, {67, 133},
                             {70, 15}, {70, 28}, {70, 120}, {70, 141}}),
    .primeiraLinha = 25,
    .codigo = 11, .descricao = 21, .quantidade = 79, .situacao = 91, .unidade = 99, .peso = 109, .unitario = 124,
    .total = 145, .aliquota = 157, .descricaoDesconto = 20,
    .referenciaDe = 74, .referenciaAte = 85,
};

// One limit serves both forms, so it has to fit the space between the first item row and the
// totals of each.
constexpr int kLinhasCorpoDunesca = 20;
constexpr int kDescontoDunesca = 133;    // a discount's value, both forms
constexpr int kObservacaoDunesca = 22;   // the entry note's remark, 133 characters a row
constexpr int kReferenciaColunaDunesca = 12;

// Shared by both forms, so every place must fit in 86 rows and 160 columns. The tightest is
// Varenha's rate: four characters at column 157 end exactly on 160.
const TGeometria kGeometriaDunesca{.linhas = 86,
                                   .colunas = 160,
                                   .lpp = print::TTamanhoQteLPP::Oito,
                                   .fonte = print::TFonteTamanhoPadrao::S20cpp,
                                   .gerenciador = true};

std::string PreencheEsquerdaDunesca(const std::string& texto, int n) { return EspacosEsquerdaKit(texto, n); }

void PaginaDunesca(TPaginaDevolucao& p, const TPosicoesDunesca& f) {
    print::TRDprint& j = p.job;
    const TLinha& d = p.devolucao;
    const std::int64_t chave = d.Chave("ID_DEVOLUCAO_CLIENTE");
    // The header; totals, carrier and volumes wait for the guard.
    auto proprio = [&](const TCampo& c) {
        // Made a std::string so that the comparisons below look at the text and not at pointers.
        // The number also has no column, so its test must come before the one that prints "0,00".
        // A field matching no test returns false and is left to ImprimeTabela.
        const std::string nome = c.nome;
        if (nome == "numero") j.ImpF(c.linha, c.coluna, NumeroFormulario(p.numero), print::expandido);
        else if (nome == "natureza") j.Imp(c.linha, c.coluna, Corta(d.Texto(c.dado), 40));
        else if (nome == "documento") j.Imp(c.linha, c.coluna, DocumentoDevolucao(d.Texto("TIPO_PESSOA"), d.Texto(c.dado)));
        else if (nome == "placa") j.ImpF(c.linha, c.coluna, d.Texto(c.dado), print::comp12);
        else if (!c.dado) j.Imp(c.linha, c.coluna, "0,00");
        else return nome == "tipoPessoa";
        return true;
    };
    // The split is found by name, not by index; without a "baseIcms" entry the whole map would
    // print as header, ahead of the guard.
    const auto fimCabecalho = std::find_if(f.campos.begin(), f.campos.end(),
                                           [](const TCampo& c) { return std::string(c.nome) == "baseIcms"; });
    ImprimeTabela(j, std::vector<TCampo>(f.campos.begin(), fimCabecalho), d, proprio);
    // The products and the invoices' discounts; the invoices' body remarks are not listed.
    std::vector<TLinha> itens = Itens(chave);
    // Removed before the loop, so these rows take up neither a printed row nor a line of the
    // guard's count.
    std::erase_if(itens, [](const TLinha& i) { return i.Numero("ORDEM") == 2; });
    p.linha = f.primeiraLinha;
    p.linhasCorpo = 0;
    for (const TLinha& item : itens) {
        // The row advances before printing, which is why primeiraLinha is the row above the first
        // item.
        p.linha++;
        p.linhasCorpo++;
        const int l = p.linha;
        // Nulls tell the kinds of row apart: with a product code it is an item; without one it is
        // a discount when OBSERVACAO is null, and a remark otherwise.
        if (!item.Nulo("CODIGO_PRODUTO")) {
            j.Imp(l, f.codigo, PreencheEsquerdaDunesca(CodigoProduto("#######", item.Texto("CODIGO_PRODUTO")), 7));
            j.Imp(l, f.descricao, Corta(item.Texto("DESCRICAO_PRODUTO"), 40));
            j.Imp(l, f.quantidade, PreencheEsquerdaDunesca(Mascara("00#.###", item.Numero("QUANTIDADE")), 7));
            j.Imp(l, f.situacao, item.Texto("CODIGO_SITUACAO_TRIBUTARIA"));
            j.Imp(l, f.unidade, Corta(item.Texto("CODIGO_UNIDADE_MEDIDA"), 3));
            j.Imp(l, f.peso, PreencheEsquerdaDunesca(Mascara("#,###,###.000", item.Numero("PESO")), 7));
            j.Imp(l, f.unitario, PreencheEsquerdaDunesca(Mascara(kMoedaDunesca, item.Numero("VALOR_UNITARIO")), 10));
            // Padding to 10 lines the amounts up on the right: 123,45 gets four blanks and on
            // Dunesca ends at column 142. A longer amount is not cut and runs on to the right.
            j.Imp(l, f.total, PreencheEsquerdaDunesca(Mascara(kMoedaDunesca, item.Numero("VALOR_TOTAL_PRODUTO")), 10));
            j.Imp(l, f.aliquota, Mascara("#0.0", item.Numero("ALIQUOTA_ICMS")));
        } else if (item.Nulo("OBSERVACAO")) {
            j.Imp(l, f.descricaoDesconto, Corta(item.Texto("DESCRICAO_PRODUTO"), 40));
            // A discount of zero or less leaves its description on the row without a value.
            if (item.Numero("VALOR_DESCONTO") > 0)
                j.Imp(l, kDescontoDunesca, PreencheEsquerdaDunesca(Mascara("#,0.00;0", item.Numero("VALOR_DESCONTO")), 10));
        } else {
            // p.linha itself is passed, so the next item starts below the last row written here; a
            // text ending in a carriage return leaves a blank row in between.
            ImprimeLinhasKit(j, item.Texto("OBSERVACAO"), p.linha, 8);
        }
    }
    // Leaves one blank row between the items and the remark: after a last item on row 40, the
    // first piece prints on row 42. This row is not added to linhasCorpo.
    p.linha++;
    // Pieces of 133 characters from column 22 end on column 154, inside the 160 of the form.
    for (const std::string& pedaco : PedacosObservacao(d.Texto("OBSERVACOES"), 133)) {
        p.linha++;
        p.linhasCorpo++;
        j.Imp(p.linha, kObservacaoDunesca, pedaco);
    }
    // Items and remark pieces share the limit: 17 items and a 300-character remark count 17 + 3 =
    // 20 lines. The check must stay ahead of the totals, whose rows are fixed and would be
    // overprinted by a body that ran on.
    VerificaCorpo({j, p.linha, p.linhasCorpo}, kLinhasCorpoDunesca);
    ImprimeTabela(j, std::vector<TCampo>(fimCabecalho, f.campos.end()), d, proprio);
    const std::vector<TLinha> notas = Referencias(chave);
    // A return that refers to no invoice gets no caption either.
    if (notas.empty()) return;
    int l = f.referenciaDe;
    j.Imp(l, kReferenciaColunaDunesca, "ENTRADA DEVOLUCAO REFERENTE A:");
    for (const TLinha& n : notas) {
        // The row moves on before the test, so the first invoice lands under the caption and the
        // last may use referenciaAte itself. Invoices beyond that row are left out without a
        // message.
        if (++l > f.referenciaAte) break;
        j.Imp(l, kReferenciaColunaDunesca,
              "NOTA FISCAL Nro. " + n.Texto("NOTA_SAIDA") + " EMITIDA EM: " + n.Texto("DATA_EMISSAO"));
    }
}

}  // namespace

// The page callback keeps a reference to the chosen table, not a copy; that holds because both
// tables are namespace constants that outlive the returned layout. Members not set here keep their
// defaults: set-up on, no confirmation, the entry note's number, and recording by GravaDevolucao.
TLayoutDevolucao Layout(FirmaDunesca firma) {
    const TPosicoesDunesca& f = firma == FirmaDunesca::Dunesca ? kDunesca : kVarenha;
    TLayoutDevolucao l;
    l.nome = f.nome;
    l.campos = f.campos;
    l.geometria = kGeometriaDunesca;
    l.imprime = [&f](TPaginaDevolucao& p) { PaginaDunesca(p, f); };
    return l;
}

}  // namespace layouts::devolucao::dunesca

void ImprimeNotaDevolucaoDunesca(ui::Component* AOwner, print::TRDprint* RDprint) {
    using namespace layouts::devolucao;
    // LeJanela runs while the arguments are being formed, so an owner without its list or dialog
    // is refused before the run begins.
    ImprimeDevolucoes(LeJanela(AOwner, RDprint), dunesca::Layout(dunesca::FirmaDunesca::Dunesca));
}

void ImprimeNotaDevolucaoVarenha(ui::Component* AOwner, print::TRDprint* RDprint) {
    using namespace layouts::devolucao;
    ImprimeDevolucoes(LeJanela(AOwner, RDprint), dunesca::Layout(dunesca::FirmaDunesca::Varenha));
}
