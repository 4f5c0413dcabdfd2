// Pomvel's standalone form (AvulsaVastrel.h), company 3 of the vastrel group: vastrel's form
// printed one row higher (the rows here are the rows printed), goods in the item area and
// services in an area of their own with their total, the ISS, the time of printing and the
// taxes withheld below the carrier. Every invoice not printed yet is numbered.
#include "layouts/kit/Campos.h"
#include "layouts/nota_avulsa/AvulsaVastrel.h"
#include "layouts/nota_avulsa/AvulsaVastrel.sql.h"
#include "platform/core/Text.h"
#include "shell/GlobalSessao.h"
#include "shell/GlobalTexto.h"

namespace layouts::avulsa::grupo::pomvel {
namespace {

// Builds the layout that `ImprimeGrupo` runs and prints one invoice at a time through `Nota`. Two
// field tables fix where header and closing values go; a value without a column of its own comes
// from the callback given to `ImprimeMapa`, which picks it by field name. `Nota` prints the header
// and instalments first, then lets the body run over as many forms as it needs, calling back into
// this code around each page break. The observation, closing boxes and withheld taxes follow the
// body, so they land on the form where it ended.
constexpr const char* kMoeda = "###,###,##0.00";
constexpr TForma kPrimeira = TForma::Primeira, kContinuacao = TForma::Continuacao;

// Entries with `nullptr` as their column are filled in `Cabecalho`, by name: a renamed entry needs
// its branch there renamed too. `forma` ties an entry to the first form or to the further ones.
// The nature of operation has one entry for each, both at row 6, column 1, and both held to 25
// characters so that they end before the code at column 33.
const std::vector<TCampoGrupo> kCabecalho{
    {{"xx", nullptr, 1, 63, 2}},
    {.campo = {"numero", nullptr, 1, 86, 6}, .forma = kContinuacao},
    {.campo = {"natureza", "DESCRICAO_NATUREZA_OPERACAO", 6, 1}, .corte = 25, .semAcentos = true, .forma = kPrimeira},
    {.campo = {"naturezaContinuacao", nullptr, 6, 1, 25}, .forma = kContinuacao},
    {{"codigoNatureza", "CODIGO_NATUREZA_OPERACAO", 6, 33}},
    {.campo = {"cliente", nullptr, 9, 2}, .semAcentos = true},
    {{"documento", nullptr, 9, 63, 18}},
    {{"emissao", "DATA_EMISSAO", 9, 85}},
    {.campo = {"endereco", nullptr, 11, 2}, .semAcentos = true},
    {.campo = {"bairro", "BAIRRO_CLIENTE", 11, 48}, .semAcentos = true},
    {{"cep", "CEP_CLIENTE", 11, 73}},
    {{"saida", "DATA_SAIDA", 11, 85}},
    {.campo = {"cidade", "CIDADE_CLIENTE", 13, 2}, .semAcentos = true},
    {{"fone", "FONE_CLIENTE", 13, 45}},
    {{"uf", "UF_CLIENTE", 13, 59}},
    {.campo = {"inscricao", nullptr, 13, 63}, .forma = kPrimeira},
    {.campo = {"hora", nullptr, 13, 85, 8}, .forma = kPrimeira},
};

struct TPosParcela {
    int linha, numero, vencimento, valor;
};
// The slots fill downwards, then to the right: the third title goes to row 16, column 50. A value
// padded to 15 from column 31 ends at column 45, clear of the second block.
const TPosParcela kParcelas[4] = {{16, 2, 17, 31}, {17, 2, 17, 31}, {16, 50, 65, 78}, {17, 50, 65, 78}};

// An entry here with `nullptr` as its column prints "0,00" unless `Nota` has a branch for its
// name, as the substitution boxes and the insurance do.
const std::vector<TCampoGrupo> kFechamento{
    {{"iss", nullptr, 36, 82, 10}},
    {{"servicos", nullptr, 38, 82, 10}},
    {{"baseIcms", "BASE_ICMS", 41, 8, 1, kMoeda}},
    {{"icms", "IMPOSTO_ICMS", 41, 24, 1, kMoeda}},
    {{"baseSubstituicao", nullptr, 41, 50, 4}},
    {{"icmsSubstituicao", nullptr, 41, 70, 4}},
    {{"produtos", nullptr, 41, 82, 10}},
    {{"frete", "FRETE", 43, 8, 1, kMoeda}},
    {{"seguro", nullptr, 43, 24, 4}},
    {{"despesas", "DESPESAS_ACESSORIAS", 43, 50, 1, kMoeda}},
    {{"ipi", "VALOR_TOTAL_IPI", 43, 70, 1, kMoeda}},
    {{"totalProdutos", "TOTAL_PRODUTOS", 43, 82, 1, kMoeda}},
    {.campo = {"razaoTransportadora", "RAZAO_SOCIAL_TRANSPORTADORA", 46, 4}, .semAcentos = true},
    {{"tipoFrete", "TIPO_FRETE", 46, 58}},
    {{"placa", "PLACA_VEICULO", 46, 60}},
    {{"cgcTransportadora", "CGC_TRANSPORTADORA", 46, 75}},
    {.campo = {"enderecoTransportadora", "ENDERECO_TRANSPORTADORA", 48, 4}, .semAcentos = true},
    {.campo = {"cidadeTransportadora", "CIDADE_TRANSPORTADORA", 48, 48}, .semAcentos = true},
    {{"ufTransportadora", "UF_TRANSPORTADORA", 48, 71}},
    {{"inscricaoTransportadora", "INSCRICAO_ESTADUAL_TRANSP", 48, 75}},
    {{"volumes", "QUANTIDADE_VOLUMES", 50, 10}},
    {{"especie", "ESPECIE_VOLUMES", 50, 20}},
    {{"pesoBruto", "PESO_BRUTO", 50, 72, 1, "###.000"}},
    {{"pesoLiquido", "PESO_LIQUIDO", 50, 85, 1, "###.000"}},
};
const TPos kObservacao{29, 7}, kRetidos{53, 2}, kNumeroRodape{62, 5};

// The carry-over texts and the asterisks that fill the closing boxes of a form that goes on. From
// row 41 down each group of asterisks starts at the row and column of a `kFechamento` field, so a
// box moved there has to be moved here as well.
TRegraTransporte Transporte() {
    TRegraTransporte r;
    r.aTransportar = {28, "A TRANSPORTAR....    ", "##,###,##0.00"};
    r.deTransporte = {1, "DE TRANSPORTE ..... ", kMoeda};
    // Each pair is a column and a count: {58, 3} on row 46 puts "***" at column 58.
    auto estrelas = [&](int linha, std::initializer_list<std::pair<int, int>> caixas) {
        for (auto [coluna, n] : caixas) r.marcas.push_back({linha, coluna, std::string(static_cast<std::size_t>(n), '*')});
    };
    estrelas(35, {{82, 5}});
    estrelas(37, {{82, 5}});
    estrelas(41, {{8, 6}, {24, 6}, {50, 6}, {70, 6}, {82, 6}});
    estrelas(43, {{8, 6}, {24, 6}, {50, 6}, {70, 6}, {82, 6}});
    estrelas(46, {{4, 16}, {58, 3}, {60, 8}, {75, 3}});
    estrelas(48, {{4, 16}, {48, 16}, {71, 3}, {75, 9}});
    estrelas(50, {{10, 3}, {20, 5}, {72, 7}, {85, 7}});
    return r;
}

// `continuacao` goes to `ImprimeMapa` to choose between the entries for the first form and those
// for further ones. Client name and address come from `n.cliente`, the rest mostly from the
// invoice row.
void Cabecalho(TNotaGrupo& n, bool continuacao) {
    const TLinha& nota = n.nota;
    ImprimeMapa(n.job, kCabecalho, nota, [&](const TCampo& c) -> std::optional<std::string> {
        // Copied to a string so that the comparisons below are by text and not by pointer.
        const std::string nome = c.nome;
        if (nome == "xx") return "XX";
        // Zero-filled to six digits: 1234 prints as 001234.
        if (nome == "numero") return Mascara("000000", static_cast<double>(n.numero));
        // Code and description share the box, so a long code leaves less room: code 5102 with its
        // hyphen leaves 20 characters for the description.
        if (nome == "naturezaContinuacao")
            return core::Copy(nota.Texto("CODIGO_NATUREZA_OPERACAO") + "-" + nota.Texto("DESCRICAO_NATUREZA_OPERACAO"), 1, 25);
        if (nome == "cliente") return n.cliente.Texto("NOME_CLIENTE");
        if (nome == "documento") return DocumentoGrupo(nota);
        if (nome == "endereco") return n.cliente.Texto("ENDERECO_PROPRIEDADE");
        if (nome == "inscricao") return InscricaoGrupo(n);
        if (nome == "hora") return HoraGrupo();
        return std::nullopt;
    }, continuacao);
}

// Prints at most four titles, one for each slot of `kParcelas`; a fifth is left out without
// notice. With no titles nothing prints.
void Parcelas(TNotaGrupo& n) {
    const std::vector<TLinha> titulos = TitulosGrupo(n);
    for (std::size_t k = 0; k < titulos.size() && k < 4; ++k) {
        const TPosParcela& p = kParcelas[k];
        n.job.Imp(p.linha, p.numero, titulos[k].Texto("NUMERO_TITULO"));
        n.job.Imp(p.linha, p.vencimento, titulos[k].Texto("DATA_VENCIMENTO"));
        n.job.Imp(p.linha, p.valor, PreencheEsquerdaKit(Mascara(kMoeda, titulos[k].Numero("VALOR")), 15));
    }
}

// The taxes withheld, under their heading when there are any.
void Retidos(TNotaGrupo& n) {
    const std::vector<TLinha> retidos = Consulta(
        AvulsaVastrel_sql::Q_RetidosPomvel, {{"sequencial_nota_saida", db::Value(n.nota.Chave("SEQUENCIAL_NOTA_SAIDA"))}});
    if (!retidos.empty()) n.job.Imp(kRetidos.linha, kRetidos.coluna, "RETENCAO CONFORME LEI 10833/2003");
    // The taxes start on the row below the heading, 54, and take one row each.
    int l = kRetidos.linha + 1;
    for (const TLinha& r : retidos) {
        n.job.Imp(l, 2, r.Texto("DESCRICAO"));
        n.job.Imp(l, 14, Mascara("##0.00%", r.Numero("ALIQUOTA")));
        n.job.Imp(l, 22, PreencheEsquerdaKit(Mascara(kMoeda, r.Numero("IMPOSTO_DEBITADO")), 10));
        ++l;
    }
}

// The order matters: header and instalments belong to the first form and must print before
// `corpo.Imprime()`, which may move the job on to another one.
void Nota(TNotaGrupo& n) {
    // Built once and shared by all invoices, so it holds only what does not depend on the invoice.
    static const TRegraCorpo regra = [] {
        TRegraCorpo r;
        r.porPagina = 8;
        r.primeiraLinha = 21;
        r.colunaDescricao = 7;
        r.larguraDescricao = 36;
        r.colunaObservacao = 7;
        r.observacaoSemAcentos = true;
        r.transporte = Transporte();
        r.servicos = true;
        r.primeiraServico = 33;
        r.continuacaoServico = 34;
        r.limiteServico = 37;
        r.colunaServico = 2;
        return r;
    }();
    // A copy for each invoice: the callbacks set below capture `n` by reference and must not
    // outlive this call, as they would if stored in the static rule.
    TRegraCorpo r = regra;
    r.item = [&](const TLinha& i, int l) { ItemGrupo(n.job, i, l); };
    r.antesDaQuebra = [&] { n.job.Imp(kNumeroRodape.linha, kNumeroRodape.coluna, NumeroRodape(n.numero)); };
    // The new form gets its header in the continuation variant, without state registration and
    // time but with the invoice number.
    r.depoisDaQuebra = [&] { Cabecalho(n, true); };
    const std::int64_t chave = n.nota.Chave("SEQUENCIAL_NOTA_SAIDA");
    TCorpoGrupo corpo(n.job, r, ItensGrupo(chave));
    Cabecalho(n, false);
    Parcelas(n);
    corpo.Imprime();
    // Up to four pieces take rows 29 to 32, which ends just above the first service row, 33; a
    // fifth would print over it.
    int l = kObservacao.linha;
    for (const std::string& p : Pedacos(JuntaLinhas(n.nota.Texto("OBSERVACOES_CORPO")), 90, 4))
        n.job.Imp(l++, kObservacao.coluna, RemoveAcentos(p));
    const std::vector<TLinha> iss =
        Consulta(AvulsaVastrel_sql::Q_IssPomvel, {{"sequencial_nota_saida", db::Value(chave)}});
    ImprimeMapa(n.job, kFechamento, n.nota, [&](const TCampo& c) -> std::optional<std::string> {
        const std::string nome = c.nome;
        // An invoice without an ISS row prints a zero amount, not an empty box.
        if (nome == "iss") return Mascara(kMoeda, iss.empty() ? 0 : iss.front().Numero("VALOR_ISS"));
        if (nome == "servicos") return Mascara(kMoeda, corpo.Servicos());
        if (nome == "produtos") return Mascara(kMoeda, corpo.Produtos());
        // Reached only by entries without a column that no branch above names; those with a column
        // fall through to their own data.
        if (!c.dado) return "0,00";
        return std::nullopt;
    });
    Retidos(n);
}

}  // namespace
}  // namespace layouts::avulsa::grupo::pomvel

namespace layouts::avulsa::grupo {

// `campos` gathers both tables and the fields printed or read outside them.
TLayoutGrupo Pomvel() {
    TLayoutGrupo l;
    l.nome = "ImprimeNotaAvulsaPomvel";
    l.geometria = {.linhas = 66, .colunas = 166, .fonte = print::TFonteTamanhoPadrao::S12cpp};
    l.campos = CamposMapa(pomvel::kCabecalho);
    const std::vector<TCampo> fechamento = CamposMapa(pomvel::kFechamento);
    l.campos.insert(l.campos.end(), fechamento.begin(), fechamento.end());
    // `cgcCliente` and `tipoPessoa` stand at the position of `documento`. The rows of the other
    // three follow their constants, but their columns 7, 2 and 5 are repeated by hand and must be
    // changed together with them.
    for (const TCampo& c : std::vector<TCampo>{{"observacao", "OBSERVACOES_CORPO", pomvel::kObservacao.linha, 7, 90},
                                               {"cgcCliente", "CGC_CLIENTE", 9, 63},
                                               {"tipoPessoa", "TIPO_PESSOA", 9, 63},
                                               {"retidos", nullptr, pomvel::kRetidos.linha, 2, 32},
                                               {"numeroRodape", nullptr, pomvel::kNumeroRodape.linha, 5, 6}})
        l.campos.push_back(c);
    l.imprime = &pomvel::Nota;
    return l;
}

}  // namespace layouts::avulsa::grupo

// The owner is not used; only the print job is passed on.
void ImprimeNotaAvulsaPomvel(ui::Component*, print::TRDprint* RDprint) {
    using namespace layouts::avulsa::grupo;
    ImprimeGrupo(RDprint, Pomvel());
}
