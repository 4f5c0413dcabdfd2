// Grindel's standalone form (AvulsaVastrel.h), company 7 of the vastrel group: the header on
// every form (its state registration and the time again), quantity, price, total and
// description of each line with its product's remark, 19 lines a form, the ISS in the totals;
// no number is printed. Every invoice not printed yet is numbered.
#include "layouts/kit/Campos.h"
#include "layouts/nota_avulsa/AvulsaVastrel.h"
#include "layouts/nota_avulsa/AvulsaVastrel.sql.h"
#include "platform/core/Text.h"
#include "shell/GlobalSessao.h"
#include "shell/GlobalTexto.h"

namespace layouts::avulsa::grupo::grindel {
namespace {

constexpr const char* kMoeda = "###,###,##0.00";

// The five entries with nullptr for a column (cliente, documento, endereco, inscricao, hora) are
// the ones Cabecalho composes, matched by name. A renamed entry must be renamed in that function
// too.
const std::vector<TCampoGrupo> kCabecalho{
    {.campo = {"natureza", "DESCRICAO_NATUREZA_OPERACAO", 8, 2}, .corte = 25, .semAcentos = true},
    {{"codigoNatureza", "CODIGO_NATUREZA_OPERACAO", 8, 30}},
    {.campo = {"cliente", nullptr, 11, 2}, .semAcentos = true},
    {{"documento", nullptr, 11, 62, 18}},
    {{"emissao", "DATA_EMISSAO", 11, 85}},
    {.campo = {"endereco", nullptr, 13, 2}, .semAcentos = true},
    {.campo = {"bairro", "BAIRRO_CLIENTE", 13, 53}, .semAcentos = true},
    {{"cep", "CEP_CLIENTE", 13, 71}},
    {{"saida", "DATA_SAIDA", 13, 85}},
    {.campo = {"cidade", "CIDADE_CLIENTE", 15, 2}, .semAcentos = true},
    {{"fone", "FONE_CLIENTE", 15, 39}},
    {{"uf", "UF_CLIENTE", 15, 58}},
    {{"inscricao", nullptr, 15, 63}},
    {{"hora", nullptr, 15, 86, 8}},
};

// Starting columns of a line's amounts. With the widths Item pads to, quantity takes columns 57 to
// 63, price 69 to 76 and total 81 to 90, all to the right of the description, which starts at 14
// and is 40 wide.
struct TMapaItem {
    int quantidade, unitario, total;
};
const TMapaItem kItem{.quantidade = 57, .unitario = 69, .total = 81};

// The last form's ISS and total (money unjustified), carrier and volumes.
const std::vector<TCampoGrupo> kFechamento{
    {{"baseIss", nullptr, 43, 6, 4}},
    {{"iss", nullptr, 43, 21, 4}},
    {{"total", "VALOR_TOTAL", 43, 75, 1, kMoeda}},
    {.campo = {"razaoTransportadora", "RAZAO_SOCIAL_TRANSPORTADORA", 46, 2}, .semAcentos = true},
    {{"tipoFrete", "TIPO_FRETE", 46, 56}},
    {{"placa", "PLACA_VEICULO", 46, 59}},
    {{"cgcTransportadora", "CGC_TRANSPORTADORA", 46, 77}},
    {.campo = {"enderecoTransportadora", "ENDERECO_TRANSPORTADORA", 48, 2}, .semAcentos = true},
    {.campo = {"cidadeTransportadora", "CIDADE_TRANSPORTADORA", 48, 50}, .semAcentos = true},
    {{"ufTransportadora", "UF_TRANSPORTADORA", 48, 73}},
    {{"inscricaoTransportadora", "INSCRICAO_ESTADUAL_TRANSP", 48, 77}},
    {{"volumes", "QUANTIDADE_VOLUMES", 50, 6}},
    {{"especie", "ESPECIE_VOLUMES", 50, 15}},
    {{"pesoBruto", "PESO_BRUTO", 50, 71, 1, "###.000"}},
    {{"pesoLiquido", "PESO_LIQUIDO", 50, 86, 1, "###.000"}},
};
// Both remarks are cut into four pieces at most, so the body remark stays within rows 38 to 41,
// above the ISS boxes at 43, and the additional one within rows 52 to 55, below the volumes at 50.
const TPos kObservacao{38, 5}, kAdicionais{52, 2};

// The marks lie on the rows of kFechamento (43, 46, 48 and 50), so a row moved in that map has to
// be moved here as well. The two carry-over texts share column 28 but not their mask.
TRegraTransporte Transporte() {
    TRegraTransporte r;
    r.aTransportar = {28, "A TRANSPORTAR....    ", "##,###,##0.00"};
    r.deTransporte = {28, "DE TRANSPORTE ..... ", kMoeda};
    // Turns a row and its pairs of column and length into runs of asterisks: {72, 19} on row 43
    // covers columns 72 to 90, where kFechamento puts the total at 75.
    auto estrelas = [&](int linha, std::initializer_list<std::pair<int, int>> caixas) {
        for (auto [coluna, n] : caixas) r.marcas.push_back({linha, coluna, std::string(static_cast<std::size_t>(n), '*')});
    };
    estrelas(43, {{2, 10}, {19, 10}, {72, 19}});
    estrelas(46, {{2, 40}, {56, 1}, {59, 10}, {76, 12}});
    estrelas(48, {{2, 40}, {50, 21}, {73, 2}, {76, 13}});
    estrelas(50, {{2, 7}, {12, 7}, {70, 10}, {85, 10}});
    return r;
}

// Runs once from Nota for the first form and again from the body's break callback. Name and
// address come from the customer's row, while district, postcode, city and the like come from the
// invoice's own columns.
void Cabecalho(TNotaGrupo& n) {
    const TLinha& nota = n.nota;
    ImprimeMapa(n.job, kCabecalho, nota, [&](const TCampo& c) -> std::optional<std::string> {
        const std::string nome = c.nome;
        if (nome == "cliente") return n.cliente.Texto("NOME_CLIENTE");
        if (nome == "documento") return DocumentoGrupo(nota);
        if (nome == "endereco") return n.cliente.Texto("ENDERECO_PROPRIEDADE");
        if (nome == "inscricao") return InscricaoGrupo(n);
        if (nome == "hora") return HoraGrupo();
        return std::nullopt;
    });
}

// The row is chosen by the body, which also places the description from the rule's column and
// width. Padding on the left keeps the amounts aligned at their right edge although the masks give
// texts of different lengths.
void Item(print::TRDprint& j, const TLinha& i, int l) {
    const TMapaItem& m = kItem;
    j.Imp(l, m.quantidade, PreencheEsquerdaKit(Mascara("00#.###", i.Numero("QUANTIDADE")), 7));
    j.Imp(l, m.unitario, PreencheEsquerdaKit(Mascara("###,##0.0000", i.Numero("VALOR_UNITARIO")), 8));
    j.Imp(l, m.total, PreencheEsquerdaKit(Mascara(kMoeda, i.Numero("VALOR_TOTAL")), 10));
}

// The remarks typed, unless a line of a batch-controlled material carries a remark.
void Adicionais(TNotaGrupo& n, bool lote) {
    if (lote || n.nota.Nulo("OBSERVACOES_ADICIONAIS")) return;
    const std::string texto = RemoveAcentos(JuntaLinhas(n.nota.Texto("OBSERVACOES_ADICIONAIS")));
    // Up to 41 characters go out whole in the job's own font. From 42 on the text is cut into
    // pieces of 42 in comp12, one to a row, and whatever lies past 168 characters (4 x 42) is not
    // printed.
    if (core::Length(texto) <= 41) {
        n.job.Imp(kAdicionais.linha, kAdicionais.coluna, texto);
        return;
    }
    int l = kAdicionais.linha;
    for (const std::string& p : Pedacos(texto, 42, 4)) n.job.ImpF(l++, kAdicionais.coluna, p, print::comp12);
}

// Prints one invoice in form order: header, lines with their breaks, then the remarks, totals and
// carrier once the lines are done, which puts these on the last form.
void Nota(TNotaGrupo& n) {
    static const TRegraCorpo regra = [] {
        TRegraCorpo r;
        r.porPagina = 19;
        r.primeiraLinha = 18;
        r.colunaDescricao = 14;
        r.larguraDescricao = 40;
        r.colunaObservacao = 5;
        r.observacaoSemAcentos = true;
        r.transporte = Transporte();
        return r;
    }();
    // The static rule holds what is the same for every invoice and is built once. The callbacks
    // below capture this call's n by reference, so they go into a copy; stored in the static they
    // would outlive the invoice they refer to.
    TRegraCorpo r = regra;
    r.item = [&](const TLinha& i, int l) { Item(n.job, i, l); };
    // Covers the forms after a break; the first form's header is the direct call before
    // corpo.Imprime().
    r.depoisDaQuebra = [&] { Cabecalho(n); };
    const std::int64_t chave = n.nota.Chave("SEQUENCIAL_NOTA_SAIDA");
    TCorpoGrupo corpo(n.job, r, ItensGrupo(chave));
    Cabecalho(n);
    corpo.Imprime();
    int l = kObservacao.linha;
    for (const std::string& p : Pedacos(JuntaLinhas(n.nota.Texto("OBSERVACOES_CORPO")), 90, 4))
        n.job.Imp(l++, kObservacao.coluna, RemoveAcentos(p));
    // Just the first row is used. With no row both ISS boxes show a masked zero instead of staying
    // blank.
    const std::vector<TLinha> iss = Consulta(AvulsaVastrel_sql::Q_IssGrindel, {{"sequencial_nota_saida", db::Value(chave)}});
    ImprimeMapa(n.job, kFechamento, n.nota, [&](const TCampo& c) -> std::optional<std::string> {
        const std::string nome = c.nome;
        if (nome == "baseIss") return Mascara(kMoeda, iss.empty() ? 0 : iss.front().Numero("BASE_CALCULO"));
        if (nome == "iss") return Mascara(kMoeda, iss.empty() ? 0 : iss.front().Numero("IMPOSTO_DEBITADO"));
        return std::nullopt;
    });
    // Lote() is asked after the lines have been printed, and a true answer suppresses the typed
    // additional remarks altogether.
    Adicionais(n, corpo.Lote());
}

}  // namespace
}  // namespace layouts::avulsa::grupo::grindel

namespace layouts::avulsa::grupo {

TLayoutGrupo Grindel() {
    TLayoutGrupo l;
    l.nome = "ImprimeNotaAvulsaGrindel";
    l.geometria = {.linhas = 66, .colunas = 166, .fonte = print::TFonteTamanhoPadrao::S12cpp};
    l.campos = CamposMapa(grindel::kCabecalho);
    // Kept in a local because insert needs begin and end of the same vector; two calls of
    // CamposMapa would give iterators into two different ones.
    const std::vector<TCampo> fechamento = CamposMapa(grindel::kFechamento);
    l.campos.insert(l.campos.end(), fechamento.begin(), fechamento.end());
    // Columns that the two maps do not name because code composes or cuts their text. The literals
    // repeat other places: 5 and 2 are the columns of kObservacao and kAdicionais, 90 and 42 the
    // piece sizes given to Pedacos, and 11, 62 the place of documento. Change them together.
    for (const TCampo& c : std::vector<TCampo>{{"observacao", "OBSERVACOES_CORPO", grindel::kObservacao.linha, 5, 90},
                                               {"adicionais", "OBSERVACOES_ADICIONAIS", grindel::kAdicionais.linha, 2, 42},
                                               {"cgcCliente", "CGC_CLIENTE", 11, 62},
                                               {"tipoPessoa", "TIPO_PESSOA", 11, 62}})
        l.campos.push_back(c);
    l.imprime = &grindel::Nota;
    return l;
}

}  // namespace layouts::avulsa::grupo

// Has the signature of the router's TRamo, so it can serve as a branch. The owner is left unnamed
// because this form takes nothing from it.
void ImprimeNotaAvulsaGrindel(ui::Component*, print::TRDprint* RDprint) {
    using namespace layouts::avulsa::grupo;
    ImprimeGrupo(RDprint, Grindel());
}
