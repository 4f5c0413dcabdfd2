// Halvero's outgoing invoice on the firm's pre-printed form (72 lines at 6 lpi, 83 columns
// at 10 cpi): each note in its own job through the preview, on the printer of its billing
// type, under its stored number; eleven body rows a form, a longer body carried over to
// further forms with its running total; recorded once printed from the preview.
#include "layouts/nota_saida/Halvero.h"

#include <algorithm>
#include <optional>

#include "invoicing/invoiced_notes/U_Nota_Faturada.h"
#include "layouts/kit/Blocos.h"
#include "layouts/kit/Campos.h"
#include "layouts/kit/Transporte.h"
#include "layouts/nota_saida/Belmira.h"
#include "layouts/nota_saida/Comum.h"
#include "layouts/nota_saida/Halvero.sql.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "shell/GlobalSessao.h"
#include "shell/GlobalTexto.h"

namespace layouts::halvero {
namespace {

namespace sql = Halvero_sql;

// RegraHalvero() hands this figure to the carry-over and Corpo() tests it before closing a form,
// so both must use the same one. Eleven rows from row 25 end at row 35, clear of the authorisation
// text on row 37.
const int kLinhasCorpo = 11;
// Counted in characters of the 17 cpi font. Seventy of them take about 42 of the form's columns,
// so a piece that starts in column 2 ends near column 43.
const int kPecaObservacao = 70;
// Imprime() sets each job up with this geometry and Carrega() checks the fields against it. A
// change here moves both together.
const TGeometria kForma{.linhas = 72, .colunas = 83};
// With its 13-character label the dotted line is 56 characters long. At 12 cpi from column 8 it
// ends near column 54, short of the amount at 65 or 66.
const std::string kPontos(43, '.');

// A field of the form in its font (none: the job's pitch).
struct TCampoHalvero {
    // Its width counts characters of `fonte`, not columns of the form. CamposDe() converts it
    // before the check.
    TCampo campo;
    // Zero sends the text through Imp, any other value through ImpF.
    print::TTipoFonte fonte = 0;
};
using TMapaHalvero = std::vector<TCampoHalvero>;

// The fields as the load checks them: a field's width in the form's 10 cpi columns, the
// characters of a narrower or wider font taking fewer or more of them.
std::vector<TCampo> CamposDe(const TMapaHalvero& mapa) {
    // Returns copies and leaves the map alone, because printing still needs the widths in
    // characters to cut and align.
    std::vector<TCampo> c;
    for (const TCampoHalvero& f : mapa) {
        TCampo campo = f.campo;
        // Only these four fonts are told apart. Any other value, 0 included, counts as 10 cpi, so
        // a map that takes up a new font needs its pitch added here.
        const int cpi = f.fonte == print::comp12 ? 12 : f.fonte == print::comp17 ? 17 : f.fonte == print::comp20 ? 20
                        : f.fonte == print::expandido ? 5 : 10;
        // Rounds up, so that a partly used column counts as taken. The 77-character address at 17
        // cpi becomes (770 + 16) / 17 = 46 columns, 2 to 47, and the six expanded digits of the
        // number become (60 + 4) / 5 = 12.
        campo.largura = (campo.largura * 10 + cpi - 1) / cpi;
        c.push_back(campo);
    }
    return c;
}

// A text right-justified in `n` columns placed without its justifying blanks, so that it
// never wipes the end of the field before it.
void ImpDireitaHalvero(print::TRDprint& j, int linha, int coluna, int n, const std::string& texto,
                       print::TTipoFonte fonte = 0) {
    const std::string t = core::Trim(texto);
    // An eight-character text in a field of 10 at column 70 starts at column 72. A text longer
    // than `n` is not cut: the offset stops at 0, so it starts at `coluna` and runs on to the
    // right.
    const int c = coluna + std::max(0, n - core::Length(t));
    if (fonte) j.ImpF(linha, c, t, fonte);
    else j.Imp(linha, c, t);
}

// The map's fields in its order: the hook's text where it has one, else the column's (in its
// mask, cut or right-aligned as the field says); nothing where neither has a text.
void ImprimeMapa(print::TRDprint& j, const TMapaHalvero& mapa, const TLinha& l, const TGancho& gancho = {}) {
    // Both the mask and the cut apply to the column's text alone; a text from the hook is printed
    // as the hook made it. Right alignment applies to either.
    for (const TCampoHalvero& f : mapa) {
        const TCampo& c = f.campo;
        // An empty string from the hook counts as an answer and keeps the column's value off the
        // form. Only nullopt falls through to the column. Totais() relies on this to blank the
        // gross weight.
        std::optional<std::string> texto = gancho ? gancho(c) : std::nullopt;
        if (!texto && c.dado) {
            texto = c.formato ? Mascara(c.formato, l.Numero(c.dado)) : l.Texto(c.dado);
            if (c.corta) texto = Corta(*texto, c.largura);
        }
        // Reached by a field that has no column and got no answer from the hook, such as a number
        // field printed without one.
        if (!texto) continue;
        if (c.direita) ImpDireitaHalvero(j, c.linha, c.coluna, c.largura, *texto, f.fonte);
        else if (f.fonte) j.ImpF(c.linha, c.coluna, *texto, f.fonte);
        else j.Imp(c.linha, c.coluna, *texto);
    }
}

// The hooks in Cabecalho() and Numero() find fields by `nome`, so renaming one here silently turns
// its special text off. A field whose text comes from a hook still names its column where it has
// one, so that Carrega() checks that the query brings it.
const TMapaHalvero kCabecalhoHalvero{
    {{.nome = "xx", .linha = 6, .coluna = 52, .largura = 2}},
    {{.nome = "numero", .linha = 6, .coluna = 70, .largura = 6}, print::expandido},
    {{.nome = "natureza", .dado = "DESCRICAO_NATUREZA_OPERACAO", .linha = 11, .coluna = 2, .largura = 40, .corta = true},
     print::comp17},
    {{.nome = "codigoNatureza", .dado = "CODIGO_NATUREZA_OPERACAO", .linha = 11, .coluna = 28}, print::comp20},
    {{.nome = "cliente", .dado = "NOME_CLIENTE", .linha = 14, .coluna = 2, .largura = 94, .corta = true}, print::comp17},
    {{.nome = "documento", .dado = "CGC_CLIENTE", .linha = 14, .coluna = 53, .largura = 18}},
    {{.nome = "emissao", .dado = "DATA_EMISSAO", .linha = 14, .coluna = 73, .largura = 10}},
    {{.nome = "endereco", .dado = "ENDERECO_CLIENTE", .linha = 16, .coluna = 2, .largura = 77, .corta = true},
     print::comp17},
    {{.nome = "bairro", .dado = "BAIRRO_CLIENTE", .linha = 16, .coluna = 49, .largura = 23, .corta = true}, print::comp17},
    {{.nome = "cep", .dado = "CEP_CLIENTE", .linha = 16, .coluna = 62}},
    {{.nome = "saida", .dado = "DATA_SAIDA", .linha = 16, .coluna = 73, .largura = 10}},
    {{.nome = "cidade", .dado = "CIDADE_CLIENTE", .linha = 18, .coluna = 2}},
    {{.nome = "fone", .dado = "FONE_CLIENTE", .linha = 18, .coluna = 38}, print::comp17},
    {{.nome = "uf", .dado = "UF_CLIENTE", .linha = 18, .coluna = 49}},
    {{.nome = "inscricao", .dado = "INSCRICAO_ESTADUAL_CLIENTE", .linha = 18, .coluna = 53}},
};
// The first form's own: the server's time and the fiscal seal.
const TCampo kHoraHalvero{.nome = "hora", .linha = 18, .coluna = 74, .largura = 8};
// Imprime() uses only the position and writes its own sentence around the seal's number. The
// column is named for the check in Carrega(), which takes this field without converting its width.
const TCampo kSeloHalvero{.nome = "selo", .dado = "SELO_FISCAL", .linha = 19, .coluna = 14};

// The instalments: three to a row from row 21, due date and value.
const int kLinhaParcelas = 21;
// Parcelas() reads just the due date's and the value's columns. The three blocks stand 26 columns
// apart, and the last value, ten wide from column 71, ends at column 80 of 83.
const TMapaParcela kParcelasHalvero[3] = {{.numero = 0, .vencimento = 8, .valor = 19},
                                          {.numero = 0, .vencimento = 34, .valor = 45},
                                          {.numero = 0, .vencimento = 60, .valor = 71}};

// The body's columns (all in 12 cpi but the remark's 17); the row above the first body row.
struct TMapaCorpoHalvero {
    // Also the row from which a further form resumes, through RegraHalvero(), so the body starts
    // at the same height on each form.
    int primeiraLinha = 24;
    // The unit starts just one column before the quantity's field. That works because the quantity
    // is placed without leading blanks: nine characters in its field of 12 start at column 48.
    int codigo = 2, descricao = 8, natureza = 31, classificacao = 36, situacao = 40, unidade = 44, quantidade = 45,
        unitario = 55, total = 65, aliquota = 76;
    // The amount to carry is nine wide from column 66 and the item total ten wide from column 65,
    // so both end at column 74.
    int observacao = 2, aTransportar = 66;
};
const TMapaCorpoHalvero kCorpoHalvero;

// Describes the body for the check only; Produto() and Linha() do the printing from the same
// column map. Fields that share a column are alternatives, such as weight and quantity, or the
// SUFRAMA discount and the item total. `tipo` and `tipoFrete` borrow the description's position so
// that their columns are checked too.
std::vector<TCampo> CamposCorpoHalvero() {
    const TMapaCorpoHalvero& m = kCorpoHalvero;
    const int l = m.primeiraLinha + 1;
    return {{.nome = "codigo", .dado = "CODIGO_PRODUTO", .linha = l, .coluna = m.codigo, .largura = 5},
            {.nome = "descricao", .dado = "DESCRICAO", .linha = l, .coluna = m.descricao, .largura = 27},
            {.nome = "natureza", .dado = "CODIGO_NATUREZA_OPERACAO", .linha = l, .coluna = m.natureza},
            {.nome = "classificacao", .dado = "CODIGO_CLASSIFICACAO", .linha = l, .coluna = m.classificacao, .largura = 4},
            {.nome = "situacao", .dado = "CODIGO_SITUACAO_TRIBUTARIA", .linha = l, .coluna = m.situacao, .largura = 3},
            {.nome = "unidade", .dado = "CODIGO_UNIDADE_MEDIDA", .linha = l, .coluna = m.unidade},
            {.nome = "quantidade", .dado = "QUANTIDADE", .linha = l, .coluna = m.quantidade, .largura = 12},
            {.nome = "peso", .dado = "PESO_LIQUIDO", .linha = l, .coluna = m.quantidade, .largura = 12},
            {.nome = "unitario", .dado = "VALOR_UNITARIO", .linha = l, .coluna = m.unitario, .largura = 9},
            {.nome = "total", .dado = "TOTAL_ITEM", .linha = l, .coluna = m.total, .largura = 10},
            {.nome = "aliquota", .dado = "ALIQUOTA_ICMS", .linha = l, .coluna = m.aliquota, .largura = 2},
            {.nome = "observacao", .dado = "OBSERVACAO_CORPO", .linha = l, .coluna = m.observacao},
            {.nome = "suframa", .dado = "DESCONTO_SUFRAMA", .linha = l, .coluna = m.total, .largura = 10},
            {.nome = "tipo", .dado = "TIPO", .linha = l, .coluna = m.descricao},
            {.nome = "tipoFrete", .dado = "TIPO_FRETE", .linha = l, .coluna = m.descricao}};
}

// The freight's text comes from the hook in Totais() and is still right-aligned by the `direita`
// set here. The other amounts come straight from the note's columns.
const TMapaHalvero kTotaisHalvero{
    {{.nome = "baseIcms", .dado = "BASE_ICMS", .linha = 47, .coluna = 3, .largura = 10, .formato = kMoeda, .direita = true}},
    {{.nome = "icms", .dado = "IMPOSTO_ICMS", .linha = 47, .coluna = 20, .largura = 10, .formato = kMoeda, .direita = true}},
    {{.nome = "produtos", .dado = "TOTAL_PRODUTOS", .linha = 47, .coluna = 70, .largura = 10, .formato = kMoeda,
      .direita = true}},
    {{.nome = "frete", .dado = "FRETE", .linha = 49, .coluna = 3, .largura = 10, .formato = kMoeda, .direita = true}},
    {{.nome = "despesas", .dado = "DESPESAS_ACESSORIAS", .linha = 49, .coluna = 36, .largura = 10, .formato = kMoeda,
      .direita = true}},
    {{.nome = "ipi", .dado = "VALOR_TOTAL_IPI", .linha = 49, .coluna = 50, .largura = 10, .formato = kMoeda, .direita = true}},
    {{.nome = "total", .dado = "VALOR_TOTAL", .linha = 49, .coluna = 70, .largura = 10, .formato = kMoeda, .direita = true}},
};
// The fields draw on two rows, but Totais() prints the map against the note's row. A field whose
// column belongs to the note's own data (seller, representative, load order) must therefore be
// answered in the hook there and listed in Carrega(), which moves it to the other check.
const TMapaHalvero kTransporteHalvero{
    {{.nome = "razaoTransportadora", .dado = "RAZAO_SOCIAL_TRANSPORTADORA", .linha = 52, .coluna = 2}},
    {{.nome = "tipoFrete", .dado = "TIPO_FRETE", .linha = 52, .coluna = 50}},
    {{.nome = "placa", .dado = "PLACA_VEICULO", .linha = 52, .coluna = 53}, print::comp12},
    {{.nome = "cgcTransportadora", .dado = "CGC_TRANSPORTADORA", .linha = 52, .coluna = 65, .largura = 18}},
    {{.nome = "enderecoTransportadora", .dado = "ENDERECO_TRANSPORTADORA", .linha = 54, .coluna = 2}},
    {{.nome = "cidadeTransportadora", .dado = "CIDADE_TRANSPORTADORA", .linha = 54, .coluna = 44}},
    {{.nome = "ufTransportadora", .dado = "UF_TRANSPORTADORA", .linha = 54, .coluna = 63}},
    {{.nome = "inscricaoTransportadora", .dado = "INSCRICAO_ESTADUAL_TRANSP", .linha = 54, .coluna = 66}},
    {{.nome = "volumes", .dado = "QUANTIDADE_VOLUMES", .linha = 56, .coluna = 6}},
    {{.nome = "especie", .dado = "ESPECIE_VOLUMES", .linha = 56, .coluna = 19}},
    {{.nome = "marca", .dado = "MARCA", .linha = 56, .coluna = 33}},
    {{.nome = "pesoBruto", .dado = "PESO_BRUTO", .linha = 56, .coluna = 56, .largura = 10, .formato = "###.00",
      .direita = true}},
    {{.nome = "pesoLiquido", .dado = "PESO_LIQUIDO", .linha = 56, .coluna = 70, .largura = 10, .formato = "###.00",
      .direita = true}},
    {{.nome = "vendedor", .dado = "NOME_FANTASIA_REPRESENTANTE", .linha = 57, .coluna = 13}, print::comp17},
    {{.nome = "pedido", .dado = "NUMERO_PEDIDO", .linha = 58, .coluna = 7}, print::comp17},
    {{.nome = "representante", .dado = "CODIGO_REPRESENTANTE", .linha = 58, .coluna = 28}, print::comp17},
    {{.nome = "sequencia", .dado = "ORDEM_CARREGAMENTO", .linha = 58, .coluna = 35, .largura = 7}},
};
// Printed on each form of a note, by the carry-over in Corpo() and at the end of Imprime().
// `numeroRodape` gets its text because its name starts with "numero".
const TMapaHalvero kRodapeHalvero{
    {{.nome = "clienteRodape", .dado = "NOME_CLIENTE", .linha = 69, .coluna = 24, .largura = 60, .corta = true},
     print::comp17},
    {{.nome = "totalRodape", .dado = "VALOR_TOTAL", .linha = 69, .coluna = 57, .largura = 10, .formato = "#0.00",
      .direita = true}},
    {{.nome = "numeroRodape", .linha = 69, .coluna = 71, .largura = 6}, print::expandido},
};
const TPos kFolha{65, 13};
const TPos kAutorizacao{37, 8};
const char* const kTextoAutorizacao = "EMISSAO AUTORIZADA PELA PORTARIA CAT No. 32/96 ARTIGO 32";
// The tax row stands directly above the first observation row. Observations, then classifications,
// run down from row 60, while the folio of a longer note is on row 65.
const int kLinhaImpostos = 59, kLinhaObservacoes = 60;
const int kColunasClassificacao[4] = {2, 18, 34, 50};

// The stars over the totals and carrier boxes of a form that goes on.
std::vector<TMarcaTransporte> MarcasHalvero() {
    std::vector<TMarcaTransporte> m;
    const std::string dez(10, '*'), vinte(20, '*');
    // Two rows of five boxes give ten marks of ten stars each, at columns 2, 20, 36, 50 and 67.
    for (int l : {47, 49})
        for (int c : {2, 20, 36, 50, 67}) m.push_back({l, c, dez});
    // The marks cover boxes that Totais() fills on the last form. If a box moves in kTotaisHalvero
    // or kTransporteHalvero, its mark has to move here as well.
    m.insert(m.end(), {{52, 2, vinte}, {52, 53, dez}, {52, 63, "**"}, {52, 67, dez}, {54, 2, vinte}, {54, 44, vinte},
                       {54, 63, "**"}, {54, 67, dez}, {56, 2, "**"}});
    for (int c : {15, 33, 44, 57, 71}) m.push_back({56, c, dez});
    return m;
}

// Eleven rows a form, the amount brought on a row of its own that takes none of them.
TRegraTransporte RegraHalvero() {
    TRegraTransporte r;
    r.porPagina = kLinhasCorpo;
    r.trazidoOcupa = false;
    // Transporte() prints both amounts itself in the form's font, with the same columns and masks
    // as these two entries. Change them in both places.
    r.aTransportar = {kCorpoHalvero.aTransportar, "", "##,###,##0.00"};
    r.deTransporte = {kCorpoHalvero.total, "", kMoeda};
    r.linhaContinuacao = kCorpoHalvero.primeiraLinha;
    return r;
}
const TRegraTransporte kTransporteLinhas = RegraHalvero();
const std::vector<TMarcaTransporte> kMarcasHalvero = MarcasHalvero();

// The stored text must hold bare digits, as the pieces are cut by position counted from 1. For a
// company, 12345678000195 becomes 12.345.678/0001-95. A foreign customer gets zeros whatever is
// stored, and any type other than E or J takes the eleven-digit personal mask.
std::string DocumentoHalvero(const TLinha& nota) {
    const std::string tipo = nota.Texto("TIPO_PESSOA"), d = nota.Texto("CGC_CLIENTE");
    if (tipo == "E") return "00.000.000/0000-00";
    if (tipo == "J")
        return core::Copy(d, 1, 2) + "." + core::Copy(d, 3, 3) + "." + core::Copy(d, 6, 3) + "/" + core::Copy(d, 9, 4) +
               "-" + core::Copy(d, 13, 2);
    return core::Copy(d, 1, 3) + "." + core::Copy(d, 4, 3) + "." + core::Copy(d, 7, 3) + "-" + core::Copy(d, 10, 2);
}

std::string TransportadoraHalvero(const TLinha& nota) {
    std::string cgc = nota.Texto("CGC_TRANSPORTADORA");
    const std::string tipo = nota.Texto("TIPO_PESSOA_TRANSP");
    // A lone point is printed as it stands. The test comes before the type, so that it is never
    // put through a tax number mask.
    if (cgc == ".") return cgc;
    if (tipo == "J") return FormataCNPJ(cgc);
    if (tipo == "F") return FormataCPF(cgc);
    return cgc;
}

// Prints at most three pieces of 70 characters, so text past the 210th is left off. The row moves
// on only for a piece that has text: 150 characters take three rows, 60 take one, and the next
// observation follows directly below.
void ImprimeObservacaoHalvero(TPagina& p, const std::string& texto) {
    const std::string junto = JuntaLinhas(texto);
    for (int i = 0; i < 3; ++i) {
        const std::string pedaco = core::Copy(junto, 1 + i * kPecaObservacao, kPecaObservacao);
        if (pedaco.empty()) continue;
        p.job.ImpF(p.linha++, 2, RemoveAcentos(pedaco), print::comp17);
    }
}

// One note laid out on its job, from its first form to its footer.
class TNotaHalvero {
public:
    // The note, its data, the parameters and the window are held by reference, so they must
    // outlive this object. The printed number is worked out once from the note's stored number, so
    // each of its forms shows the same one.
    TNotaHalvero(print::TRDprint& j, const TLinha& nota, const TLinha& dados, const TLinha& parametros,
                 const TJanelaNotas& janela)
        : j_(j), nota_(nota), dados_(dados), parametros_(parametros), janela_(janela),
          numero_(NumeroFormulario(nota.Chave("NOTA_SAIDA"))), suframa_(Suframa(nota)) {}

    // The order matters. Corpo() feeds the further forms, so what follows it lands on the last
    // one, and it also sets `paginas_` and `itens_`, which the later steps read. The time, the
    // seal and the instalments come before it and so stay on the first form.
    void Imprime() {
        Cabecalho();
        j_.Imp(kHoraHalvero.linha, kHoraHalvero.coluna, core::FormatDateTime("hh:nn:ss", DataHoraServidor()));
        if (parametros_.Numero("UTILIZA_SELO_FISCAL") == 1)
            j_.Imp(kSeloHalvero.linha, kSeloHalvero.coluna, "ESTA NF ACOMPANHA SELO FISCAL N. " + nota_.Texto("SELO_FISCAL"));
        Parcelas();
        Corpo();
        Impostos();
        // One page cursor runs through all the observations and then tells Classificacoes() where
        // to start.
        TPagina p{j_, kLinhaObservacoes};
        // The observations are fetched only when the product total differs from the ICMS base.
        // When the two are equal the cursor stays on row 60.
        if (nota_.Numero("TOTAL_PRODUTOS") != nota_.Numero("BASE_ICMS"))
            for (const std::string& o : Observacoes(ChaveDaNota(nota_), false)) ImprimeObservacaoHalvero(p, o);
        // The earlier forms of a longer note got this text in Corpo() before their page feed; this
        // one is for the last form. A note of one form has neither this text nor a folio.
        if (paginas_ > 1) j_.Imp(kAutorizacao.linha, kAutorizacao.coluna, kTextoAutorizacao);
        Totais();
        if (paginas_ > 1)
            j_.Imp(kFolha.linha, kFolha.coluna, "Folha " + Dois(paginas_) + " / " + Dois(paginas_));
        // After one observation of three pieces the classifications start at row 63, or at row 64
        // when the note has several forms.
        Classificacoes(p.linha + (paginas_ > 1 ? 1 : 0));
        ImprimeMapa(j_, kRodapeHalvero, nota_, [&](const TCampo& c) { return Numero(c); });
    }

private:
    static std::string Dois(int n) { return core::FormatFloat("00", n); }

    // Matches by prefix, so `numero` and `numeroRodape` both get the note's number. A new field
    // whose name starts with "numero" would get it too.
    std::optional<std::string> Numero(const TCampo& c) const {
        if (std::string(c.nome).rfind("numero", 0) == 0) return numero_;
        return std::nullopt;
    }

    // Runs on the first form and again after each page feed in Corpo(), so it must hold nothing
    // that belongs to the first form alone.
    void Cabecalho() {
        const bool estrangeiro = nota_.Texto("TIPO_PESSOA") == "E";
        ImprimeMapa(j_, kCabecalhoHalvero, nota_, [&](const TCampo& c) -> std::optional<std::string> {
            const std::string nome = c.nome;
            if (nome == "xx") return "XX";
            if (nome == "codigoNatureza") {
                // Trimmed first, so that the point follows the first digit: 5102 prints as 5.102.
                const std::string cfop = core::Trim(nota_.Texto("CODIGO_NATUREZA_OPERACAO"));
                return core::Copy(cfop, 1, 1) + "." + core::Copy(cfop, 2, 15);
            }
            if (nome == "documento") return DocumentoHalvero(nota_);
            // For a customer who is not foreign the test fails, Numero() has no answer either, and
            // the column's own value is printed.
            if (nome == "inscricao" && estrangeiro) return "ISENTO";
            return Numero(c);
        });
    }

    void Parcelas() {
        int linha = kLinhaParcelas, contador = 0;
        bool primeiraLinha = true;
        // The qualified name is needed, because the member function of the same name hides the
        // shared one that fetches the instalments.
        for (const TLinha& t : layouts::Parcelas(ChaveDaNota(nota_), nota_.Chave("NOTA_SAIDA"))) {
            // The row is broken before the fourth title, not after the third, so exactly three
            // titles do not move to a new row. The fourth goes to row 22, column 8; nine fill rows
            // 21 to 23.
            if (contador == 3) {
                contador = 0;
                linha++;
                primeiraLinha = false;
            }
            const TMapaParcela& m = kParcelasHalvero[contador];
            j_.Imp(linha, m.vencimento, t.Texto("DATA_VENCIMENTO"));
            // The first title of every row after the first drops the millions' group.
            const char* mascara = contador == 0 && !primeiraLinha ? "###,##0.00" : kMoeda;
            ImpDireitaHalvero(j_, linha, m.valor, 10, Mascara(mascara, t.Numero("VALOR")));
            contador++;
        }
    }

    void Produto(int linha, const TLinha& i) {
        const TMapaCorpoHalvero& m = kCorpoHalvero;
        const print::TTipoFonte f = print::comp12;
        // An item sold by the kilo shows its net weight in the quantity column. The quantity
        // itself moves into the description, which is then cut to 20 characters instead of 27 to
        // make room.
        const bool kg = i.Texto("CODIGO_UNIDADE_MEDIDA") == "KG";
        ImpDireitaHalvero(j_, linha, m.codigo, 5, CodigoProduto("#####", i.Texto("CODIGO_PRODUTO")), f);
        j_.ImpF(linha, m.descricao,
                kg ? core::Copy(i.Texto("DESCRICAO"), 1, 20) + " - " + Mascara("00#.###", i.Numero("QUANTIDADE"))
                   : core::Copy(i.Texto("DESCRICAO"), 1, 27),
                f);
        j_.ImpF(linha, m.natureza, core::Copy(i.Texto("CODIGO_NATUREZA_OPERACAO"), 1, 25), f);
        j_.ImpF(linha, m.classificacao, core::Copy(i.Texto("CODIGO_CLASSIFICACAO"), 1, 4), f);
        j_.ImpF(linha, m.situacao, i.Texto("CODIGO_SITUACAO_TRIBUTARIA"), f);
        j_.ImpF(linha, m.unidade, core::Copy(i.Texto("CODIGO_UNIDADE_MEDIDA"), 1, 3), f);
        ImpDireitaHalvero(j_, linha, m.quantidade, 12,
                          Mascara("##,###.000", i.Numero(kg ? "PESO_LIQUIDO" : "QUANTIDADE")), f);
        ImpDireitaHalvero(j_, linha, m.unitario, 9, Mascara(kMoeda, i.Numero("VALOR_UNITARIO")), f);
        ImpDireitaHalvero(j_, linha, m.total, 10, Mascara(kMoeda, i.Numero("TOTAL_ITEM")), f);
        // On a SUFRAMA note the rate's column stays blank; the rest of the row is the same.
        if (!suframa_) ImpDireitaHalvero(j_, linha, m.aliquota, 2, Mascara("#0", i.Numero("ALIQUOTA_ICMS")), f);
    }

    // The kind of row is chosen by which column has a text, in this order: a product code, then a
    // body remark, then a plain description. A row with both a code and a remark prints as a
    // product.
    void Linha(int linha, const TLinha& i) {
        const TMapaCorpoHalvero& m = kCorpoHalvero;
        if (!i.Texto("CODIGO_PRODUTO").empty()) {
            Produto(linha, i);
        } else if (!i.Texto("OBSERVACAO_CORPO").empty()) {
            j_.ImpF(linha, m.observacao, JuntaLinhas(i.Texto("OBSERVACAO_CORPO")), print::comp17);
            if (i.Numero("DESCONTO_SUFRAMA") != 0)
                ImpDireitaHalvero(j_, linha, m.total, 10, Mascara(kMoeda, i.Numero("DESCONTO_SUFRAMA")), print::comp12);
        } else {
            // The seal only on the note of the load's first order; elsewhere its row stays empty.
            if (i.Chave("TIPO") == 3 && dados_.Texto("ORDEM_CARREGAMENTO") != dados_.Texto("MENOR_ORDEM_CARREGAMENTO"))
                return;
            // An early return above leaves the row blank but still used, since Corpo() has already
            // opened it and counts it afterwards.
            j_.ImpF(linha, m.descricao, core::Copy(i.Texto("DESCRICAO"), 1, 40), print::comp12);
            // A zero or negative value is not printed, although Corpo() still adds it to the
            // amount carried.
            if (i.Numero("TOTAL_ITEM") > 0)
                ImpDireitaHalvero(j_, linha, m.total, 10, Mascara(kMoeda, i.Numero("TOTAL_ITEM")), print::comp12);
        }
    }

    // The lines the carry-over reckoned, printed in the form's font: the label, then the
    // amount right-aligned in its own column.
    void Transporte(const TPassoTransporte& passo) {
        const TMapaCorpoHalvero& m = kCorpoHalvero;
        // Steps of any other kind are passed over without printing.
        if (passo.tipo == TPassoTransporte::Tipo::DeTransporte) {
            j_.ImpF(passo.linha, m.descricao, "DE TRANSPORTE" + kPontos, print::comp12);
            ImpDireitaHalvero(j_, passo.linha, m.total, 10, Mascara(kMoeda, passo.total), print::comp12);
        } else if (passo.tipo == TPassoTransporte::Tipo::ATransportar) {
            j_.ImpF(passo.linha, m.descricao, "A TRANSPORTAR" + kPontos, print::comp12);
            ImpDireitaHalvero(j_, passo.linha, m.aTransportar, 9, Mascara("##,###,##0.00", passo.total), print::comp12);
        }
    }

    void Corpo() {
        // Kept in a member because Totais() needs the items again to work out the freight.
        itens_ = Consulta(sql::Q_Item_Nota_Halvero,
                          {{"sequencial_nota_saida", db::Value(ChaveDaNota(nota_))}, {"geral", db::Value(std::int64_t{0})}});
        const int n = static_cast<int>(itens_.size());
        TTransportador transporte(kTransporteLinhas, n);
        // Known before the first row is printed, so the first form can already show the total in
        // its folio. With 25 rows the forms hold 11, 11 and 3, and the first reads "Folha 01 /
        // 03".
        paginas_ = transporte.Paginas();
        int linha = kCorpoHalvero.primeiraLinha;
        // Counts the carry-over steps already printed. The list keeps growing while the rows go
        // by, and this index makes each step print once, on the form that is current when it is
        // picked up.
        std::size_t impressos = 0;
        auto imprimePassos = [&] {
            for (; impressos < transporte.Passos().size(); ++impressos) Transporte(transporte.Passos()[impressos]);
        };
        for (int k = 0; k < n; ++k) {
            const TLinha& item = itens_[static_cast<std::size_t>(k)];
            // `linha` starts on the row above the body, so the row has to be opened before the
            // item is printed on it.
            transporte.AbreLinha(linha);
            imprimePassos();
            Linha(linha, item);
            // Every row's value goes into the amount carried, whatever its kind.
            transporte.Conta(1, item.Numero("TOTAL_ITEM"));
            // The second condition keeps a note from ending on an empty form: with 22 rows a form
            // is closed after the 11th, but not after the 22nd.
            transporte.FechaSeCheia(linha, n > kLinhasCorpo && k + 1 < n, [&](int folha, int folhas) {
                // Has to come before the page feed, or the amount to carry would be printed on the
                // next form.
                imprimePassos();
                for (const TMarcaTransporte& marca : kMarcasHalvero) j_.Imp(marca.linha, marca.coluna, marca.texto);
                j_.ImpF(kAutorizacao.linha, kAutorizacao.coluna, kTextoAutorizacao, print::comp12);
                j_.Imp(kFolha.linha, kFolha.coluna, "Folha " + Dois(folha) + " / " + Dois(folhas) + " - Continua...");
                ImprimeMapa(j_, kRodapeHalvero, nota_, [&](const TCampo& c) { return Numero(c); });
                j_.Novapagina();
                // The new form needs its header before the body goes on. The instalments, the time
                // and the seal are not repeated.
                Cabecalho();
            });
            // Picks up steps added after the callback ran, which belong on the form that is now
            // current.
            imprimePassos();
        }
    }

    void Impostos() {
        const std::int64_t chave = ChaveDaNota(nota_);
        // A sale to a public body returns from this branch even when there is no ICMS to show, so
        // the reduced bases are never printed for it.
        if (dados_.Numero("VENDA_ORGAO_PUBLICO") != 0) {
            const std::vector<TLinha> icms = Consulta(sql::IcmsOrgaoPublico, {{"sequencial_nota_saida", db::Value(chave)}});
            if (!icms.empty() && icms.front().Numero("VALOR_ICMS") > 0)
                j_.ImpF(kLinhaImpostos, 2, "Valor do ICMS descontado R$ " + Mascara("#,###,##0.00", icms.front().Numero("VALOR_ICMS")),
                        print::comp12);
            return;
        }
        // Two reduced bases fit the row; further rates are left out rather than printed over them.
        const std::vector<TLinha> bases = Consulta(sql::BasesReduzidas, {{"sequencial_nota_saida", db::Value(chave)}});
        for (std::size_t i = 0; i < bases.size() && i < 2; ++i) {
            // The second block repeats the first 25 columns further on. The first amount ends at
            // column 24 and the second text starts at column 27.
            const int desloca = static_cast<int>(i) * 25;
            j_.ImpF(kLinhaImpostos, 2 + desloca, bases[i].Texto("OBSERVACAO"), print::comp17);
            ImpDireitaHalvero(j_, kLinhaImpostos, 15 + desloca, 10, Mascara(kMoeda, bases[i].Numero("BASE_CALCULO")),
                              print::comp17);
        }
    }

    void Totais() {
        TPagina pagina{j_};
        const TNotaImpressa n{pagina, nota_, janela_, nota_.Chave("NOTA_SAIDA"), suframa_, ""};
        // Depends on the items that Corpo() read, so it cannot be called before the body has been
        // printed.
        const std::string frete = FreteTotais(n, Parametros(), itens_);
        ImprimeMapa(j_, kTotaisHalvero, nota_, [&](const TCampo& c) -> std::optional<std::string> {
            if (std::string(c.nome) == "frete") return frete;
            return std::nullopt;
        });
        const std::string inscricao = nota_.Texto("INSCRICAO_ESTADUAL_TRANSP");
        ImprimeMapa(j_, kTransporteHalvero, nota_, [&](const TCampo& c) -> std::optional<std::string> {
            const std::string nome = c.nome;
            if (nome == "cgcTransportadora") return TransportadoraHalvero(nota_);
            // A registration stored as "0" leaves its box blank.
            if (nome == "inscricaoTransportadora") return inscricao == "0" ? "" : inscricao;
            if (nome == "volumes") return nota_.Texto("QUANTIDADE_VOLUMES");
            // The gross weight is for foreign customers only. The empty answer blanks the box; for
            // a foreign customer the hook gives no answer and the column prints in its mask.
            if (nome == "pesoBruto" && nota_.Texto("TIPO_PESSOA") != "E") return "";
            if (nome == "vendedor")
                return "Vendedor: " + core::Copy(dados_.Texto("NOME_FANTASIA_REPRESENTANTE"), 1, 30) +
                       dados_.Texto("FONE_REPRESENTANTE");
            if (nome == "pedido") return nota_.Texto("NUMERO_PEDIDO");
            if (nome == "representante") return dados_.Texto("CODIGO_REPRESENTANTE");
            // Load order 7 prints as "Seq.007", which fills the field's seven columns.
            if (nome == "sequencia") return "Seq." + core::FormatFloat("000", dados_.Numero("ORDEM_CARREGAMENTO"));
            return std::nullopt;
        });
    }

    // Four a row from `linha`, on two rows at most.
    void Classificacoes(int linha) {
        // Classifications past the eighth are left out. The sixth, at index 5, goes on the second
        // row (5 / 4 = 1) at column 18 (5 % 4 = 1).
        const std::vector<std::string> c = layouts::Classificacoes(ChaveDaNota(nota_));
        for (std::size_t i = 0; i < c.size() && i < 8; ++i)
            j_.ImpF(linha + static_cast<int>(i / 4), kColunasClassificacao[i % 4], c[i], print::comp17);
    }

    print::TRDprint& j_;
    const TLinha& nota_;
    const TLinha& dados_;
    const TLinha& parametros_;
    const TJanelaNotas& janela_;
    const std::string numero_;
    const bool suframa_;
    // Empty until Corpo() fills it.
    std::vector<TLinha> itens_;
    // Stays at 1 until Corpo() sets the real count.
    int paginas_ = 1;
};

}  // namespace

// Gathers the columns that the layout reads and checks them against the three sources they come
// from: the note query, the note's own data and the item query. A column that the code starts to
// read should be added to the matching list, so that its absence shows up before a job opens.
void Carrega(const std::vector<std::string>& colunasNota, const std::vector<std::string>& colunasDados) {
    const std::string nome = "ImprimeNotaSaidaHalvero";
    std::vector<TCampo> nota = CamposDe(kCabecalhoHalvero);
    for (const TMapaHalvero* m : {&kTotaisHalvero, &kRodapeHalvero}) {
        const std::vector<TCampo> c = CamposDe(*m);
        nota.insert(nota.end(), c.begin(), c.end());
    }
    nota.push_back(kHoraHalvero);
    nota.push_back(kSeloHalvero);
    std::vector<TCampo> transporte = CamposDe(kTransporteHalvero), dados;
    // The seller's and the load's fields are the note's own data; the others the note query's.
    std::erase_if(transporte, [&](const TCampo& c) {
        // A field without a column has a null `dado`, and a std::string must not be built from a
        // null pointer.
        const std::string d = c.dado ? c.dado : "";
        const bool proprio = d == "NOME_FANTASIA_REPRESENTANTE" || d == "CODIGO_REPRESENTANTE" || d == "ORDEM_CARREGAMENTO";
        if (proprio) dados.push_back(c);
        return proprio;
    });
    nota.insert(nota.end(), transporte.begin(), transporte.end());
    // These columns are read by the code but have no box on the form. Row 1, column 1 is just a
    // position inside the form, so that the check can deal with the column.
    for (const char* c : {"TIPO_PESSOA", "TIPO_PESSOA_TRANSP", "SUFRAMA", "VALIDA_SUFRAMA", "DATA_VALIDADE_SUFRAMA", "SEQUENCIAL_PEDIDO",
                          "SITUACAO", "CODIGO_EMPRESA", "CATEGORIA_PEDIDO_NOTA", "NOTA_SAIDA"})
        nota.push_back({.nome = c, .dado = c, .linha = 1, .coluna = 1});
    for (const char* c : {"ESPECIE", "MENOR_ORDEM_CARREGAMENTO", "VENDA_ORGAO_PUBLICO", "FONE_REPRESENTANTE"})
        dados.push_back({.nome = c, .dado = c, .linha = 1, .coluna = 1});
    VerificaCampos(nome, kForma, nota, colunasNota);
    VerificaCampos(nome, kForma, dados, colunasDados);
    // The item query is run with key 0 just to learn the names of its columns.
    VerificaCampos(nome, kForma, CamposCorpoHalvero(),
                   ColunasDe(sql::Q_Item_Nota_Halvero,
                             {{"sequencial_nota_saida", db::Value(std::int64_t{0})}, {"geral", db::Value(std::int64_t{0})}}));
}

std::int64_t Imprime(const TJanelaNotas& janela) {
    // The callbacks below capture these by reference and find a note by the same index in both
    // lists. They live until ExecutaRodada() returns, which covers each use.
    std::vector<TLinha> notas, dados;
    TLinha parametros;
    TRodadaImpressao r;
    r.jobs = TJobs::PorDocumento;
    // The set-up is offered once each job opens; its answer does not stop the note.
    r.setup = TSetup::SemResposta;
    r.previa = true;
    r.geometria = [](print::TRDprint& j) { AplicaGeometria(j, kForma); };
    r.numeracao.inicial = janela.numeroInicial;
    // Loads what the other callbacks index, so it has to run before them. The columns are checked
    // here as well, before the count is handed back.
    r.documentos = [&] {
        parametros = Parametros();
        notas = Notas();
        for (const TLinha& n : notas) {
            const std::vector<TLinha> d = Consulta(sql::DadosHalvero, {{"sequencial_nota_saida", db::Value(ChaveDaNota(n))}});
            // A note without a data row still gets an empty one; without it, the data of later
            // notes would slip to the wrong note.
            dados.push_back(d.empty() ? TLinha() : d.front());
        }
        // The guard matters because front() on an empty list is undefined.
        if (!notas.empty()) Carrega(notas.front().Colunas(), dados.front().Colunas());
        return static_cast<int>(notas.size());
    };
    // The printer is chosen for each note, so one selection can go to several printers. A billing
    // type with no port on record ends the run with the message below.
    r.porta = [&](int i) {
        const std::size_t k = static_cast<std::size_t>(i);
        const int tipo = belmira::TipoFaturamento(dados[k].Texto("ESPECIE"), notas[k].Texto("CATEGORIA_PEDIDO_NOTA"));
        const std::vector<TLinha> porta = Consulta(sql::PortaImpressora, {{"tipo_faturamento", db::Value(tipo)}});
        if (porta.empty())
            core::ShowAndAbort("Não há cadastro de porta para impressão para o tipo de faturamento.", core::MsgKind::Warning);
        return porta.front().Texto("PORTA_IMPRESSORA");
    };
    r.documento = [&](int i, bool) {
        const TLinha& nota = notas[static_cast<std::size_t>(i)];
        // The last flag is false for a note whose SITUACAO is already "I".
        return TDocumento{nota.Chave("CODIGO_EMPRESA"), nota.Chave("NOTA_SAIDA"), false, nota.Texto("SITUACAO") != "I"};
    };
    // The number offered by the run is ignored: TNotaHalvero takes the one stored with the note.
    r.imprime = [&](int i, std::int64_t) {
        const std::size_t k = static_cast<std::size_t>(i);
        TNotaHalvero(*janela.job, notas[k], dados[k], parametros, janela).Imprime();
    };
    r.grava = [&](db::Database& banco, int i, std::int64_t) {
        const TLinha& nota = notas[static_cast<std::size_t>(i)];
        const std::vector<TLinha> s = Consulta(sql::Serie, {{"empresa", db::Value(nota.Chave("CODIGO_EMPRESA"))}});
        // The company's own series is used only when it controls its numbering. With no row, or
        // with the control off, the series is "1".
        const std::string serie = !s.empty() && s.front().Numero("CONTROLA_NUMERACAO_NOTA") != 0 ? s.front().Texto("SERIE") : "1";
        // One transaction covers the note and its order. If the second statement throws, Commit is
        // not reached and neither change is committed.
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

}  // namespace layouts::halvero

void ImprimeNotaSaidaHalvero(TF_Nota_Faturada*& janela) {
    // Puts the number that the run ended with back in the window, where the next run starts from.
    janela->numero_nota_inicial = layouts::halvero::Imprime(layouts::LeJanela(*janela));
}
