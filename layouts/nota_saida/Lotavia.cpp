// Lotavia's outgoing invoice on the firm's pre-printed form (68 lines at 8 lpi, 17 cpi):
// all selected notes in one job, a long item list carried over to further forms with its
// running total, the closing block on the note's last form. The newer member differs in
// the product line's tax columns (and the IPI it adds) and in using the print manager.
#include "layouts/nota_saida/Lotavia.h"

#include <algorithm>

#include "invoicing/invoiced_notes/U_Nota_Faturada.h"
#include "layouts/kit/Blocos.h"
#include "layouts/kit/Campos.h"
#include "layouts/kit/Transporte.h"
#include "layouts/nota_saida/Comum.h"
#include "layouts/nota_saida/Lotavia.sql.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/db/Database.h"
#include "shell/GlobalSessao.h"
#include "shell/GlobalTexto.h"

namespace layouts::lotavia {
namespace {

// Counts units and not rows. ImprimeNota() charges one for a product and two for a discount or a
// remark, so 18 products and one discount fill a form.
const int kUnidadesPaginaLotavia = 20;
// The rightmost fields need all of them: the older member's ICMS rate (133, five wide) and the
// newer one's IPI value (129, nine wide) both end at column 137.
const int kColunas = 137;

// Prints on the current row and does not move the cursor; the caller moves it on.
void ImprimeObservacaoLotavia(TPagina& p, const std::string& texto) { p.job.Imp(p.linha, 24, JuntaLinhas(texto)); }
void ImprimeTextoCorpoLotavia(TPagina& p, const std::string& texto) { ImprimeObservacaoLotavia(p, texto); }

// Pads on the left to `n` characters, so amounts of different length end in the same column.
std::string DinheiroLotavia(double v, int n) { return PreencheEsquerdaKit(Mascara(kMoeda, v), n); }

// The number as printed: its last six digits, so a number past 999999 never shows "000000"
// (the numbering skips those).
std::string NumeroImpressoLotavia(std::int64_t numero) {
    // 1234567 prints as 234567. A shorter number is printed as it is, without leading zeros.
    std::string t = std::to_string(numero);
    return t.size() > 6 ? t.substr(t.size() - 6) : t;
}

// The body's columns on each member: a product row, a discount row (its name and amount).
struct TMapaProduto {
    // RegraLotavia() repeats this row as the one where a further form resumes. Change both
    // together.
    int primeiraLinha = 18;  // the row above the first body row
    // These columns are the same on both members and have defaults; the ones without a default are
    // set by each member's own map.
    int grupo = 20, codigo = 24, nome = 33, quantidade = 60, pecas = 65;
    int situacao, unidade, peso, unitario, total, icms, larguraIcms;
    int ipi, valorIpi;  // 0: the member has no IPI
    // A discount's amount has its own column, the same on both members, and does not follow
    // `total`.
    int totalDesconto = 101;
};
// The ICMS rate is the last column on this member, so the zero IPI columns make ProdutoLotavia()
// stop after it.
const TMapaProduto kAntigo{.situacao = 89,
                           .unidade = 93,
                           .peso = 95,
                           .unitario = 107,
                           .total = 122,
                           .icms = 133,
                           .larguraIcms = 5,
                           .ipi = 0,
                           .valorIpi = 0};
// The columns from the tax situation onwards move left to make room for the IPI rate and value at
// the right edge.
const TMapaProduto kNovo{.situacao = 80,
                         .unidade = 88,
                         .peso = 89,
                         .unitario = 96,
                         .total = 111,
                         .icms = 123,
                         .larguraIcms = 3,
                         .ipi = 127,
                         .valorIpi = 129};

// The body's fields on its first row, checked against its item query when it loads.
std::vector<TCampo> CamposCorpoLotavia(const TMapaProduto& m) {
    const int l = m.primeiraLinha + 1;
    std::vector<TCampo> c{
        {.nome = "grupo", .dado = "CODIGO_GRUPO", .linha = l, .coluna = m.grupo, .largura = 3},
        {.nome = "codigo", .dado = "CODIGO_PRODUTO", .linha = l, .coluna = m.codigo, .largura = 7},
        {.nome = "nome", .dado = "NOME_PRODUTO", .linha = l, .coluna = m.nome, .largura = 35},
        {.nome = "quantidade", .dado = "QUANTIDADE", .linha = l, .coluna = m.quantidade, .largura = 3},
        {.nome = "pecas", .linha = l, .coluna = m.pecas, .largura = 2},
        {.nome = "situacao", .dado = "CODIGO_SITUACAO_TRIBUTARIA", .linha = l, .coluna = m.situacao, .largura = 3},
        {.nome = "unidade", .dado = "CODIGO_UNIDADE_MEDIDA", .linha = l, .coluna = m.unidade},
        {.nome = "peso", .dado = "PESO_LIQUIDO", .linha = l, .coluna = m.peso, .largura = 10},
        {.nome = "unitario", .dado = "VALOR_UNITARIO", .linha = l, .coluna = m.unitario, .largura = 10},
        {.nome = "total", .dado = "VALOR_TOTAL_PRODUTO", .linha = l, .coluna = m.total, .largura = 11},
        {.nome = "icms", .dado = "ALIQUOTA_ICMS", .linha = l, .coluna = m.icms, .largura = m.larguraIcms},
        {.nome = "totalDesconto", .dado = "VALOR_TOTAL_PRODUTO", .linha = l, .coluna = m.totalDesconto, .largura = 11},
        {.nome = "observacao", .dado = "OBSERVACAO", .linha = l, .coluna = 24}};
    // Without this test the older member would offer fields at column 0.
    if (m.ipi) {
        c.push_back({.nome = "ipi", .dado = "ALIQUOTA_IPI", .linha = l, .coluna = m.ipi, .largura = 3});
        c.push_back({.nome = "valorIpi", .dado = "VALOR_IPI", .linha = l, .coluna = m.valorIpi, .largura = 9});
    }
    return c;
}

// Holds the note by reference, so the list it comes from must not grow or be sorted while one of
// these exists. Imprime() builds it after both are done.
struct TNotaLotavia {
    const TLinha& nota;
    std::string numero;     // as printed
    std::string documento;  // the customer's tax number in its mask
};

// The form's field table; the fields without a column are the routines' below.
const std::vector<TCampo> kCabecalhoLotavia{
    {.nome = "xx", .linha = 3, .coluna = 104},
    {.nome = "numero", .linha = 3, .coluna = 130, .largura = 6},
    {.nome = "natureza", .dado = "DESCRICAO_NATUREZA_OPERACAO", .linha = 8, .coluna = 24, .largura = 25, .corta = true},
    {.nome = "codigoNatureza", .dado = "CODIGO_NATUREZA_OPERACAO", .linha = 8, .coluna = 50},
    {.nome = "cliente", .linha = 11, .coluna = 24},
    {.nome = "documento", .linha = 11, .coluna = 101, .largura = 18},
    {.nome = "emissao", .dado = "DATA_EMISSAO", .linha = 11, .coluna = 126, .largura = 10},
    {.nome = "endereco", .dado = "ENDERECO_CLIENTE", .linha = 13, .coluna = 24},
    {.nome = "bairro", .dado = "BAIRRO_CLIENTE", .linha = 13, .coluna = 81},
    {.nome = "cep", .dado = "CEP_CLIENTE", .linha = 13, .coluna = 109},
    {.nome = "saida", .dado = "DATA_SAIDA", .linha = 13, .coluna = 126, .largura = 10, .corta = true},
    {.nome = "cidade", .dado = "CIDADE_CLIENTE", .linha = 15, .coluna = 24},
    {.nome = "fone", .dado = "FONE_CLIENTE", .linha = 15, .coluna = 75},
    {.nome = "uf", .dado = "UF_CLIENTE", .linha = 15, .coluna = 92},
    {.nome = "inscricao", .dado = "INSCRICAO_ESTADUAL_CLIENTE", .linha = 15, .coluna = 102},
    {.nome = "horaSaida", .linha = 15, .coluna = 126, .largura = 10},
    {.nome = "titulo", .linha = 16, .coluna = 45},
};
// The insurance and IPI boxes have no column, so their text comes from the hook in
// FechamentoLotavia(). That hook gives the same zero whatever the name, so another field added
// here without a column would print zero as well.
const std::vector<TCampo> kTotaisLotavia{
    {.nome = "baseIcms", .dado = "BASE_ICMS", .linha = 41, .coluna = 24, .largura = 15, .formato = kMoeda, .direita = true},
    {.nome = "icms", .dado = "IMPOSTO_ICMS", .linha = 41, .coluna = 41, .largura = 15, .formato = kMoeda, .direita = true},
    {.nome = "baseSubstituicao", .dado = "BASE_ICMS_SUBSTITUICAO", .linha = 41, .coluna = 72, .largura = 15,
     .formato = kMoeda, .direita = true},
    {.nome = "icmsSubstituicao", .dado = "IMPOSTO_ICMS_SUBSTITUICAO", .linha = 41, .coluna = 94, .largura = 15,
     .formato = kMoeda, .direita = true},
    {.nome = "produtos", .dado = "TOTAL_PRODUTOS", .linha = 41, .coluna = 105, .largura = 21, .formato = kMoeda,
     .direita = true},
    {.nome = "frete", .dado = "FRETE", .linha = 43, .coluna = 24, .largura = 15, .formato = kMoeda, .direita = true},
    {.nome = "seguro", .linha = 43, .coluna = 52, .largura = 4},
    {.nome = "ipi", .linha = 43, .coluna = 94, .largura = 4},
    {.nome = "total", .dado = "VALOR_TOTAL", .linha = 43, .coluna = 105, .largura = 21, .formato = kMoeda,
     .direita = true},
};
// Two fields have no column: the own-cargo mark and the freight type. The hook in
// FechamentoLotavia() fills one or the other, never both.
const std::vector<TCampo> kTransporteLotaviaCampos{
    {.nome = "cargaPropria", .linha = 44, .coluna = 65, .largura = 13},
    {.nome = "razaoTransportadora", .dado = "RAZAO_SOCIAL_TRANSPORTADORA", .linha = 46, .coluna = 24},
    {.nome = "tipoFrete", .linha = 46, .coluna = 91},
    {.nome = "placa", .dado = "PLACA_VEICULO", .linha = 46, .coluna = 95},
    {.nome = "ufTransportadora", .dado = "UF_TRANSPORTADORA", .linha = 46, .coluna = 109},
    {.nome = "cgcTransportadora", .dado = "CGC_TRANSPORTADORA", .linha = 46, .coluna = 114},
    {.nome = "enderecoTransportadora", .dado = "ENDERECO_TRANSPORTADORA", .linha = 48, .coluna = 24},
    {.nome = "cidadeTransportadora", .dado = "CIDADE_TRANSPORTADORA", .linha = 48, .coluna = 81},
    {.nome = "inscricaoTransportadora", .dado = "INSCRICAO_ESTADUAL_TRANSP", .linha = 48, .coluna = 114},
    {.nome = "volumes", .dado = "QUANTIDADE_VOLUMES", .linha = 50, .coluna = 30},
    {.nome = "especie", .dado = "ESPECIE_VOLUMES", .linha = 50, .coluna = 46},
    {.nome = "pesoBruto", .dado = "PESO_BRUTO", .linha = 50, .coluna = 102, .largura = 9, .formato = "#,##0.000",
     .direita = true},
    {.nome = "pesoLiquido", .dado = "PESO_LIQUIDO", .linha = 50, .coluna = 119, .largura = 9, .formato = "#,##0.000",
     .direita = true},
};

// Called with the first instalment's title on the first form and with an empty one on the further
// forms, which leaves the title's row blank there.
void CabecalhoLotavia(print::TRDprint& j, const TNotaLotavia& n, const std::string& titulo) {
    const TLinha& l = n.nota;
    ImprimeCampos(j, kCabecalhoLotavia, l, [&](const TCampo& c) -> std::optional<std::string> {
        const std::string nome = c.nome;
        if (nome == "xx") return "X";
        if (nome == "numero") return n.numero;
        if (nome == "cliente") return l.Texto("CODIGO_CLIENTE") + "- " + l.Texto("RAZAO_SOCIAL_CLIENTE");
        if (nome == "documento") return n.documento;
        // The departure column holds date and time in one text. The `saida` field is cut to its
        // first ten characters, and this takes the rest from the eleventh on.
        if (nome == "horaSaida") return core::Copy(l.Texto("DATA_SAIDA"), 11, 20);
        if (nome == "titulo" && !titulo.empty()) return titulo;
        return std::nullopt;
    });
}

// What the carry-over footer and the closing block both print.
void RodapeLotavia(print::TRDprint& j, const TNotaLotavia& n, const TAjustes& a) {
    const TLinha& l = n.nota;
    j.Imp(50, 64, "DIVERSAS");
    j.Imp(50, 83, l.Texto("NUMERO_PEDIDO"));
    const std::string pedido = l.Texto("PEDIDO_CLIENTE");
    // "S/N" and "-" are entries that name no order, so the reference is left out for them.
    if (pedido != "S/N" && pedido != "-") j.Imp(51, 55, "Ref. Pedido Nº " + pedido);
    j.Imp(53, 78, "CODIGO DO POSTO FISCAL: " + a.postoFiscal);
    j.Imp(59, 78, l.Texto("REPRESENTANTE_FANTASIA"));
    j.Imp(64, 124, n.numero);
}

// The carry-over: 20 units a form, the amount brought also below zero; a form that goes on
// stars its totals and carrier boxes.
TRegraTransporte RegraLotavia() {
    TRegraTransporte r;
    r.porPagina = kUnidadesPaginaLotavia;
    r.aTransportar = {32, "A TRANSPORTAR....    ", "##,###,##0.00"};
    r.deTransporte = {32, "DE TRANSPORTE .....  ", kMoeda};
    r.trazNegativo = true;
    // Must equal TMapaProduto::primeiraLinha, or the body of a further form would start at another
    // height than on the first.
    r.linhaContinuacao = 18;
    const std::string seis = "******";
    // These marks travel inside the rule, so the callback in ImprimeNota() does not print them.
    // They have to follow the boxes of kTotaisLotavia and kTransporteLotaviaCampos if those move.
    for (int c : {24, 52, 72, 94, 115}) r.marcas.push_back({41, c, seis});
    for (int c : {24, 52, 94, 115}) r.marcas.push_back({43, c, seis});
    r.marcas.insert(r.marcas.end(), {{46, 24, std::string(16, '*')}, {46, 95, std::string(7, '*')},
                                     {46, 114, std::string(8, '*')}, {48, 24, std::string(16, '*')},
                                     {48, 81, std::string(7, '*')}, {48, 114, std::string(9, '*')},
                                     {50, 30, "***"}, {50, 46, "*****"}, {50, 102, std::string(7, '*')},
                                     {50, 119, std::string(7, '*')}});
    return r;
}
const TRegraTransporte kTransporteLotavia = RegraLotavia();

// Runs once for each note, after the last body row, so its totals land on the last form.
void FechamentoLotavia(print::TRDprint& j, const TNotaLotavia& n, const TAjustes& a) {
    const TLinha& l = n.nota;
    if (!l.Nulo("OBSERVACOES")) j.Imp(39, 45, l.Texto("OBSERVACOES"));
    // The insurance and IPI boxes print zero.
    ImprimeCampos(j, kTotaisLotavia, l, [](const TCampo&) -> std::optional<std::string> { return "0,00"; });
    const bool propria = l.Texto("TIPO_TRANSPORTE") == "PR";
    ImprimeCampos(j, kTransporteLotaviaCampos, l, [&](const TCampo& c) -> std::optional<std::string> {
        if (std::string(c.nome) == "cargaPropria") return propria ? std::optional<std::string>("CARGA PROPRIA") : std::nullopt;
        // Reached by the freight type, the other field without a column. It stays blank when the
        // firm carries the goods itself, as the own-cargo mark is printed instead.
        return propria ? std::nullopt : std::optional<std::string>(l.Texto("TIPO_FRETE"));
    });
    // The sentence takes two rows, 58 and 59, and is left out altogether when the freight has no
    // ICMS.
    if (l.Numero("VALOR_ICMS_FRETE") != 0) {
        j.Imp(58, 24,
              "ICMS do Frete R$ " + Mascara(kMoeda, l.Numero("VALOR_ICMS_FRETE")) + " , a ser recolhido em conta");
        j.Imp(59, 24, " grafica.");
    }
    RodapeLotavia(j, n, a);
}

void ProdutoLotavia(print::TRDprint& j, int linha, const TLinha& i, const TMapaProduto& m) {
    const std::string c = i.Texto("CODIGO_PRODUTO");
    j.Imp(linha, m.grupo, i.Texto("CODIGO_GRUPO"));
    j.Imp(linha, m.codigo, PreencheEsquerdaKit(CodigoProduto("######", c), 7));
    // Cut to 25 characters, the name ends at column 57 and leaves the quantity at column 60 free.
    j.Imp(linha, m.nome, Corta(i.Texto("NOME_PRODUTO"), 25));
    j.Imp(linha, m.quantidade, PreencheEsquerdaKit(Mascara("###", i.Numero("QUANTIDADE")), 3));
    j.Imp(linha, m.pecas, "PC");
    j.Imp(linha, m.situacao, i.Texto("CODIGO_SITUACAO_TRIBUTARIA"));
    j.Imp(linha, m.unidade, i.Texto("CODIGO_UNIDADE_MEDIDA"));
    j.Imp(linha, m.peso, PreencheEsquerdaKit(Mascara("##0.000#", i.Numero("PESO_LIQUIDO")), 10));
    j.Imp(linha, m.unitario, DinheiroLotavia(i.Numero("VALOR_UNITARIO"), 10));
    j.Imp(linha, m.total, DinheiroLotavia(i.Numero("VALOR_TOTAL_PRODUTO"), 11));
    j.Imp(linha, m.icms, PreencheEsquerdaKit(Mascara("0", i.Numero("ALIQUOTA_ICMS")) + "%", m.larguraIcms));
    // The older member has no IPI columns, so its row ends here.
    if (!m.ipi) return;
    j.Imp(linha, m.ipi, PreencheEsquerdaKit(Mascara("0", i.Numero("ALIQUOTA_IPI")) + "%", 3));
    j.Imp(linha, m.valorIpi, PreencheEsquerdaKit(Mascara("###,##0.00", i.Numero("VALOR_IPI")), 9));
}

// One note from its first form to its closing block.
void ImprimeNota(print::TRDprint& j, const TNotaLotavia& n, std::int64_t numero, const TRodada& rodada, bool novo) {
    const TLinha& nota = n.nota;
    const std::int64_t chave = nota.Chave("SEQUENCIAL_NOTA_SAIDA");
    std::string titulo;
    const std::vector<TLinha> titulos = Parcelas(chave, numero);
    // Just the first instalment is named on the form. A note without any keeps the title empty,
    // and the header then prints none.
    if (!titulos.empty()) {
        const TLinha& t = titulos.front();
        titulo = "Titulo : " + t.Texto("NUMERO_TITULO") + "  VENC : " + t.Texto("DATA_VENCIMENTO") +
                 " Valor : " + t.Texto("VALOR");
    }
    CabecalhoLotavia(j, n, titulo);
    const std::vector<TLinha> itens = Consulta(Lotavia_sql::Q_Item_Nota_Lotavia, {{"seq_nota", db::Value(chave)}});
    // The job is handed over here, so the carry-over prints its own lines, and this loop has no
    // steps to print as Halvero's does.
    TTransportador transporte(kTransporteLotavia, static_cast<int>(itens.size()), &j);
    const TMapaProduto& m = novo ? kNovo : kAntigo;
    TPagina p{j, m.primeiraLinha};
    for (const TLinha& item : itens) {
        transporte.AbreLinha(p.linha);
        // Each row is charged one unit here. The branches below add what its kind needs on top:
        // nothing for a product, one more for a discount or a remark.
        transporte.Conta(1, 0);
        if (item.Chave("ID_ITEM_SAIDA_PRODUTO") != 0) {
            ProdutoLotavia(j, p.linha, item, m);
            // Zero units, because the row is already charged; this call adds the value to the
            // running total. Only products do so.
            transporte.Conta(0, item.Numero("VALOR_TOTAL_PRODUTO"));
        } else if (item.Nulo("OBSERVACAO")) {
            // A discount row leaves the quantity's columns unused, so its name may be 35
            // characters long and run to column 67.
            j.Imp(p.linha, m.nome, Corta(item.Texto("NOME_PRODUTO"), 35));
            j.Imp(p.linha, m.totalDesconto, DinheiroLotavia(item.Numero("VALOR_TOTAL_PRODUTO"), 11));
            transporte.Conta(1, 0);
        } else {
            ImprimeTextoCorpoLotavia(p, item.Texto("OBSERVACAO"));
            transporte.Conta(1, 0);
            // Leaves a blank row after the remark, which matches the second unit charged for it.
            p.linha++;
        }
        // A note that fits one form is never closed here. On a longer one the callback must finish
        // the old form with its footer before the feed and then give the new form its header.
        transporte.FechaSeCheia(p.linha, transporte.Paginas() > 1, [&](int, int) {
            RodapeLotavia(j, n, rodada.ajustes);
            j.Novapagina();
            CabecalhoLotavia(j, n, "");
        });
    }
    // The note's own remark follows the last body row on the last form, one row further down. It
    // is not charged to the carry-over.
    if (!nota.Nulo("OBSERVACAO_NOTA")) {
        p.linha++;
        ImprimeObservacaoLotavia(p, nota.Texto("OBSERVACAO_NOTA"));
        p.linha++;
    }
    FechamentoLotavia(j, n, rodada.ajustes);
}

}  // namespace

// Turns "12, 15" into 12 and 15, in the order given and with repeats kept. A blank selection gives
// an empty list, which Imprime() takes as nothing to do.
std::vector<std::int64_t> Chaves(const std::string& clausulaIn) {
    std::vector<std::int64_t> chaves;
    if (core::Trim(clausulaIn).empty()) return chaves;
    std::size_t de = 0;
    while (true) {
        const std::size_t ate = clausulaIn.find(',', de);
        const std::string item = core::Trim(clausulaIn.substr(de, ate == std::string::npos ? std::string::npos : ate - de));
        // Digits only, so a sign, a letter or an empty item is refused. Eighteen digits at most
        // always fit a 64-bit integer, so the stoll below cannot overflow.
        const bool inteiro = !item.empty() && item.size() <= 18 &&
                             std::all_of(item.begin(), item.end(), [](unsigned char c) { return c >= '0' && c <= '9'; });
        if (!inteiro) core::ShowAndAbort("A seleção de notas não é uma lista de números: " + clausulaIn, core::MsgKind::Warning);
        chaves.push_back(std::stoll(item));
        if (ate == std::string::npos) break;
        // After a trailing comma this equals the text's length. The next substr is still valid and
        // gives an empty item, so "12," is refused.
        de = ate + 1;
    }
    return chaves;
}

// Note fields are checked against the columns passed in, body fields against the item query, which
// is run with key 0 for its column names.
void Carrega(const std::vector<std::string>& colunas, bool novo) {
    std::vector<TCampo> campos = kCabecalhoLotavia;
    for (const std::vector<TCampo>* t : {&kTotaisLotavia, &kTransporteLotaviaCampos})
        campos.insert(campos.end(), t->begin(), t->end());
    const std::string nome = novo ? "ImprimeNotaSaidaLotaviaNovo" : "ImprimeNotaSaidaLotavia";
    // Repeats what the geometry callback in Imprime() sets on the job. If the two differ, fields
    // are checked against another form than the one printed.
    const TGeometria forma{.linhas = 68,
                           .colunas = kColunas,
                           .lpp = print::TTamanhoQteLPP::Oito,
                           .fonte = print::TFonteTamanhoPadrao::S17cpp,
                           .gerenciador = novo};
    VerificaCampos(nome, forma, campos, colunas);
    VerificaCampos(nome, forma, CamposCorpoLotavia(novo ? kNovo : kAntigo),
                   ColunasDe(Lotavia_sql::Q_Item_Nota_Lotavia, {{"seq_nota", db::Value(std::int64_t{0})}}));
}

std::int64_t Imprime(const TRodada& rodada, bool novo) {
    const std::vector<std::int64_t> chaves = Chaves(rodada.clausulaIn);
    // Returns before the job is touched and gives the window its number back unchanged.
    if (chaves.empty()) return rodada.numeroInicial;  // nothing selected on these forms
    std::vector<TLinha> notas;
    // One query runs for each key, and a key that finds no row adds nothing.
    for (std::int64_t c : chaves)
        for (TLinha& l : Consulta(Lotavia_sql::Q_Imprime_Nota_Lotavia, {{"sequencial_nota_saida", db::Value(c)}}))
            notas.push_back(std::move(l));
    // The notes print in the order of their numbers, not of the selection. The sort is stable, so
    // notes with equal numbers keep the selection's order.
    std::stable_sort(notas.begin(), notas.end(),
                     [](const TLinha& a, const TLinha& b) { return a.Chave("NOTA_SAIDA") < b.Chave("NOTA_SAIDA"); });
    // The first note's columns stand for the whole list, since all come from the same query. The
    // check runs here, before the job opens.
    if (!notas.empty()) Carrega(notas.front().Colunas(), novo);

    print::TRDprint& j = *rodada.job;
    TRodadaImpressao r;
    r.jobs = TJobs::Unico;
    r.setup = TSetup::Nenhum;
    r.geometria = [novo](print::TRDprint& job) {
        job.SetFonteTamanhoPadrao(print::TFonteTamanhoPadrao::S17cpp);
        // The form's fields reach column 137 at 17 cpi: the job is as wide, or the component
        // refuses every field past its column count.
        job.SetTamanhoQteColunas(kColunas);
        job.SetTamanhoQteLinhas(68);
        job.SetTamanhoQteLPP(print::TTamanhoQteLPP::Oito);
        if (novo) job.SetUsaGerenciadorImpr(true);
    };
    // The sequence for a note not printed before (a shown note reads it as it stands), or
    // the typed number moved on by each note to record.
    r.numeracao.origem = rodada.controlaFormulario == 0 ? TNumeracao::Origem::Sequencia : TNumeracao::Origem::Digitado;
    r.numeracao.inicial = rodada.numeroInicial;
    // A number such as 1000000 would print as 000000, because the form shows just its last six
    // digits.
    r.numeracao.pulaZeros = true;
    r.numeracao.adiantaMostrados = false;
    r.documentos = [&] { return static_cast<int>(notas.size()); };
    r.documento = [&](int i, bool mostrado) {
        const TLinha& nota = notas[static_cast<std::size_t>(i)];
        const bool impressa = nota.Texto("SITUACAO") == "I";
        // A note already printed gets false in both flags. One that is only shown keeps the third
        // flag but not the last, so showing it does not record it.
        return TDocumento{nota.Chave("CODIGO_EMPRESA"), nota.Chave("NOTA_SAIDA"), !impressa, !mostrado && !impressa};
    };
    r.imprime = [&](int i, std::int64_t numero) {
        const TLinha& nota = notas[static_cast<std::size_t>(i)];
        // The newer member masks a rural property's CNPJ as a company's whoever the customer.
        const bool cnpj = nota.Texto("TIPO_PESSOA") == "J" || (novo && !nota.Texto("CNPJ_PR").empty());
        // Whatever is not taken for a company gets the personal mask, whatever the stored type
        // says.
        const std::string tipo = cnpj ? "J" : "F";
        // The text is made from the number the run gives for this note, so the number printed is
        // the one handed to `grava` below.
        const TNotaLotavia n{nota, NumeroImpressoLotavia(numero), DocumentoCliente(tipo, nota.Texto("CGC_CLIENTE"))};
        ImprimeNota(j, n, numero, rodada, novo);
    };
    r.grava = [&](db::Database& banco, int i, std::int64_t numero) {
        GravaNota(banco, GravacaoDaNota(notas[static_cast<std::size_t>(i)], numero, "1"));
    };
    TFimRodada fim;
    ExecutaRodada(j, r, fim);
    // Shown, not printed: the window keeps the number shown, a typed one does not move.
    return fim.numeroJanela;
}

}  // namespace layouts::lotavia

namespace {

// The run works on the window's own print component through a pointer, so the window has to stay
// open until Imprime() returns. Its number is then replaced by the one the run ended with.
void ImprimeJanelaLotavia(TF_Nota_Faturada*& janela, bool novo) {
    layouts::lotavia::TRodada r{janela->clausula_in, janela->controla_formulario, janela->numero_nota_inicial,
                                &janela->RDprint, {}};
    janela->numero_nota_inicial = layouts::lotavia::Imprime(r, novo);
}

}  // namespace

void ImprimeNotaSaidaLotavia(TF_Nota_Faturada*& F_Nota_Faturada) { ImprimeJanelaLotavia(F_Nota_Faturada, false); }

void ImprimeNotaSaidaLotaviaNovo(TF_Nota_Faturada*& F_Nota_Faturada) { ImprimeJanelaLotavia(F_Nota_Faturada, true); }
