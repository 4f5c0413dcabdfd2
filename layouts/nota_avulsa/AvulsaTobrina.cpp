// The tobrina standalone invoices (AvulsaTobrina.h): the frame's run with the goods and
// services areas (Areas.h) on tobrina's form; halvero's statements (AvulsaHalvero.sql).
#include "layouts/nota_avulsa/AvulsaTobrina.h"

#include "layouts/kit/Campos.h"
#include "layouts/nota_avulsa/Areas.h"
#include "layouts/nota_avulsa/AvulsaHalvero.sql.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "shell/GlobalSessao.h"
#include "shell/GlobalTexto.h"

namespace layouts::avulsa::tobrina {
namespace {

namespace sql = AvulsaHalvero_sql;

const char* const kMoeda = "###,###,##0.00";

// The header, on every page of an invoice (the server's time on the further ones only).
const std::vector<TCampo> kCabecalho{
    {"xx", nullptr, 4, 110, 2},
    {"numero", nullptr, 4, 155, 6},
    {"natureza", "DESCRICAO_NATUREZA_OPERACAO", 11, 2, 40, nullptr, false, true},
    {"codigoNatureza", nullptr, 11, 62},
    {"cliente", "NOME_CLIENTE", 15, 2},
    {"documento", nullptr, 15, 110},
    {"emissao", "DATA_EMISSAO", 15, 151},
    {"endereco", "ENDERECO_CLIENTE", 17, 2},
    {"bairro", "BAIRRO_CLIENTE", 17, 90},
    {"cep", "CEP_CLIENTE", 17, 130},
    {"saida", "DATA_SAIDA", 17, 151},
    {"cidade", "CIDADE_CLIENTE", 20, 2},
    {"fone", "FONE_CLIENTE", 20, 75},
    {"uf", "UF_CLIENTE", 20, 103},
    {"inscricao", nullptr, 20, 115},
};
const TPos kHora{20, 152};

// The totals, carrier, volumes, additional data and footer of the last page (amounts
// right-aligned in 10).
const std::vector<TCampo> kRodape{
    {"baseIcms", "BASE_ICMS", 60, 3, 10, kMoeda, true},
    {"icms", "IMPOSTO_ICMS", 60, 40, 10, kMoeda, true},
    {"totalProdutos", nullptr, 60, 145, 10},
    {"frete", "FRETE", 63, 3, 10, kMoeda, true},
    {"despesas", "DESPESAS_ACESSORIAS", 63, 60, 10, kMoeda, true},
    {"ipi", "VALOR_TOTAL_IPI", 63, 110, 10, kMoeda, true},
    {"total", "VALOR_TOTAL", 63, 145, 10, kMoeda, true},
    {"razaoTransportadora", "RAZAO_SOCIAL_TRANSPORTADORA", 67, 2},
    {"tipoFrete", "TIPO_FRETE", 67, 89},
    {"placa", "PLACA_VEICULO", 67, 105},
    {"cgcTransportadora", nullptr, 67, 135},
    {"enderecoTransportadora", "ENDERECO_TRANSPORTADORA", 69, 2},
    {"cidadeTransportadora", "CIDADE_TRANSPORTADORA", 69, 75},
    {"ufTransportadora", "UF_TRANSPORTADORA", 69, 124},
    {"inscricaoTransportadora", "INSCRICAO_ESTADUAL_TRANSP", 69, 135},
    {"volumes", "QUANTIDADE_VOLUMES", 72, 6},
    {"especie", "ESPECIE_VOLUMES", 72, 30},
    {"marca", nullptr, 72, 50},
    {"pesoBruto", "PESO_BRUTO", 72, 90, 10, "###.00", true},
    {"pesoLiquido", "PESO_LIQUIDO", 72, 150, 10, "###.00", true},
    {"adicionais", nullptr, 82, 26, 60},
    {"adicionais2", nullptr, 83, 26, 60},
};
// The footer, on every page: the customer's trade name, the plate and the number.
const std::vector<TCampo> kRodapePagina{
    {"fantasia", nullptr, 90, 80},
    {"placaRodape", "PLACA_VEICULO", 90, 132},
    {"numeroRodape", nullptr, 90, 151, 6},
};
const TPos kFolha{89, 153};

// The instalments from row 25, two to a row: each one's due date and value columns.
const int kPrimeiraParcela = 25;
struct TParcela {
    int vencimento, valor;
};
const TParcela kParcelas[2] = {{90, 52}, {149, 120}};

// The goods line's columns; its description from column 11.
struct TMapaProduto {
    int codigo, peso, classificacao, situacao, unidade, quantidade, unitario, total, icms;
};
const TMapaProduto kProduto{.codigo = 1,
                            .peso = 69,
                            .classificacao = 87,
                            .situacao = 93,
                            .unidade = 100,
                            .quantidade = 103,
                            .unitario = 122,
                            .total = 145,
                            .icms = 160};

// A page that goes on: its totals and carrier boxes filled.
struct TFila {
    int linha, coluna, n;
};
const std::vector<TFila> kAsteriscos{
    {60, 3, 10},   {60, 40, 10}, {60, 77, 10},  {60, 115, 10}, {60, 145, 10}, {63, 3, 10},  {63, 40, 10},
    {63, 77, 10},  {63, 115, 10}, {63, 145, 10}, {67, 3, 20},  {67, 89, 2},   {67, 105, 10}, {67, 124, 2},
    {67, 135, 10}, {69, 3, 20},  {69, 75, 20},  {69, 124, 2},  {69, 135, 10}, {72, 3, 2},   {72, 30, 10},
    {72, 45, 10},  {72, 75, 10}, {72, 105, 10}, {72, 150, 10}};

// A carrier's document as stored when it is "." or empty, else masked.
std::string DocumentoTransportadora(const TLinha& nota) {
    std::string cgc = nota.Texto("CGC_TRANSPORTADORA");
    if (cgc.empty() || cgc == ".") return cgc;
    return FormataCNPJ(cgc);
}

struct TTobrina {
    TPaginaAvulsa& p;
    TLinha dados;
    std::string Numero() const { return NumeroFormulario(p.numero); }
};

void Cabecalho(TTobrina& t, bool continuacao) {
    const TLinha& n = t.p.nota;
    ImprimeCampos(t.p.job, kCabecalho, n, [&](const TCampo& c) -> std::optional<std::string> {
        const std::string nome = c.nome;
        if (nome == "xx") return "XX";
        if (nome == "numero") return t.Numero();
        if (nome == "codigoNatureza") return CodigoNatureza(n.Texto("CODIGO_NATUREZA_OPERACAO"));
        if (nome == "documento") return DocumentoCliente(n.Texto("TIPO_PESSOA"), n.Texto("CGC_CLIENTE"));
        if (nome == "inscricao") return InscricaoCliente(n);
        return std::nullopt;
    });
    if (continuacao) t.p.job.Imp(kHora.linha, kHora.coluna, core::FormatDateTime("hh:nn:ss", DataHoraServidor()));
}

void RodapePagina(TTobrina& t) {
    ImprimeCampos(t.p.job, kRodapePagina, t.p.nota, [&](const TCampo& c) -> std::optional<std::string> {
        const std::string nome = c.nome;
        if (nome == "fantasia") return t.dados.Texto("NOME_FANTAZIA");
        if (nome == "numeroRodape") return t.Numero();
        return std::nullopt;
    });
}

void Asteriscos(TTobrina& t) {
    for (const TFila& f : kAsteriscos) t.p.job.Imp(f.linha, f.coluna, ReplicaCaractere(U'*', f.n));
    RodapePagina(t);
}

void Produto(print::TRDprint& j, const TLinha& item, int l) {
    const TMapaProduto& m = kProduto;
    if (!item.Nulo("CODIGO_PRODUTO"))
        j.Imp(l, m.codigo, PreencheEsquerdaKit(CodigoProduto("#####", item.Texto("CODIGO_PRODUTO")), 5));
    j.Imp(l, m.peso, PreencheEsquerdaKit(Mascara("##,###.000", item.Numero("PESO")), 12));
    j.Imp(l, m.classificacao, Corta(item.Texto("CODIGO_CLASSIFICACAO"), 4));
    j.Imp(l, m.situacao, item.Texto("CODIGO_SITUACAO_TRIBUTARIA"));
    j.Imp(l, m.unidade, Corta(item.Texto("CODIGO_UNIDADE_MEDIDA"), 3));
    j.Imp(l, m.quantidade, PreencheEsquerdaKit(Mascara("00#.###", item.Numero("QUANTIDADE")), 7));
    j.Imp(l, m.unitario, PreencheEsquerdaKit(Mascara(kMoeda, item.Numero("VALOR_UNITARIO")), 9));
    j.Imp(l, m.total, PreencheEsquerdaKit(Mascara(kMoeda, item.Numero("VALOR_TOTAL")), 10));
    j.Imp(l, m.icms, Mascara("#0", item.Numero("ICMS")));
}

void Parcelas(TTobrina& t) {
    const std::vector<TLinha> titulos = avulsa::Titulos(t.p.nota.Chave("SEQUENCIAL_NOTA_SAIDA"), t.p.numero);
    for (std::size_t k = 0; k < titulos.size(); ++k) {
        const int linha = kPrimeiraParcela + static_cast<int>(k / 2);
        const TParcela& pos = kParcelas[k % 2];
        // The first column's further instalments in the shorter mask.
        const char* mascara = k % 2 == 0 && k > 0 ? "###,##0.00" : kMoeda;
        t.p.job.Imp(linha, pos.vencimento, titulos[k].Texto("DATA_VENCIMENTO"));
        t.p.job.Imp(linha, pos.valor, AlinhaDireita(Mascara(mascara, titulos[k].Numero("VALOR")), 10));
    }
}

std::vector<TLinha> ItensDe(std::int64_t nota, const char* tipo) {
    return Consulta(sql::Q_ItensHalvero, {{"SEQ_NOTA", db::Value(nota)}, {"tipo", db::Value(std::string(tipo))}});
}

void Nota(TPaginaAvulsa& p) {
    const TLinha& n = p.nota;
    const std::int64_t chave = n.Chave("SEQUENCIAL_NOTA_SAIDA");
    print::TRDprint& j = p.job;
    TTobrina t{p, {}};
    const std::vector<TLinha> dados = Consulta(sql::DadosHalvero, {{"sequencial_nota_saida", db::Value(chave)}});
    if (!dados.empty()) t.dados = dados.front();
    const std::vector<std::string> icms = ObservacoesIcms(chave);
    TRegraAreas regra;
    regra.primeiraProduto = 31;
    regra.primeiraServico = 45;
    regra.colunaDescricao = 11;
    regra.produto = [&](const TLinha& item, int linha) { Produto(j, item, linha); };
    regra.cabecalho = [&](bool continuacao) { Cabecalho(t, continuacao); };
    regra.fecha = [&] { Asteriscos(t); };
    TAreas areas(p, regra, ItensDe(chave, "P"), ItensDe(chave, "S"), static_cast<int>(icms.size()));
    Cabecalho(t, false);
    Parcelas(t);
    areas.Imprime();
    // The body remarks from the row where the items ended, then the ICMS remarks.
    int linha = areas.LinhaProduto();
    for (const std::string& pedaco : Pedacos(JuntaLinhas(n.Texto("OBSERVACOES_CORPO")), 150, 1000))
        j.Imp(linha++, 1, pedaco);
    for (const std::string& o : icms)
        for (const std::string& pedaco : Pedacos(JuntaLinhas(o), 145, 1000)) j.Imp(linha++, 1, pedaco);
    const std::string adicionais = n.Nulo("OBSERVACOES_ADICIONAIS") ? "" : JuntaLinhas(n.Texto("OBSERVACOES_ADICIONAIS"));
    ImprimeCampos(j, kRodape, n, [&](const TCampo& c) -> std::optional<std::string> {
        const std::string nome = c.nome;
        if (nome == "totalProdutos") return PreencheEsquerdaKit(Mascara(kMoeda, t.dados.Numero("VALOR_TOTAL_PRODUTO")), 10);
        if (nome == "cgcTransportadora") return DocumentoTransportadora(n);
        if (nome == "marca") return t.dados.Texto("MARCA");
        if (nome == "adicionais") return core::Copy(adicionais, 1, 60);
        if (nome == "adicionais2") return core::Copy(adicionais, 61, 60);
        return std::nullopt;
    });
    // The invoice's sheets, on its last, when it has more than one.
    if (areas.Paginas() > 1) {
        const std::string folhas = core::FormatFloat("00", areas.Paginas());
        j.Imp(kFolha.linha, kFolha.coluna, "Folha " + folhas + " / " + folhas);
    }
    RodapePagina(t);
}

const TGeometria kTobrina{.linhas = 96,
                          .colunas = 175,
                          .lpp = print::TTamanhoQteLPP::Oito,
                          .fonte = print::TFonteTamanhoPadrao::S20cpp,
                          .gerenciador = true};

}  // namespace

TLayoutAvulsa Layout() {
    TLayoutAvulsa l;
    l.nome = "ImprimeNotaAvulsaTobrina";
    l.campos = kCabecalho;
    for (const std::vector<TCampo>* m : {&kRodape, &kRodapePagina}) l.campos.insert(l.campos.end(), m->begin(), m->end());
    l.geometria = kTobrina;
    l.confirma = true;
    l.previa = true;
    l.semEmpresa = true;
    l.imprime = &Nota;
    return l;
}

}  // namespace layouts::avulsa::tobrina

void ImprimeNotaAvulsaTobrina(ui::Component* AOwner, print::TRDprint* RDprint) {
    using namespace layouts::avulsa;
    ImprimeAvulsas(LeJanela(AOwner, RDprint, true), tobrina::Layout());
}
