// The belmira group's return forms (66 lines at 6 lpi and 20 cpi; their fields reach
// column 164, so the job is 166 columns wide): the frame's run (Devolucao.h) after the
// list's print dialog, without set-up, under the entry note's number, recorded while the
// entry note is neither printed nor cancelled. A return of more than 13 rows goes on over
// further forms: the first holds 14, each after the amount brought 13; a form that goes on
// prints the authorisation line, stars its boxes and "Folha nn / NN - Continua...".
#include "layouts/nota_devolucao/Belmira.h"

#include "layouts/kit/Blocos.h"
#include "layouts/kit/Campos.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Text.h"
#include "shell/GlobalSessao.h"
#include "shell/GlobalTexto.h"
#include "shell/Variant.h"

namespace layouts::devolucao::belmira {
namespace {

// Prints customer returns on three forms that differ in data alone: a TFormaBelmira holds the
// field tables, item columns, row counters and carry-over rule, and the same routines read it.
// Layout picks a form and wraps PaginaBelmira in a callback for the shared run. PaginaBelmira
// prints the header table, takes the items through a TTransportador that closes full forms, then
// prints the closing table and the notes the return refers to. The row counter `p.linha` is shared
// by that loop and the transporter. The entry points at the end choose the form, one of them by
// company.
const char* const kMoedaBelmira = "###,###,##0.00";
// A return with more rows than this goes on to a further form. The first form takes one more,
// having no line for an amount brought, so 20 rows print as 14 and 6.
constexpr int kLinhasBelmira = 13;  // item rows a form is reckoned by

// `abaixo`: the rows below belmira's at which the form's lines stand (the number stays on 4).
std::vector<TCampo> CabecalhoBelmira(TPos xx, int natureza, int codigo, int cliente, int documento, int endereco,
                                     int bairro, int uf, int abaixo = 0) {
    // Moves all rows but those of `xx`, which the caller places, and of the number: with 5, the
    // nature goes from row 9 to 14. `endereco` is also the city's column. The document and the
    // person's type share a place because the type is not printed; CabecalhoDaForma uses it to
    // format the document.
    const int a = abaixo;
    return {
        {.nome = "xx", .linha = xx.linha, .coluna = xx.coluna, .largura = 2},
        {.nome = "numero", .linha = 4, .coluna = 144, .largura = 6},
        {.nome = "natureza", .dado = "DESCRICAO_NATUREZA_OPERACAO", .linha = 9 + a, .coluna = natureza, .largura = 40},
        {.nome = "codigoNatureza", .dado = "CODIGO_NATUREZA_OPERACAO", .linha = 9 + a, .coluna = codigo},
        {.nome = "cliente", .dado = "RAZAO_SOCIAL_CLIENTE", .linha = 12 + a, .coluna = cliente},
        {.nome = "documento", .dado = "CGC_CLIENTE", .linha = 12 + a, .coluna = documento, .largura = 18},
        {.nome = "tipoPessoa", .dado = "TIPO_PESSOA", .linha = 12 + a, .coluna = documento},
        {.nome = "emissao", .dado = "DATA_EMISSAO", .linha = 12 + a, .coluna = 148, .largura = 10},
        {.nome = "endereco", .dado = "ENDERECO_CLIENTE", .linha = 14 + a, .coluna = endereco},
        {.nome = "bairro", .dado = "BAIRRO_CLIENTE", .linha = 14 + a, .coluna = bairro},
        {.nome = "cep", .dado = "CEP_CLIENTE", .linha = 14 + a, .coluna = 124},
        {.nome = "entrada", .dado = "DATA_ENTRADA", .linha = 14 + a, .coluna = 148, .largura = 10},
        {.nome = "cidade", .dado = "CIDADE_CLIENTE", .linha = 16 + a, .coluna = endereco},
        {.nome = "fone", .dado = "FONE_CLIENTE", .linha = 16 + a, .coluna = 66},
        {.nome = "uf", .dado = "UF_CLIENTE", .linha = 16 + a, .coluna = uf},
        {.nome = "inscricao", .dado = "INSCRICAO_ESTADUAL_CLIENTE", .linha = 16 + a, .coluna = 106},
    };
}

// The last form's totals (from their columns), carrier, volumes (`bruto` 0: no weights)
// and the number below them.
std::vector<TCampo> FechamentoBelmira(int razao, int tipoFrete, int placa, int cidade, int uf, int especie,
                                      int marca, int bruto, int liquido, TPos numero, int abaixo = 0) {
    // Entries without `dado` have no column to print from, and PaginaBelmira writes them: 0,00 for
    // the substitution and insurance boxes, a fixed name for `marca`, the number at the foot.
    // `razao` is also the column of the carrier's address.
    std::vector<TCampo> c{
        {.nome = "baseIcms", .dado = "BASE_ICMS", .linha = 39, .coluna = 12, .formato = kMoedaBelmira},
        {.nome = "icms", .dado = "IMPOSTO_ICMS", .linha = 39, .coluna = 44, .formato = kMoedaBelmira},
        {.nome = "baseSubstituicao", .linha = 39, .coluna = 80, .largura = 4},
        {.nome = "icmsSubstituicao", .linha = 39, .coluna = 110, .largura = 4},
        {.nome = "produtos", .dado = "TOTAL_PRODUTOS", .linha = 39, .coluna = 138, .formato = kMoedaBelmira},
        {.nome = "frete", .dado = "FRETE", .linha = 41, .coluna = 12, .formato = kMoedaBelmira},
        {.nome = "seguro", .linha = 41, .coluna = 44, .largura = 4},
        {.nome = "despesas", .dado = "DESPESAS_ACESSORIAS", .linha = 41, .coluna = 80, .formato = kMoedaBelmira},
        {.nome = "ipi", .dado = "VALOR_TOTAL_IPI", .linha = 41, .coluna = 110, .formato = kMoedaBelmira},
        {.nome = "total", .dado = "VALOR_TOTAL", .linha = 41, .coluna = 138, .formato = kMoedaBelmira},
        {.nome = "razaoTransportadora", .dado = "RAZAO_SOCIAL_TRANSPORTADORA", .linha = 44, .coluna = razao},
        {.nome = "tipoFrete", .dado = "TIPO_FRETE", .linha = 44, .coluna = tipoFrete},
        {.nome = "placa", .dado = "PLACA_VEICULO", .linha = 44, .coluna = placa},
        {.nome = "cgcTransportadora", .dado = "CGC_TRANSPORTADORA", .linha = 44, .coluna = 128},
        {.nome = "enderecoTransportadora", .dado = "ENDERECO_TRANSPORTADORA", .linha = 46, .coluna = razao},
        {.nome = "cidadeTransportadora", .dado = "CIDADE_TRANSPORTADORA", .linha = 46, .coluna = cidade},
        {.nome = "ufTransportadora", .dado = "UF_TRANSPORTADORA", .linha = 46, .coluna = uf},
        {.nome = "inscricaoTransportadora", .dado = "INSCRICAO_ESTADUAL_TRANSP", .linha = 46, .coluna = 128},
        {.nome = "volumes", .dado = "QUANTIDADE_VOLUMES", .linha = 48, .coluna = 12},
        {.nome = "especie", .dado = "ESPECIE_VOLUMES", .linha = 48, .coluna = especie},
        {.nome = "marca", .linha = 48, .coluna = marca, .largura = 7},
        {.nome = "numeroRodape", .linha = numero.linha, .coluna = numero.coluna, .largura = 6},
    };
    // The foot number's place comes complete from the caller, so the shift leaves it out: with 3,
    // the first totals row goes from 39 to 42 while {63, 144} stays.
    for (TCampo& campo : c)
        if (std::string(campo.nome) != "numeroRodape") campo.linha += abaixo;
    // A form without weights passes 0 and gets neither field. These two are added after the shift
    // and stand on row 48; kBelmira, the form that passes weights, has no shift.
    if (bruto) {
        c.push_back({.nome = "pesoBruto", .dado = "PESO_BRUTO", .linha = 48, .coluna = bruto, .largura = 9,
                     .formato = "#,##0.000", .direita = true});
        c.push_back({.nome = "pesoLiquido", .dado = "PESO_LIQUIDO", .linha = 48, .coluna = liquido, .largura = 9,
                     .formato = "#,##0.000", .direita = true});
    }
    return c;
}

const char* const kAutorizacaoBelmira = "EMISSAO AUTORIZADA PELA PORTARIA CAT No. 32/96 ARTIGO 32";

// Stars the ten totals boxes, at the columns of FechamentoBelmira, and appends the boxes given.
// `abaixo` moves the totals' marks alone, so the caller's must already stand on their final rows,
// as belmirast's do on 47, 49 and 51.
std::vector<TMarcaTransporte> MarcasBelmira(std::initializer_list<TMarcaTransporte> caixas, int abaixo = 0) {
    std::vector<TMarcaTransporte> m;
    for (int linha : {39 + abaixo, 41 + abaixo})
        for (int c : {12, 44, 80, 110, 138}) m.push_back({linha, c, "******"});
    m.insert(m.end(), caixas);
    return m;
}

// What sets one form apart from another. In `peso`, 0 means that the form has no weight column; in
// `aliquotaIpi`, it drops both IPI columns. `numeroRodape` serves the forms that go on, and the
// field of that name in `fechamento` the last one, so the two have to hold the same place.
struct TFormaBelmira {
    const char* nome;
    std::vector<TCampo> cabecalho, fechamento;
    int codigo, descricao, peso, situacao, unidade, quantidade, unitario, total, aliquota, aliquotaIpi, valorIpi;
    const char* mascaraAliquota;
    int autorizacao;       // the authorisation line's row on a form that goes on
    int primeiraLinha;     // the row counter before a return's first row
    int linhaContinuacao;  // the row counter on a further form before its first line
    TPos folha, numeroRodape;
    TRegraTransporte transporte;
};

TRegraTransporte RegraBelmira(int linhaContinuacao, std::vector<TMarcaTransporte> marcas) {
    TRegraTransporte r;
    r.porPagina = kLinhasBelmira + 1;  // the first form: one more row before the amount brought
    // A further form gives one of the fourteen rows to the amount brought, which leaves 13 for
    // items.
    r.paginasPor = kLinhasBelmira;
    r.aTransportar = {28, "A TRANSPORTAR....    ", "##,###,##0.00"};
    r.deTransporte = {10, "DE TRANSPORTE .....  ", "###,##0.00"};
    // The carry-over restarts the row counter from here after a break; PaginaBelmira sets it for
    // the first form alone.
    r.linhaContinuacao = linhaContinuacao;
    r.marcas = std::move(marcas);
    return r;
}

// No weights, neither by item nor in the closing, but both IPI columns, and an ICMS rate without
// decimals. The counter at 19 puts the first item on row 20, so fourteen rows end on 33, above the
// authorisation on 37.
const TFormaBelmira kTessaro{
    .nome = "ImprimeNotaDevolucaoBelmiraTessaro",
    .cabecalho = CabecalhoBelmira({4, 108}, 5, 50, 5, 105, 5, 90, 96),
    .fechamento = FechamentoBelmira(4, 100, 104, 84, 122, 21, 52, 0, 0, {62, 142}),
    .codigo = 6, .descricao = 22, .peso = 0, .situacao = 67, .unidade = 75, .quantidade = 82, .unitario = 97,
    .total = 112, .aliquota = 135, .aliquotaIpi = 142, .valorIpi = 150, .mascaraAliquota = "#0",
    .autorizacao = 37, .primeiraLinha = 19, .linhaContinuacao = 19, .folha = {56, 3}, .numeroRodape = {62, 142},
    .transporte = RegraBelmira(19, MarcasBelmira({{44, 4, std::string(16, '*')}, {44, 100, "**"},
                                                      {44, 104, "********"}, {44, 128, "********"},
                                                      {46, 4, std::string(16, '*')}, {46, 84, std::string(16, '*')},
                                                      {46, 122, "***"}, {46, 128, "*********"}, {48, 12, "***"},
                                                      {48, 22, "*****"}, {48, 118, "*******"}, {48, 144, "*******"}})),
};

// Item weight at column 55, the weights of the whole return at 96 and 118, and no IPI columns. A
// further form counts from 20, one row below the first form's 19. That value is written twice, as
// a field and as RegraBelmira's argument, and both have to match.
const TFormaBelmira kBelmira{
    .nome = "ImprimeNotaDevolucaoBelmira",
    .cabecalho = CabecalhoBelmira({4, 123}, 2, 49, 2, 104, 4, 90, 95),
    .fechamento = FechamentoBelmira(2, 98, 102, 82, 120, 20, 50, 96, 118, {62, 144}),
    .codigo = 2, .descricao = 12, .peso = 55, .situacao = 75, .unidade = 81, .quantidade = 87, .unitario = 100,
    .total = 120, .aliquota = 136, .aliquotaIpi = 0, .valorIpi = 0, .mascaraAliquota = "#0.0",
    .autorizacao = 36, .primeiraLinha = 19, .linhaContinuacao = 20, .folha = {56, 2}, .numeroRodape = {62, 144},
    .transporte = RegraBelmira(20, MarcasBelmira({{44, 2, std::string(16, '*')}, {44, 98, "**"},
                                                      {44, 102, "********"}, {44, 128, "********"},
                                                      {46, 2, std::string(16, '*')}, {46, 82, std::string(16, '*')},
                                                      {46, 120, "***"}, {46, 128, "*********"}, {48, 12, "***"},
                                                      {48, 20, "*****"}, {48, 116, "*******"}, {48, 142, "*******"}})),
};


// Belmirast's wide form: belmira's lines three rows lower (the header five).
const TFormaBelmira kBelmirast{
    .nome = "ImprimeNotaDevolucaoBelmirast",
    .cabecalho = CabecalhoBelmira({8, 102}, 2, 49, 2, 104, 4, 79, 95, 5),
    .fechamento = FechamentoBelmira(2, 98, 102, 82, 120, 20, 50, 0, 0, {63, 144}, 3),
    .codigo = 2, .descricao = 12, .peso = 72, .situacao = 88, .unidade = 94, .quantidade = 99, .unitario = 119,
    .total = 145, .aliquota = 156, .aliquotaIpi = 0, .valorIpi = 0, .mascaraAliquota = "#0.0",
    .autorizacao = 39, .primeiraLinha = 24, .linhaContinuacao = 21, .folha = {52, 2}, .numeroRodape = {63, 144},
    .transporte = RegraBelmira(21, MarcasBelmira({{47, 2, std::string(16, '*')}, {47, 98, "**"},
                                                      {47, 102, "********"}, {47, 128, "********"},
                                                      {49, 2, std::string(16, '*')}, {49, 82, std::string(16, '*')},
                                                      {49, 120, "***"}, {49, 128, "*********"}, {51, 12, "***"},
                                                      {51, 20, "*****"}, {51, 116, "*******"}, {51, 142, "*******"}},
                                                 3)),
};

const TGeometria kGeometriaBelmira{.linhas = 66,
                                   .colunas = 166,
                                   .lpp = print::TTamanhoQteLPP::Seis,
                                   .fonte = print::TFonteTamanhoPadrao::S20cpp,
                                   .gerenciador = true};

std::string PreencheEsquerdaBelmira(const std::string& texto, int n) { return EspacosEsquerdaKit(texto, n); }

void CabecalhoDaForma(TPaginaDevolucao& p, const TFormaBelmira& f) {
    const TLinha& d = p.devolucao;
    print::TRDprint& j = p.job;
    // True from the callback means the field is dealt with; false leaves it to the table's own
    // printing. For `tipoPessoa` it answers true with nothing printed, since the value has served
    // its purpose in the document's format and would otherwise land on top of it.
    ImprimeTabela(j, f.cabecalho, d, [&](const TCampo& c) {
        const std::string nome = c.nome;
        if (nome == "xx") j.Imp(c.linha, c.coluna, "XX");
        else if (nome == "numero") j.ImpF(c.linha, c.coluna, NumeroFormulario(p.numero), print::expandido);
        else if (nome == "natureza") j.ImpF(c.linha, c.coluna, Corta(d.Texto(c.dado), c.largura), print::comp17);
        else if (nome == "documento") j.Imp(c.linha, c.coluna, DocumentoDevolucao(d.Texto("TIPO_PESSOA"), d.Texto(c.dado)));
        else return nome == "tipoPessoa";
        return true;
    });
}

void ItemBelmira(print::TRDprint& j, int l, const TLinha& item, const TFormaBelmira& f) {
    // A row without a product code is a text line: the description at column 12 and, when above
    // zero, a discount at 120. Both columns are fixed for the three forms, and the return leaves
    // the item columns empty.
    if (item.Nulo("CODIGO_PRODUTO")) {
        j.Imp(l, 12, Corta(item.Texto("DESCRICAO_PRODUTO"), 40));
        if (item.Numero("VALOR_DESCONTO") > 0)
            j.Imp(l, 120, PreencheEsquerdaBelmira(Mascara("#,0.00;0", item.Numero("VALOR_DESCONTO")), 10));
        return;
    }
    j.Imp(l, f.codigo, PreencheEsquerdaBelmira(CodigoProduto("#######", item.Texto("CODIGO_PRODUTO")), 7));
    j.Imp(l, f.descricao, Corta(item.Texto("DESCRICAO_PRODUTO"), 40));
    // 0 marks a form without this column; it is not a position.
    if (f.peso) j.Imp(l, f.peso, PreencheEsquerdaBelmira(Mascara("#,###,###.000", item.Numero("PESO")), 12));
    j.Imp(l, f.situacao, item.Texto("CODIGO_SITUACAO_TRIBUTARIA"));
    j.Imp(l, f.unidade, Corta(item.Texto("CODIGO_UNIDADE_MEDIDA"), 3));
    j.Imp(l, f.quantidade, PreencheEsquerdaBelmira(Mascara("00#.###", item.Numero("QUANTIDADE")), 7));
    j.Imp(l, f.unitario, PreencheEsquerdaBelmira(Mascara(kMoedaBelmira, item.Numero("VALOR_UNITARIO")), 10));
    j.Imp(l, f.total, PreencheEsquerdaBelmira(Mascara(kMoedaBelmira, item.Numero("VALOR_TOTAL_PRODUTO")), 10));
    j.Imp(l, f.aliquota, Mascara(f.mascaraAliquota, item.Numero("ALIQUOTA_ICMS")));
    // The rate's column answers for both IPI fields, so a form sets `aliquotaIpi` and `valorIpi`
    // together or leaves both at 0.
    if (!f.aliquotaIpi) return;
    j.Imp(l, f.aliquotaIpi, Mascara("#0", item.Numero("ALIQUOTA_IPI")));
    j.Imp(l, f.valorIpi, Mascara(kMoedaBelmira, item.Numero("VALOR_IPI")));
}

void PaginaBelmira(TPaginaDevolucao& p, const TFormaBelmira& f) {
    print::TRDprint& j = p.job;
    const TLinha& d = p.devolucao;
    const std::int64_t chave = d.Chave("ID_DEVOLUCAO_CLIENTE");
    const std::string numero = NumeroFormulario(p.numero);
    CabecalhoDaForma(p, f);
    const std::vector<TLinha> itens = Itens(chave);
    // Counts rows of the return, whatever their kind. It is given to the transporter and also
    // decides below whether a full form goes on.
    const int n = static_cast<int>(itens.size());
    TTransportador transporte(f.transporte, n, &j);
    // Set before the first AbreLinha, which moves on to the first item's row. On further forms the
    // transporter restarts the counter from its rule, so the break below does not set it.
    p.linha = f.primeiraLinha;
    for (const TLinha& item : itens) {
        // Open, count, print, close. The amount is counted before the form can close, so the sum
        // carried includes the last row printed on it; with 20 rows, the first form closes after
        // the fourteenth and carries the sum of those fourteen.
        transporte.AbreLinha(p.linha);
        transporte.Conta(1, item.Numero("VALOR_TOTAL_PRODUTO"));
        // Three kinds of row: a product code gives an item line, no code and no observation gives
        // ItemBelmira's text line with its discount, and no code with an observation prints that
        // text from column 2.
        if (!item.Nulo("CODIGO_PRODUTO") || item.Nulo("OBSERVACAO")) ItemBelmira(j, p.linha, item, f);
        else ImprimeLinhasKit(j, item.Texto("OBSERVACAO"), p.linha, 2);
        // The test on `n` keeps thirteen rows or fewer on one form. The callback completes the
        // form being closed, so authorisation, sheet and number come before Novapagina and the new
        // header after it. On belmirast's first form the counter starts at 24, fourteen rows end
        // on 38 and the carry line falls on 39, its authorisation row, so the authorisation goes
        // to 40.
        transporte.FechaSeCheia(p.linha, n > kLinhasBelmira, [&](int pagina, int paginas) {
            // Where the carry line stands on the authorisation line's row (belmirast's first
            // form), the authorisation goes one row down rather than over the amount.
            j.Imp(p.linha == f.autorizacao ? f.autorizacao + 1 : f.autorizacao, 12, kAutorizacaoBelmira);
            j.Imp(f.folha.linha, f.folha.coluna, TextoFolha(pagina, paginas, true));
            j.ImpF(f.numeroRodape.linha, f.numeroRodape.coluna, numero, print::expandido);
            j.Novapagina();
            CabecalhoDaForma(p, f);
        });
    }
    // The order of the tests matters: `marca` and `numeroRodape` have no `dado` either, so they
    // are caught before the branch that fills such fields with 0,00. What is left goes back to the
    // table with false.
    ImprimeTabela(j, f.fechamento, d, [&](const TCampo& c) {
        const std::string nome = c.nome;
        if (nome == "placa") j.ImpF(c.linha, c.coluna, d.Texto(c.dado), print::comp12);
        else if (nome == "marca") j.Imp(c.linha, c.coluna, "BELMIRA");
        else if (nome == "numeroRodape") j.ImpF(c.linha, c.coluna, numero, print::expandido);
        else if (!c.dado) j.Imp(c.linha, c.coluna, "0,00");
        else return false;
        return true;
    });
    // A return on a single form gets no sheet line. By now the last form is current, so sheet and
    // count are the same number, and false marks it as one that does not go on.
    if (transporte.Paginas() > 1)
        j.Imp(f.folha.linha, f.folha.coluna, TextoFolha(transporte.Paginas(), transporte.Paginas(), false));
    const std::vector<TLinha> notas = Referencias(chave);
    // Without references the heading on row 53 is left out too.
    if (notas.empty()) return;
    int l = 53;
    j.Imp(l, 23, "ENTRADA DEVOLUCAO REFERENTE A:");
    for (const TLinha& nota : notas) {
        // The row is raised before the test, so rows 54 to 57 take four notes and a fifth ends the
        // loop.
        if (++l > 57) break;
        j.Imp(l, 23, "NOTA FISCAL Nro. " + nota.Texto("NOTA_SAIDA") + " EMITIDA EM: " + nota.Texto("DATA_EMISSAO"));
    }
}

// Recorded while its entry note is neither printed nor cancelled.
TDocumento DocumentoBelmira(const TLinha& d) {
    // This column is the entry note's state. The return's own is SITUACAO_DEVOLUCAO, which
    // DocumentoBelmirast reads, and the two are not interchangeable.
    const std::string nota = d.Texto("SITUACAO");
    // The false asks for no new number, so the return prints under NOTA_ENTRADA; the last flag
    // allows the recording.
    return TDocumento{d.Chave("CODIGO_EMPRESA"), d.Chave("NOTA_ENTRADA"), false, nota != "I" && nota != "C"};
}

// Belmirast with form control 0: a return not printed yet takes the company's next number,
// no lower than its series 6's next; recorded as belmira's.
TDocumento DocumentoBelmirast(const TLinha& d) {
    TDocumento doc = DocumentoBelmira(d);
    const Variant controla = LeConfiguracao("controla_formulario");
    // Changes the new-number flag alone, and recording still depends on the entry note. A null
    // setting is not zero, so the note's number is kept then, as it is for a return already in
    // state I.
    doc.novoNumero = !controla.IsNull() && controla.AsFloat() == 0 && d.Texto("SITUACAO_DEVOLUCAO") != "I";
    return doc;
}

}  // namespace

TLayoutDevolucao Layout(FormaBelmira forma) {
    // A value other than Belmira or Tessaro ends up as belmirast.
    const TFormaBelmira& f = forma == FormaBelmira::Belmira ? kBelmira : forma == FormaBelmira::Tessaro ? kTessaro : kBelmirast;
    TLayoutDevolucao l;
    l.nome = f.nome;
    // The list joins the header and closing tables. Item columns are not in it: ItemBelmira prints
    // them straight from the form's numbers.
    l.campos = f.cabecalho;
    l.campos.insert(l.campos.end(), f.fechamento.begin(), f.fechamento.end());
    l.geometria = kGeometriaBelmira;
    l.setup = false;
    l.confirma = true;
    l.documento = DocumentoBelmira;
    // The three settings belong together: the next number, its floor, and a document function that
    // can ask for one. With DocumentoBelmira left in place, `novoNumero` would stay false and the
    // entry note's number would be used.
    if (forma == FormaBelmira::Belmirast) {
        l.proximoNumero = true;
        l.pisoNumero = &ProximoSerieSeis;
        l.documento = DocumentoBelmirast;
    }
    // `f` can be captured by reference because it names a constant that lives as long as the
    // program, not a local of this function.
    l.imprime = [&f](TPaginaDevolucao& p) { PaginaBelmira(p, f); };
    return l;
}

void ImprimeRoteada(const TJanelaDevolucao& janela, const std::function<std::int64_t(std::int64_t)>& empresa) {
    // The company of the current return decides for the whole selection; the companies of the
    // other returns are not looked at.
    if (empresa(janela.devolucaoAtual) == 6) {
        // Tessaro's form prints the whole selection; belmira's run ends there.
        ImprimeDevolucoes(janela, Layout(FormaBelmira::Tessaro));
        // Has to end the run: control that came past this line would print the same selection
        // again on belmira's form.
        core::Abort();
    }
    ImprimeDevolucoes(janela, Layout(FormaBelmira::Belmira));
}

}  // namespace layouts::devolucao::belmira

// Prints on Tessaro's form whatever the company; the choice by company is made in
// ImprimeNotaDevolucaoBelmira alone.
void ImprimeNotaDevolucaoBelmiraTessaro(ui::Component* AOwner, print::TRDprint* RDprint) {
    using namespace layouts::devolucao;
    ImprimeDevolucoes(LeJanela(AOwner, RDprint), belmira::Layout(belmira::FormaBelmira::Tessaro));
}

// The choice by company does not lead to this form, so it is printed from this entry.
void ImprimeNotaDevolucaoBelmirast(ui::Component* AOwner, print::TRDprint* RDprint) {
    using namespace layouts::devolucao;
    ImprimeDevolucoes(LeJanela(AOwner, RDprint), belmira::Layout(belmira::FormaBelmira::Belmirast));
}

void ImprimeNotaDevolucaoBelmira(ui::Component* AOwner, print::TRDprint* RDprint) {
    using namespace layouts::devolucao;
    // EmpresaDaDevolucao is passed as a function and called once, for the current return, before
    // either form is chosen.
    belmira::ImprimeRoteada(LeJanela(AOwner, RDprint), &EmpresaDaDevolucao);
}
