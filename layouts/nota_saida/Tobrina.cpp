// Tobrina's outgoing invoice on the firm's continuous form (96 lines at 8 lpi, 175 columns
// at 20 cpi): each note of key 0 in its own job through the preview, under its stored number;
// its typed item list (products, discounts, seal, remarks, delivery place, SUFRAMA and tax
// texts) twenty rows a form, carried over with its running total and page line; the fiscal
// classifications at the foot; recorded once printed from the preview.
#include "layouts/nota_saida/Tobrina.h"

#include <algorithm>
#include <optional>

#include "invoicing/invoiced_notes/U_Nota_Faturada.h"
#include "layouts/kit/Blocos.h"
#include "layouts/kit/Campos.h"
#include "layouts/kit/Transporte.h"
#include "layouts/nota_saida/Comum.h"
#include "layouts/nota_saida/Halvero.sql.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "shell/GlobalSessao.h"
#include "shell/GlobalTexto.h"

namespace layouts::tobrina {
namespace {

namespace sql = Halvero_sql;

// Both the carry-over rule and the test in Corpo that decides whether a list breaks read this
// count, so the two cannot drift apart. The body rows start at 32, so twenty of them end at row
// 51, well above the totals on row 60.
const int kLinhasCorpo = 20;
// The same geometry sets up the job in Imprime and bounds the field check in Carrega, so a change
// of rows or columns here reaches both.
const TGeometria kForma{.linhas = 96,
                        .colunas = 175,
                        .lpp = print::TTamanhoQteLPP::Oito,
                        .fonte = print::TFonteTamanhoPadrao::S20cpp};
// Both carry-over labels have 13 characters, so with these 43 dots each becomes 56 long and the
// two dotted lines end alike.
const std::string kPontos(43, '.');

// A text right-justified in `n` columns (never cut).
std::string DireitaTobrina(const std::string& texto, int n) { return PreencheEsquerdaKit(texto, n); }
std::string DinheiroTobrina(double v, int n) { return DireitaTobrina(Mascara(kMoeda, v), n); }
// At least two digits with a leading zero: 3 gives "03", 12 gives "12".
std::string Dois(int n) { return core::FormatFloat("00", n); }

// Entries with a dado print that column of the note. The ones without it get their text from the
// callback in Cabecalho, whose last return serves "hora", so a new entry with no dado needs its
// own branch there or it would print the time.
const std::vector<TCampo> kCabecalhoTobrina{
    {.nome = "xx", .linha = 4, .coluna = 110, .largura = 2},
    {.nome = "numero", .linha = 4, .coluna = 155, .largura = 6},
    {.nome = "natureza", .dado = "DESCRICAO_NATUREZA_OPERACAO", .linha = 11, .coluna = 2, .largura = 40, .corta = true},
    {.nome = "codigoNatureza", .linha = 11, .coluna = 62},
    {.nome = "cliente", .dado = "NOME_CLIENTE", .linha = 15, .coluna = 2},
    {.nome = "documento", .linha = 15, .coluna = 110, .largura = 18},
    {.nome = "emissao", .dado = "DATA_EMISSAO", .linha = 15, .coluna = 151, .largura = 10},
    {.nome = "endereco", .dado = "ENDERECO_CLIENTE", .linha = 17, .coluna = 2},
    {.nome = "bairro", .dado = "BAIRRO_CLIENTE", .linha = 17, .coluna = 90},
    {.nome = "cep", .dado = "CEP_CLIENTE", .linha = 17, .coluna = 130},
    {.nome = "saida", .dado = "DATA_SAIDA", .linha = 17, .coluna = 151, .largura = 10},
    {.nome = "cidade", .dado = "CIDADE_CLIENTE", .linha = 20, .coluna = 2},
    {.nome = "fone", .dado = "FONE_CLIENTE", .linha = 20, .coluna = 75},
    {.nome = "uf", .dado = "UF_CLIENTE", .linha = 20, .coluna = 103},
    {.nome = "inscricao", .linha = 20, .coluna = 115},
    {.nome = "hora", .linha = 20, .coluna = 152, .largura = 8},
};

// The instalments two to a row from row 25: value and due date of each pair.
const int kLinhaParcelas = 25;
// Indexed by the instalment's position modulo 2: even positions take the left pair (value at 52,
// due date at 90), odd ones the right pair (120 and 149). Parcelas does not print the numero
// place.
const TMapaParcela kParcelasTobrina[2] = {{.numero = 0, .vencimento = 90, .valor = 52},
                                          {.numero = 0, .vencimento = 149, .valor = 120}};

// The single source of the body's columns: CamposCorpoTobrina checks them, Linha and Transporte
// print at them, and RegraTobrina hands some to the carry-over. Moving a column here moves it in
// all of those, while the widths are written separately in the check and in the printing.
struct TMapaCorpoTobrina {
    int primeiraLinha = 31;  // the row above the first body row
    // Some columns touch: a unit of 3 characters from 100 ends at 102 and the quantity starts at
    // 103, so a wider unit would run into it.
    int codigo = 1, descricao = 11, classificacao = 87, situacao = 93, unidade = 100, peso = 69, quantidade = 103,
        unitario = 122, total = 145, aliquota = 160;
    // These places serve the rows that are not products and the carry-over lines. The seal's text
    // starts at column 11, where a product's description does, and other texts at column 2.
    int texto = 2, valorTexto = 65, selo = 11, rotulo = 8, aTransportar = 66;
};
const TMapaCorpoTobrina kCorpoTobrina;

// This list is only for the check in Carrega; the rows themselves are printed by Linha, which
// reads the item's columns by name. A column newly read in Linha needs an entry here too, or its
// absence from the query would not be noticed before printing. The fields all sit on row 32, the
// first body row, as one row stands for the twenty.
std::vector<TCampo> CamposCorpoTobrina() {
    const TMapaCorpoTobrina& m = kCorpoTobrina;
    const int l = m.primeiraLinha + 1;
    return {{.nome = "codigo", .dado = "CODIGO_PRODUTO", .linha = l, .coluna = m.codigo, .largura = 5},
            {.nome = "descricao", .dado = "DESCRICAO", .linha = l, .coluna = m.descricao, .largura = 27},
            {.nome = "classificacao", .dado = "CODIGO_CLASSIFICACAO", .linha = l, .coluna = m.classificacao, .largura = 4},
            {.nome = "situacao", .dado = "CODIGO_SITUACAO_TRIBUTARIA", .linha = l, .coluna = m.situacao, .largura = 3},
            {.nome = "unidade", .dado = "CODIGO_UNIDADE_MEDIDA", .linha = l, .coluna = m.unidade, .largura = 3},
            {.nome = "peso", .dado = "PESO_LIQUIDO", .linha = l, .coluna = m.peso, .largura = 12},
            {.nome = "quantidade", .dado = "QUANTIDADE", .linha = l, .coluna = m.quantidade, .largura = 12},
            {.nome = "unitario", .dado = "VALOR_UNITARIO", .linha = l, .coluna = m.unitario, .largura = 9},
            {.nome = "total", .dado = "TOTAL_ITEM", .linha = l, .coluna = m.total, .largura = 10},
            {.nome = "aliquota", .dado = "ALIQUOTA_ICMS", .linha = l, .coluna = m.aliquota, .largura = 2},
            {.nome = "observacao", .dado = "OBSERVACAO_CORPO", .linha = l, .coluna = m.texto},
            {.nome = "suframa", .dado = "DESCONTO_SUFRAMA", .linha = l, .coluna = m.valorTexto, .largura = 10},
            {.nome = "tipo", .dado = "TIPO", .linha = l, .coluna = m.descricao},
            {.nome = "tipoFrete", .dado = "TIPO_FRETE", .linha = l, .coluna = m.descricao}};
}

// Printed once, after the body, on the form the list ended on; the earlier forms get stars here
// instead. The freight, the carrier's document and registration, the volumes and the gross weight
// have no dado, as the callback in Totais works them out.
const std::vector<TCampo> kTotaisTobrina{
    {.nome = "baseIcms", .dado = "BASE_ICMS", .linha = 60, .coluna = 3, .largura = 10, .formato = kMoeda, .direita = true},
    {.nome = "icms", .dado = "IMPOSTO_ICMS", .linha = 60, .coluna = 40, .largura = 10, .formato = kMoeda, .direita = true},
    {.nome = "produtos", .dado = "TOTAL_PRODUTOS", .linha = 60, .coluna = 145, .largura = 10, .formato = kMoeda,
     .direita = true},
    {.nome = "frete", .linha = 63, .coluna = 3, .largura = 10},
    {.nome = "despesas", .dado = "DESPESAS_ACESSORIAS", .linha = 63, .coluna = 40, .largura = 10, .formato = kMoeda,
     .direita = true},
    {.nome = "ipi", .dado = "VALOR_TOTAL_IPI", .linha = 63, .coluna = 110, .largura = 10, .formato = kMoeda, .direita = true},
    {.nome = "total", .dado = "VALOR_TOTAL", .linha = 63, .coluna = 145, .largura = 10, .formato = kMoeda, .direita = true},
    {.nome = "razaoTransportadora", .dado = "RAZAO_SOCIAL_TRANSPORTADORA", .linha = 67, .coluna = 2},
    {.nome = "tipoFrete", .dado = "TIPO_FRETE", .linha = 67, .coluna = 89},
    {.nome = "placa", .dado = "PLACA_VEICULO", .linha = 67, .coluna = 105},
    {.nome = "cgcTransportadora", .linha = 67, .coluna = 135, .largura = 18},
    {.nome = "enderecoTransportadora", .dado = "ENDERECO_TRANSPORTADORA", .linha = 69, .coluna = 2},
    {.nome = "cidadeTransportadora", .dado = "CIDADE_TRANSPORTADORA", .linha = 69, .coluna = 75},
    {.nome = "ufTransportadora", .dado = "UF_TRANSPORTADORA", .linha = 69, .coluna = 124},
    {.nome = "inscricaoTransportadora", .linha = 69, .coluna = 135},
    {.nome = "volumes", .linha = 72, .coluna = 6},
    {.nome = "especie", .dado = "ESPECIE_VOLUMES", .linha = 72, .coluna = 30},
    {.nome = "marca", .dado = "MARCA", .linha = 72, .coluna = 50},
    {.nome = "pesoBruto", .linha = 72, .coluna = 90, .largura = 10},
    {.nome = "pesoLiquido", .dado = "PESO_LIQUIDO", .linha = 72, .coluna = 150, .largura = 10, .formato = "###.00",
     .direita = true},
};
// The foot of every form: the page line, the customer's trade name, the plate and the number.
const TPos kFolha{89, 153};
// Rodape fills the fields without a dado: the trade name comes from the note's own data, and any
// other such field gets the note's number.
const std::vector<TCampo> kRodapeTobrina{
    {.nome = "fantasia", .linha = 90, .coluna = 80},
    {.nome = "placaRodape", .dado = "PLACA_VEICULO", .linha = 90, .coluna = 132},
    {.nome = "numeroRodape", .linha = 90, .coluna = 151, .largura = 6},
};
// At most eight classifications start here, filling rows 77 to 84, or 78 to 85 when the note has
// several forms, so they stay above the page line on row 89.
const int kLinhaClassificacoes = 77;

// The stars over the totals and carrier boxes of a form that goes on.
std::vector<TMarcaTransporte> MarcasTobrina() {
    std::vector<TMarcaTransporte> m;
    const std::string dez(10, '*'), vinte(20, '*');
    // Five marks on each of the two totals rows. The positions are written out here and not taken
    // from kTotaisTobrina, so moving a total does not move its stars.
    for (int l : {60, 63})
        for (int c : {3, 40, 77, 115, 145}) m.push_back({l, c, dez});
    m.insert(m.end(), {{67, 3, vinte}, {67, 89, "**"}, {67, 105, dez}, {67, 124, "**"}, {67, 135, dez},
                       {69, 3, vinte}, {69, 75, vinte}, {69, 124, "**"}, {69, 135, dez}, {72, 3, "**"}});
    for (int c : {30, 45, 75, 105, 150}) m.push_back({72, c, dez});
    return m;
}
const std::vector<TMarcaTransporte> kMarcasTobrina = MarcasTobrina();

// Twenty rows a form, the amount brought on a row of its own that takes none of them; a
// form breaks at its twentieth row whenever the list is longer than a form.
TRegraTransporte RegraTobrina() {
    // TTransportador works from this rule and yields steps. Transporte takes from a step just its
    // kind, row and total, and applies its own columns and masks, so a change of mask or column
    // made only here does not alter what is printed.
    TRegraTransporte r;
    r.porPagina = kLinhasCorpo;
    r.trazidoOcupa = false;
    r.aTransportar = {kCorpoTobrina.aTransportar, "", "##,###,##0.00"};
    r.deTransporte = {kCorpoTobrina.valorTexto, "", kMoeda};
    // This is row 31, where Corpo also starts its row counter, which keeps the first form and the
    // further ones on the same body rows.
    r.linhaContinuacao = kCorpoTobrina.primeiraLinha;
    return r;
}
const TRegraTransporte kTransporteLinhas = RegraTobrina();

// The number is expected as bare digits, since the pieces are cut by position. For "J",
// 11222333000181 becomes 11.222.333/0001-81; for any type other than "E" and "J", 11122233344
// becomes 111.222.333-44. An empty number still yields the punctuation. A foreign customer gets
// the fixed zeros whatever is stored.
std::string DocumentoTobrina(const TLinha& nota) {
    const std::string tipo = nota.Texto("TIPO_PESSOA"), d = nota.Texto("CGC_CLIENTE");
    if (tipo == "E") return "00.000.000/0000-00";
    if (tipo == "J")
        return core::Copy(d, 1, 2) + "." + core::Copy(d, 3, 3) + "." + core::Copy(d, 6, 3) + "/" + core::Copy(d, 9, 4) +
               "-" + core::Copy(d, 13, 2);
    return core::Copy(d, 1, 3) + "." + core::Copy(d, 4, 3) + "." + core::Copy(d, 7, 3) + "-" + core::Copy(d, 10, 2);
}

std::string TransportadoraTobrina(const TLinha& nota) {
    std::string cgc = nota.Texto("CGC_TRANSPORTADORA");
    const std::string tipo = nota.Texto("TIPO_PESSOA_TRANSP");
    // A lone "." is returned as it is before the type is looked at, so it never reaches the
    // formatting. A carrier whose type is neither "J" nor "F" keeps its number as stored.
    if (cgc == ".") return cgc;
    if (tipo == "J") return FormataCNPJ(cgc);
    if (tipo == "F") return FormataCPF(cgc);
    return cgc;
}

// Prints one note on the job it is given. Cabecalho, Parcelas, Corpo and Totais run in that order
// because Corpo leaves behind the items and the form count that the later steps read. The object
// keeps references to the job, the rows and the window, so these must outlive it; Imprime builds a
// new one for each note, so no count or item passes from one note to the next.
class TNotaTobrina {
public:
    TNotaTobrina(print::TRDprint& j, const TLinha& nota, const TLinha& dados, const TJanelaNotas& janela)
        : j_(j), nota_(nota), dados_(dados), janela_(janela), numero_(NumeroFormulario(nota.Chave("NOTA_SAIDA"))),
          suframa_(Suframa(nota)) {}

    void Imprime() {
        Cabecalho();
        Parcelas();
        Corpo();
        Totais();
        // A note of several forms starts its classifications one row lower, at 78 instead of 77.
        // The count is known only after Corpo has run.
        const int inicio = kLinhaClassificacoes + (paginas_ > 1 ? 1 : 0);
        const std::vector<std::string> c = layouts::Classificacoes(ChaveDaNota(nota_));
        for (std::size_t i = 0; i < c.size() && i < 8; ++i) j_.Imp(inicio + static_cast<int>(i), 2, c[i]);
        // Corpo writes the page line on each form it closes, so only the last one is left for
        // here: a note of three forms gets "01 / 03" and "02 / 03" there and "03 / 03" here. A
        // note of one form has no page line.
        if (paginas_ > 1) j_.Imp(kFolha.linha, kFolha.coluna, Dois(paginas_) + " / " + Dois(paginas_));
        Rodape();
    }

private:
    // Runs for the first form and again after each form break in Corpo. The instalments are not
    // part of it, so they appear on the first form alone.
    void Cabecalho() {
        const bool estrangeiro = nota_.Texto("TIPO_PESSOA") == "E";
        ImprimeCampos(j_, kCabecalhoTobrina, nota_, [&](const TCampo& c) -> std::optional<std::string> {
            const std::string nome = c.nome;
            if (nome == "xx") return "XX";
            if (nome == "numero") return numero_;
            if (nome == "codigoNatureza") {
                // Trimmed first so that the dot falls after the first digit: " 5102" becomes
                // "5.102".
                const std::string cfop = core::Trim(nota_.Texto("CODIGO_NATUREZA_OPERACAO"));
                return core::Copy(cfop, 1, 1) + "." + core::Copy(cfop, 2, 15);
            }
            if (nome == "documento") return DocumentoTobrina(nota_);
            if (nome == "inscricao") return estrangeiro ? "ISENTO" : nota_.Texto("INSCRICAO_ESTADUAL_CLIENTE");
            // Reached only by "hora". The time is asked for anew at each header, so nothing here
            // holds it equal across the forms of one note.
            return core::FormatDateTime("hh:nn:ss", DataHoraServidor());
        });
    }

    void Rodape() {
        ImprimeCampos(j_, kRodapeTobrina, nota_, [&](const TCampo& c) -> std::optional<std::string> {
            if (std::string(c.nome) == "fantasia") return dados_.Texto("NOME_FANTASIA_CLIENTE");
            return numero_;
        });
    }

    // Two instalments share a row: five of them take rows 25, 25, 26, 26 and 27. A note without
    // instalments leaves the area blank.
    void Parcelas() {
        int linha = kLinhaParcelas;
        const std::vector<TLinha> titulos = layouts::Parcelas(ChaveDaNota(nota_), nota_.Chave("NOTA_SAIDA"));
        for (std::size_t i = 0; i < titulos.size(); ++i) {
            // Position 0 is also even, so without the first test the list would begin on row 26.
            if (i > 0 && i % 2 == 0) linha++;
            const TMapaParcela& m = kParcelasTobrina[i % 2];
            j_.Imp(linha, m.vencimento, titulos[i].Texto("DATA_VENCIMENTO"));
            j_.Imp(linha, m.valor, DinheiroTobrina(titulos[i].Numero("VALOR"), 10));
        }
    }

    // The first test that holds decides the row's kind: a product code makes it a product,
    // otherwise a body remark makes it a remark, otherwise it is a text or seal row. A row with
    // both a code and a remark therefore prints as a product, without the remark. Whatever is
    // printed, even nothing, the row still uses one of the form's twenty.
    void Linha(int linha, const TLinha& i) {
        const TMapaCorpoTobrina& m = kCorpoTobrina;
        if (!i.Texto("CODIGO_PRODUTO").empty()) {
            j_.Imp(linha, m.codigo, DireitaTobrina(CodigoProduto("#####", i.Texto("CODIGO_PRODUTO")), 5));
            j_.Imp(linha, m.descricao, Corta(i.Texto("DESCRICAO"), 27));
            j_.Imp(linha, m.peso, DireitaTobrina(Mascara("##,###.000", i.Numero("PESO_LIQUIDO")), 12));
            j_.Imp(linha, m.classificacao, Corta(i.Texto("CODIGO_CLASSIFICACAO"), 4));
            j_.Imp(linha, m.situacao, i.Texto("CODIGO_SITUACAO_TRIBUTARIA"));
            j_.Imp(linha, m.unidade, Corta(i.Texto("CODIGO_UNIDADE_MEDIDA"), 3));
            j_.Imp(linha, m.quantidade, DireitaTobrina(Mascara("##,###.000", i.Numero("QUANTIDADE")), 12));
            j_.Imp(linha, m.unitario, DinheiroTobrina(i.Numero("VALOR_UNITARIO"), 9));
            j_.Imp(linha, m.total, DinheiroTobrina(i.Numero("TOTAL_ITEM"), 10));
            // A note under SUFRAMA leaves the tax rate column blank on every product row.
            if (!suframa_) j_.Imp(linha, m.aliquota, DireitaTobrina(Mascara("#0", i.Numero("ALIQUOTA_ICMS")), 2));
        } else if (!i.Texto("OBSERVACAO_CORPO").empty()) {
            // The remark's lines are joined so that it stays on the single row the carry-over
            // counted for it; a line break printed here would upset the twenty-row reckoning.
            j_.ImpF(linha, m.texto, JuntaLinhas(i.Texto("OBSERVACAO_CORPO")), print::comp20);
            // Any discount other than zero prints, whereas the amount of a text row below prints
            // only when it is above zero.
            if (i.Numero("DESCONTO_SUFRAMA") != 0) j_.Imp(linha, m.valorTexto, DinheiroTobrina(i.Numero("DESCONTO_SUFRAMA"), 10));
        } else {
            const bool selo = i.Chave("TIPO") == 3;
            // The seal only on the note of the load's first order; elsewhere its row stays empty.
            if (selo && dados_.Texto("ORDEM_CARREGAMENTO") != dados_.Texto("MENOR_ORDEM_CARREGAMENTO")) return;
            // Cut at 40 characters, the text ends at column 41, or at 50 for a seal, clear of the
            // amount at column 65.
            j_.Imp(linha, selo ? m.selo : m.texto, Corta(i.Texto("DESCRICAO"), 40));
            if (i.Numero("TOTAL_ITEM") > 0) j_.Imp(linha, m.valorTexto, DinheiroTobrina(i.Numero("TOTAL_ITEM"), 10));
        }
    }

    // The lines the carry-over reckoned, in 12 cpi: the label, then the amount in its column.
    void Transporte(const TPassoTransporte& passo) {
        const TMapaCorpoTobrina& m = kCorpoTobrina;
        // Steps of any other kind print nothing, so Corpo can hand over every step without sorting
        // them.
        if (passo.tipo == TPassoTransporte::Tipo::DeTransporte) {
            j_.ImpF(passo.linha, m.rotulo, "DE TRANSPORTE" + kPontos, print::comp12);
            j_.ImpF(passo.linha, m.valorTexto, DinheiroTobrina(passo.total, 10), print::comp12);
        } else if (passo.tipo == TPassoTransporte::Tipo::ATransportar) {
            j_.ImpF(passo.linha, m.rotulo, "A TRANSPORTAR" + kPontos, print::comp12);
            j_.ImpF(passo.linha, m.aTransportar, DireitaTobrina(Mascara("##,###,##0.00", passo.total), 9), print::comp12);
        }
    }

    void Corpo() {
        // All items are read before the first is printed, because the carry-over needs their
        // number to reckon the forms and each closed form already shows the total of forms. The
        // list stays in the object, as Totais needs it for the freight.
        itens_ = Consulta(sql::Q_Item_Nota_Halvero,
                          {{"sequencial_nota_saida", db::Value(ChaveDaNota(nota_))}, {"geral", db::Value(std::int64_t{1})}});
        const int n = static_cast<int>(itens_.size());
        TTransportador transporte(kTransporteLinhas, n);
        paginas_ = transporte.Paginas();
        int linha = kCorpoTobrina.primeiraLinha;
        // The carry-over's list of steps is read again and again during the loop, and this index
        // remembers how many have been printed, so each step goes out once however often
        // imprimePassos is called.
        std::size_t impressos = 0;
        auto imprimePassos = [&] {
            for (; impressos < transporte.Passos().size(); ++impressos) Transporte(transporte.Passos()[impressos]);
        };
        for (const TLinha& item : itens_) {
            // This loop never changes linha itself; the row moves through the carry-over's calls,
            // so the row to print on is known only after this one. The steps it adds are printed
            // before the item.
            transporte.AbreLinha(linha);
            imprimePassos();
            Linha(linha, item);
            // Every row's value goes into the amount carried, whatever its kind.
            transporte.Conta(1, item.Numero("TOTAL_ITEM"));
            // The second argument is the rule on breaking: a list of 20 rows stays on one form
            // with the totals below it, while with 21 the twentieth row closes the form.
            transporte.FechaSeCheia(linha, n > kLinhasCorpo, [&](int folha, int folhas) {
                // Pending steps must go out before Novapagina, otherwise a line belonging to the
                // full form would land on the next. The stars, the page line and the foot come
                // before it for the same reason, and only the header belongs to the fresh form.
                imprimePassos();
                for (const TMarcaTransporte& marca : kMarcasTobrina) j_.Imp(marca.linha, marca.coluna, marca.texto);
                j_.Imp(kFolha.linha, kFolha.coluna, Dois(folha) + " / " + Dois(folhas));
                Rodape();
                j_.Novapagina();
                Cabecalho();
            });
            // Prints whatever steps were added since the last flush; when there are none, it does
            // nothing.
            imprimePassos();
        }
    }

    void Totais() {
        TPagina pagina{j_};
        const TNotaImpressa n{pagina, nota_, janela_, nota_.Chave("NOTA_SAIDA"), suframa_, ""};
        // The freight is worked out from the items as well as the note, so Totais has to come
        // after Corpo has filled them.
        const std::string frete = FreteTotais(n, Parametros(), itens_);
        const std::string inscricao = nota_.Texto("INSCRICAO_ESTADUAL_TRANSP");
        ImprimeCampos(j_, kTotaisTobrina, nota_, [&](const TCampo& c) -> std::optional<std::string> {
            const std::string nome = c.nome;
            if (nome == "frete") return DireitaTobrina(frete, 10);
            if (nome == "cgcTransportadora") return TransportadoraTobrina(nota_);
            // A stored registration of "0" prints as blank.
            if (nome == "inscricaoTransportadora") return inscricao == "0" ? "" : inscricao;
            if (nome == "volumes") return nota_.Texto("QUANTIDADE_VOLUMES");
            // The gross weight is given only for a foreign customer; for the others the callback
            // ends without a value.
            if (nome == "pesoBruto" && nota_.Texto("TIPO_PESSOA") == "E")
                return DireitaTobrina(Mascara("###.00", nota_.Numero("PESO_BRUTO")), 10);
            return std::nullopt;
        });
    }

    print::TRDprint& j_;
    const TLinha& nota_;
    const TLinha& dados_;
    const TJanelaNotas& janela_;
    const std::string numero_;
    const bool suframa_;
    // Filled by Corpo and read again by Totais.
    std::vector<TLinha> itens_;
    // Stays at 1 until Corpo takes the count from the carry-over.
    int paginas_ = 1;
};

}  // namespace

void Carrega(const std::vector<std::string>& colunasNota, const std::vector<std::string>& colunasDados) {
    const std::string nome = "ImprimeNotaSaidaTobrina";
    std::vector<TCampo> nota = kCabecalhoTobrina;
    // Header, totals and foot all read the same note row, so they are checked as one list against
    // its columns.
    for (const std::vector<TCampo>* t : {&kTotaisTobrina, &kRodapeTobrina}) nota.insert(nota.end(), t->begin(), t->end());
    // Columns read by name, outside the field tables, would escape the check, so they are added as
    // fields that are never printed. Row 1, column 1 is just a place inside the form. A new column
    // read by name from the note belongs in this list.
    for (const char* c : {"CODIGO_NATUREZA_OPERACAO", "CGC_CLIENTE", "TIPO_PESSOA", "INSCRICAO_ESTADUAL_CLIENTE",
                          "CGC_TRANSPORTADORA", "TIPO_PESSOA_TRANSP", "INSCRICAO_ESTADUAL_TRANSP", "QUANTIDADE_VOLUMES",
                          "PESO_BRUTO", "FRETE", "SUFRAMA", "VALIDA_SUFRAMA", "DATA_VALIDADE_SUFRAMA", "SITUACAO",
                          "CODIGO_EMPRESA", "SEQUENCIAL_PEDIDO", "NOTA_SAIDA"})
        nota.push_back({.nome = c, .dado = c, .linha = 1, .coluna = 1});
    VerificaCampos(nome, kForma, nota, colunasNota);
    std::vector<TCampo> dados;
    // The same for the note's own data: the two load orders decide whether the seal prints, and
    // the trade name goes to the foot.
    for (const char* c : {"ORDEM_CARREGAMENTO", "MENOR_ORDEM_CARREGAMENTO", "NOME_FANTASIA_CLIENTE"})
        dados.push_back({.nome = c, .dado = c, .linha = 1, .coluna = 1});
    VerificaCampos(nome, kForma, dados, colunasDados);
    // Only the names of the query's columns matter here, so key 0 will do and no real note is
    // needed.
    VerificaCampos(nome, kForma, CamposCorpoTobrina(),
                   ColunasDe(sql::Q_Item_Nota_Halvero,
                             {{"sequencial_nota_saida", db::Value(std::int64_t{0})}, {"geral", db::Value(std::int64_t{1})}}));
}

std::int64_t Imprime(const TJanelaNotas& janela) {
    // Parallel lists: the same index gives a note and its own data. The callbacks capture them by
    // reference and use them until ExecutaRodada returns, and the notes printed hold references
    // into them, so neither may change size once printing has begun.
    std::vector<TLinha> notas, dados;
    TRodadaImpressao r;
    r.jobs = TJobs::PorDocumento;
    // The set-up is offered once each job opens; its answer does not stop the note.
    r.setup = TSetup::SemResposta;
    r.previa = true;
    r.geometria = [](print::TRDprint& j) { AplicaGeometria(j, kForma); };
    r.numeracao.inicial = janela.numeroInicial;
    r.documentos = [&] {
        notas = Notas();
        for (const TLinha& n : notas) {
            const std::vector<TLinha> d = Consulta(sql::DadosHalvero, {{"sequencial_nota_saida", db::Value(ChaveDaNota(n))}});
            // A note without data of its own still gets an empty row, since skipping it would
            // shift the data of all the notes after it.
            dados.push_back(d.empty() ? TLinha() : d.front());
        }
        // The columns are the same for every row of a query, so the first row stands for all.
        // Without notes there is no first row to take, and the check is left out.
        if (!notas.empty()) Carrega(notas.front().Colunas(), dados.front().Colunas());
        return static_cast<int>(notas.size());
    };
    // A note printed before prints again and writes nothing.
    r.documento = [&](int i, bool) {
        const TLinha& nota = notas[static_cast<std::size_t>(i)];
        // The last flag says whether the note is to be recorded: a SITUACAO of "I" means it was
        // printed before and turns it off.
        return TDocumento{nota.Chave("CODIGO_EMPRESA"), nota.Chave("NOTA_SAIDA"), false, nota.Texto("SITUACAO") != "I"};
    };
    r.imprime = [&](int i, std::int64_t) {
        const std::size_t k = static_cast<std::size_t>(i);
        TNotaTobrina(*janela.job, notas[k], dados[k], janela).Imprime();
    };
    r.grava = [&](db::Database& banco, int i, std::int64_t) {
        const TLinha& nota = notas[static_cast<std::size_t>(i)];
        const std::vector<TLinha> s = Consulta(sql::Serie, {{"empresa", db::Value(nota.Chave("CODIGO_EMPRESA"))}});
        // The company's own series is used only if it has a row and that row controls the note
        // numbering; in all other cases the series is "1". The empty test must come first, as it
        // guards the access to the first row.
        const std::string serie = !s.empty() && s.front().Numero("CONTROLA_NUMERACAO_NOTA") != 0 ? s.front().Texto("SERIE") : "1";
        // The note and its order are updated in one transaction, and the commit is reached only
        // after both statements went through, so an error in the second does not leave the first
        // committed alone.
        db::Transaction t(banco);
        ExecutaNoBanco(banco, sql::GravaNota,
                       {{"serie", db::Value(serie)}, {"sequencial_nota_saida", db::Value(ChaveDaNota(nota))}});
        ExecutaNoBanco(banco, sql::GravaPedido, {{"sequencial_pedido", db::Value(nota.Chave("SEQUENCIAL_PEDIDO"))}});
        t.Commit();
    };
    TFimRodada fim;
    ExecutaRodada(*janela.job, r, fim);
    return fim.numeroJanela;
}

}  // namespace layouts::tobrina

// The window's number is replaced only once the run has returned, so an exception on the way
// leaves it as it was. The window data read here lives until the whole call ends, which the
// references kept during the run rely on.
void ImprimeNotaSaidaTobrina(TF_Nota_Faturada*& janela) {
    janela->numero_nota_inicial = layouts::tobrina::Imprime(layouts::LeJanela(*janela));
}
