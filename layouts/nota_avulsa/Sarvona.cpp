// The sarvona standalone invoices (Sarvona.h): the frame's run on the form's field map, its
// body on the kit's carry-over. Statements in AvulsaSarvona.sql.
#include "layouts/nota_avulsa/Sarvona.h"

#include "layouts/kit/Blocos.h"
#include "layouts/kit/Campos.h"
#include "layouts/kit/Transporte.h"
#include "layouts/nota_avulsa/AvulsaSarvona.sql.h"
#include "platform/core/Text.h"
#include "shell/GlobalSessao.h"
#include "shell/GlobalTexto.h"

namespace layouts::avulsa::sarvona {
namespace {

const char* const kMoeda = "###,###,##0.00";

std::string PreencheEsquerda(const std::string& texto, int n) { return PreencheEsquerdaKit(texto, n); }

const TMapaCabecalho kCabecalho{.xx = {3, 103}, .numero = {3, 144}, .natureza = {8, 1}, .codigoNatureza = {8, 56},
                                .cliente = {11, 1}, .documento = {11, 104}, .emissao = {11, 146},
                                .endereco = {13, 1}, .bairro = {13, 80}, .cep = {13, 124}, .saida = {13, 146},
                                .cidade = {15, 1}, .fone = {15, 66}, .uf = {15, 97}, .inscricao = {15, 106},
                                .naturezaComp17 = false, .fonteNumero = print::comp12, .fonteXX = print::comp12};

struct TMapaItem {
    int codigo, descricao, quantidadeKg, classificacao, situacao, unidade, peso, quantidade, unitario, total, icms, ipi,
        ipiValor;
};
constexpr TMapaItem kItem{.codigo = 2, .descricao = 14, .quantidadeKg = 58, .classificacao = 70, .situacao = 77,
                          .unidade = 85, .peso = 91, .quantidade = 94, .unitario = 106, .total = 126, .icms = 140,
                          .ipi = 146, .ipiValor = 150};

TRegraTransporte Regra() {
    TRegraTransporte r;
    r.porPagina = 17;
    r.paginasPor = 1;  // no count of forms ahead: as many as the body takes
    r.aTransportar = {28, "A TRANSPORTAR....    ", "##,###,##0.00"};
    r.deTransporte = {10, "DE TRANSPORTE .....  ", "###,###,##0.00"};
    r.linhaContinuacao = 18;
    const std::string seis(6, '*');
    for (int l : {42, 44})
        for (int c : {12, 44, 80, 110, 138}) r.marcas.push_back({l, c, seis});
    r.marcas.insert(r.marcas.end(), {{47, 2, std::string(16, '*')}, {47, 94, "**"}, {47, 102, std::string(8, '*')},
                                     {47, 128, std::string(8, '*')}, {49, 2, std::string(16, '*')},
                                     {49, 82, std::string(16, '*')}, {49, 120, "***"}, {49, 128, std::string(9, '*')},
                                     {51, 5, "***"}, {51, 20, "*****"}, {51, 116, std::string(7, '*')},
                                     {51, 142, std::string(7, '*')}});
    return r;
}
const TRegraTransporte kRegra = Regra();

constexpr int kLinhaCabecalho = 18;  // the row counter after each header block
constexpr TMapaTotais kTotais{.linha1 = 42, .linha2 = 44, .colunas = {12, 44, 80, 110, 138}, .substituicao = false};
const TMapaTransporteAvulsa kTransporte{.razao = {47, 1}, .tipoFrete = {47, 94}, .placa = {47, 102},
                                        .cgc = {}, .endereco = {49, 1}, .cidade = {49, 82}, .uf = {49, 120},
                                        .inscricao = {49, 128}, .volumes = {51, 5}, .especie = {51, 20},
                                        .bruto = {51, 116}, .liquido = {51, 142}, .mascaraPeso = "###.000",
                                        .placaComp12 = true};
constexpr TPos kCgcTransportadora{47, 128};
const TGeometria kGeometria{.linhas = 66,
                            .colunas = 160,
                            .lpp = print::TTamanhoQteLPP::Seis,
                            .fonte = print::TFonteTamanhoPadrao::S20cpp,
                            .gerenciador = true};

void Rodape(const TPaginaAvulsa& p) {
    p.job.Imp(63, 40, Corta(p.nota.Texto("NOME_CLIENTE"), 60));
    p.job.Imp(63, 105, "Valor Total: " + Mascara(kMoeda, p.nota.Numero("VALOR_TOTAL")));
    p.job.ImpF(63, 144, NumeroFormulario(p.numero), print::expandido);
}

// The carrier's document by its entity's kind; a document without digits prints as stored.
std::string CgcTransportadora(const TLinha& nota) {
    std::string cgc = nota.Texto("CGC_TRANSPORTADORA");
    const std::vector<TLinha> t = Consulta(AvulsaSarvona_sql::Q_TipoTransportadora,
                                           {{"sequencial_nota_saida", db::Value(nota.Chave("SEQUENCIAL_NOTA_SAIDA"))}});
    const std::string tipo = t.empty() ? "" : t.front().Texto("TIPO_PESSOA_TRANSP");
    if (cgc.find_first_of("0123456789") == std::string::npos) return cgc;
    if (tipo == "J") return FormataCNPJ(cgc);
    if (tipo == "F") return FormataCPF(cgc);
    return cgc;
}

// One invoice's body over its forms.
class TCorpo {
public:
    // `linhas`: the body's rows; `limite`: the most lines they can print (the forms' bound).
    TCorpo(TPaginaAvulsa& p, int linhas, int limite) : p_(p), tr_(kRegra, limite, &p.job), corpo_(linhas) {}

    // Before every body line: a full form of a longer invoice goes on, then one row on.
    void Avanca() {
        tr_.FechaSeCheia(p_.linha, corpo_ > kRegra.porPagina, [&](int, int) {
            Rodape(p_);
            p_.job.Novapagina();
            ImprimeCabecalho(p_.job, kCabecalho, p_.nota, p_.numero);
        });
        tr_.AbreLinha(p_.linha);
    }
    void Produto(const TLinha& i) {
        Avanca();
        tr_.Conta(1, i.Numero("VALOR_TOTAL"));
        print::TRDprint& j = p_.job;
        const int l = p_.linha;
        const bool kg = i.Texto("CODIGO_UNIDADE_MEDIDA") == "KG";
        j.Imp(l, kItem.codigo, PreencheEsquerda(i.Texto("CODIGO_PRODUTO"), 7));
        if (kg) j.Imp(l, kItem.quantidadeKg, PreencheEsquerda(Mascara("00#.###", i.Numero("QUANTIDADE")), 7));
        j.Imp(l, kItem.classificacao, Corta(i.Texto("CODIGO_CLASSIFICACAO"), 4));
        j.Imp(l, kItem.situacao, i.Texto("CODIGO_SITUACAO_TRIBUTARIA"));
        j.Imp(l, kItem.unidade, Corta(i.Texto("CODIGO_UNIDADE_MEDIDA"), 3));
        if (kg) j.Imp(l, kItem.peso, PreencheEsquerda(Mascara("#,###,###.000", i.Numero("PESO")), 12));
        if (!kg && i.Numero("QUANTIDADE") != 0)
            j.Imp(l, kItem.quantidade, PreencheEsquerda(Mascara("00#.###", i.Numero("QUANTIDADE")), 7));
        j.Imp(l, kItem.unitario, PreencheEsquerda(Mascara("###,###,##0.0000", i.Numero("VALOR_UNITARIO")), 10));
        j.Imp(l, kItem.total, PreencheEsquerda(Mascara(kMoeda, i.Numero("VALOR_TOTAL")), 10));
        j.Imp(l, kItem.icms, Mascara("#0.0", i.Numero("ICMS")));
        j.Imp(l, kItem.ipi, Mascara("#0.0", i.Numero("IPI")));
        j.Imp(l, kItem.ipiValor, PreencheEsquerda(Mascara(kMoeda, i.Numero("IPI_VALOR")), 8));
        const std::string d = JuntaLinhas(RemoveAcentos(i.Texto("DESCRICAO")));
        j.Imp(l, kItem.descricao, core::Copy(d, 1, 40));
        for (int c = 1; c <= 4 && core::Length(d) > 40 * c; ++c) {
            tr_.Conta(1, 0);
            corpo_++;
            Avanca();
            j.Imp(p_.linha, kItem.descricao, core::Copy(d, 40 * c + 1, 40));
        }
    }
    // A body-remark row: a row for each of its lines, the last one without the break check.
    void Observacao(const std::string& texto) {
        Avanca();
        p_.linha--;
        std::string linha;
        for (char c : texto) {
            if (c == '\n') continue;
            if (c != '\r') {
                linha += c;
                continue;
            }
            Avanca();
            tr_.Conta(1, 0);
            corpo_++;
            if (!linha.empty()) p_.job.Imp(p_.linha, 1, linha);
            linha.clear();
        }
        if (!linha.empty()) {
            tr_.Conta(1, 0);
            p_.linha++;
            p_.job.Imp(p_.linha, 1, linha);
        }
    }
    // A line without a product code takes its row and prints nothing.
    void Vazia() { Avanca(); }

private:
    TPaginaAvulsa& p_;
    TTransportador tr_;
    int corpo_;  // the body's rows, and every further line printed so far
};

void Pagina(TPaginaAvulsa& p) {
    print::TRDprint& j = p.job;
    const TLinha& n = p.nota;
    const std::int64_t chave = n.Chave("SEQUENCIAL_NOTA_SAIDA");
    const std::vector<TLinha> itens = Consulta(AvulsaSarvona_sql::Q_ItensSarvona, {{"seq_nota", db::Value(chave)}});
    // The body remark comes as up to three rows of 130 after the items.
    std::vector<std::string> observacoes;
    const std::string corpo = n.Texto("OBSERVACOES_CORPO");
    for (int k = 0; k < 3; ++k)
        if (core::Length(corpo) > 130 * k) observacoes.push_back(core::Copy(corpo, 130 * k + 1, 130));
    ImprimeCabecalho(j, kCabecalho, n, p.numero);
    p.linha = kLinhaCabecalho;
    // A description takes five lines at most; a remark's line breaks each start one.
    TCorpo b(p, static_cast<int>(itens.size() + observacoes.size()),
             5 * static_cast<int>(itens.size()) + core::Length(corpo) + 1);
    for (const TLinha& i : itens) {
        if (!i.Nulo("CODIGO_PRODUTO")) b.Produto(i);
        else b.Vazia();
    }
    for (const std::string& o : observacoes) b.Observacao(o);
    // The closing blocks on the last form.
    p.linha = 37;
    for (const std::string& o : ObservacoesIcms(chave))
        for (const std::string& pedaco : Pedacos(JuntaLinhas(o), 152, 3)) j.Imp(p.linha++, 1, pedaco);
    ImprimeTotais(j, kTotais, n, Mascara(kMoeda, n.Numero("FRETE")));
    ImprimeTransporteAvulsa(j, kTransporte, n);
    j.Imp(kCgcTransportadora.linha, kCgcTransportadora.coluna, CgcTransportadora(n));
    p.linha = 54;
    if (!Resumo(chave).empty()) {
        j.Imp(54, 2, "Nat. Op. Base Calculo ICMS                     Valor do ICMS  Aliquota");
        p.linha += ImprimeResumo(j, chave, {.linha = 55, .colunas = {2, 11, 24, 49, 66}, .larguraObservacao = 22}) + 1;
    }
    if (!n.Nulo("OBSERVACOES_ADICIONAIS")) {
        const std::vector<std::string> pedacos =
            Pedacos(JuntaLinhas(RemoveAcentos(n.Texto("OBSERVACOES_ADICIONAIS"))), 79, 5);
        for (std::size_t k = 0; k < pedacos.size(); ++k) {
            // The fifth only while it stays above the classifications.
            if (k == 4 && p.linha - 1 >= 59) break;
            j.Imp(p.linha++, 1, pedacos[k]);
        }
    }
    ImprimeLista(j, Classificacoes(chave), {59, 60}, {1, 18, 34, 50});
    Rodape(p);
}

}  // namespace

TLayoutAvulsa Layout() {
    TLayoutAvulsa l;
    l.nome = "ImprimeNotaAvulsaSarvona";
    l.campos = CamposCabecalho(kCabecalho);
    const std::vector<TCampo> t = CamposTransporteAvulsa(kTransporte);
    l.campos.insert(l.campos.end(), t.begin(), t.end());
    l.campos.push_back({"cgcTransportadora", "CGC_TRANSPORTADORA", kCgcTransportadora.linha, kCgcTransportadora.coluna});
    l.campos.push_back({"observacoesCorpo", "OBSERVACOES_CORPO", kLinhaCabecalho + 1, 1});
    l.campos.push_back({"adicionais", "OBSERVACOES_ADICIONAIS", 54, 1});
    l.geometria = kGeometria;
    l.confirma = true;
    l.setup = true;
    l.semEmpresa = true;
    l.imprime = &Pagina;
    return l;
}

}  // namespace layouts::avulsa::sarvona

void ImprimeNotaAvulsaSarvona(ui::Component* AOwner, print::TRDprint* RDprint) {
    using namespace layouts::avulsa;
    ImprimeAvulsas(LeJanela(AOwner, RDprint, true), sarvona::Layout());
}
