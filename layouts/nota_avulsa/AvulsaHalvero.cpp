// The halvero standalone invoices (AvulsaHalvero.h): the frame's run with the form's own
// body of goods and services carried over further forms; statements in AvulsaHalvero.sql.
#include "layouts/nota_avulsa/AvulsaHalvero.h"

#include <algorithm>

#include "layouts/kit/Campos.h"
#include "layouts/kit/Transporte.h"
#include "layouts/nota_avulsa/AvulsaHalvero.sql.h"
#include "platform/core/Decimal.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "shell/GlobalSessao.h"
#include "shell/GlobalTexto.h"

namespace layouts::avulsa::halvero {
namespace {

namespace sql = AvulsaHalvero_sql;

const char* const kMoeda = "###,###,##0.00";

// A field of the form: its place, the first characters it keeps (0: all) and its font
// (normal: the job's own pitch). A field without a column is the unit's to compose.
struct TCampoHalvero {
    TCampo campo;
    int corte = 0;
    print::TTipoFonte fonte = print::normal;
};

// The header, on every page of an invoice (the server's time on the further ones only).
const std::vector<TCampoHalvero> kCabecalho{
    {{"xx", nullptr, 6, 52, 2}},
    {{"numero", nullptr, 6, 70, 6}, 0, print::expandido},
    {{"natureza", "DESCRICAO_NATUREZA_OPERACAO", 11, 2}, 40, print::comp17},
    {{"codigoNatureza", "CODIGO_NATUREZA_OPERACAO", 11, 28}, 0, print::comp20},
    {{"cliente", "NOME_CLIENTE", 14, 2}, 94, print::comp17},
    {{"documento", "CGC_CLIENTE", 14, 53}},
    {{"emissao", "DATA_EMISSAO", 14, 73}},
    {{"endereco", "ENDERECO_CLIENTE", 16, 2}, 77, print::comp17},
    {{"bairro", "BAIRRO_CLIENTE", 16, 49}, 23, print::comp17},
    {{"cep", "CEP_CLIENTE", 16, 62}},
    {{"saida", "DATA_SAIDA", 16, 73}},
    {{"cidade", "CIDADE_CLIENTE", 18, 2}},
    {{"fone", "FONE_CLIENTE", 18, 38}, 0, print::comp17},
    {{"uf", "UF_CLIENTE", 18, 49}},
    {{"inscricao", "INSCRICAO_ESTADUAL_CLIENTE", 18, 53}},
};
const TPos kHora{18, 74};

// The totals, carrier, volumes and stub of the last page (amounts right-aligned in 10).
const std::vector<TCampoHalvero> kRodape{
    {{"observacaoCorpo", nullptr, 36, 2}, 0, print::comp12},
    {{"baseIcms", "BASE_ICMS", 47, 3, 10, kMoeda, true}},
    {{"icms", "IMPOSTO_ICMS", 47, 20, 10, kMoeda, true}},
    {{"totalProdutos", nullptr, 47, 70, 10}},
    {{"frete", "FRETE", 49, 3, 10, kMoeda, true}},
    {{"despesas", "DESPESAS_ACESSORIAS", 49, 36, 10, kMoeda, true}},
    {{"ipi", "VALOR_TOTAL_IPI", 49, 50, 10, kMoeda, true}},
    {{"total", "VALOR_TOTAL", 49, 70, 10, kMoeda, true}},
    {{"razaoTransportadora", "RAZAO_SOCIAL_TRANSPORTADORA", 52, 2}},
    {{"tipoFrete", "TIPO_FRETE", 52, 50}},
    {{"placa", "PLACA_VEICULO", 52, 53}, 0, print::comp12},
    {{"cgcTransportadora", "CGC_TRANSPORTADORA", 52, 65}},
    {{"enderecoTransportadora", "ENDERECO_TRANSPORTADORA", 54, 2}},
    {{"cidadeTransportadora", "CIDADE_TRANSPORTADORA", 54, 44}},
    {{"ufTransportadora", "UF_TRANSPORTADORA", 54, 62}},
    {{"inscricaoTransportadora", "INSCRICAO_ESTADUAL_TRANSP", 54, 66}},
    {{"volumes", "QUANTIDADE_VOLUMES", 56, 6}},
    {{"especie", "ESPECIE_VOLUMES", 56, 19}},
    {{"marca", nullptr, 56, 33}},
    {{"pesoBruto", "PESO_BRUTO", 56, 56, 10, "###.00", true}},
    {{"pesoLiquido", "PESO_LIQUIDO", 56, 70, 10, "###.00", true}},
    {{"canhotoCliente", "NOME_CLIENTE", 69, 24}, 60, print::comp17},
    {{"canhotoValor", "VALOR_TOTAL", 69, 57, 10, "#0.00", true}},
    {{"canhotoNumero", nullptr, 69, 71, 6}, 0, print::expandido},
};
// The ISS boxes, on an invoice with services.
const TPos kValorIss{42, 70}, kTotalServicos{44, 70};
const TPos kFolha{65, 13};

// The instalments from row 21, three to a row: each one's due date and value columns.
const int kPrimeiraParcela = 21;
const TPos kParcelas[3] = {{8, 19}, {34, 45}, {60, 71}};

// The product line's columns; a description's first 27 characters on it, then pieces of 32.
struct TMapaProduto {
    int primeiraLinha, codigo, descricao, natureza, classificacao, situacao, unidade, quantidade, unitario, total,
        icms;
};
const TMapaProduto kProduto{.primeiraLinha = 25,
                            .codigo = 2,
                            .descricao = 8,
                            .natureza = 31,
                            .classificacao = 36,
                            .situacao = 40,
                            .unidade = 44,
                            .quantidade = 46,
                            .unitario = 55,
                            .total = 65,
                            .icms = 76};
const int kPrimeiraServico = 39, kColunaServico = 8;
const int kProdutosPorPagina = 10, kServicosPorPagina = 5;
const int kLinhaAdicionais = 59, kColunaAdicionais = 2;

// Each area's amount, only once there is one, carried on the area's row and brought on the
// next form's first row.
TRegraTransporte Regra(int colunaTrazido, int linhaContinuacao) {
    TRegraTransporte r;
    r.aTransportar = {28, "A TRANSPORTAR....    ", "##,###,##0.00"};
    r.deTransporte = {colunaTrazido, "DE TRANSPORTE ..... ", kMoeda};
    r.soComTotal = true;
    r.linhaContinuacao = linhaContinuacao;
    return r;
}
const TRegraTransporte kTransporteProdutos = Regra(8, kProduto.primeiraLinha - 1);
const TRegraTransporte kTransporteServicos = Regra(2, kPrimeiraServico - 1);

// A page that goes on: its totals and carrier boxes (and the ISS boxes of an invoice with
// services) filled, so that nothing can be written in them afterwards.
struct TFila {
    int linha, coluna, n;
};
const std::vector<TFila> kAsteriscos{
    {47, 2, 10},  {47, 20, 10}, {47, 36, 10}, {47, 50, 10}, {47, 67, 10}, {49, 2, 10},  {49, 20, 10},
    {49, 36, 10}, {49, 50, 10}, {49, 67, 10}, {52, 2, 20},  {52, 53, 10}, {52, 63, 2},  {52, 67, 10},
    {54, 2, 20},  {54, 44, 20}, {54, 63, 2},  {54, 67, 10}, {56, 2, 2},   {56, 15, 10}, {56, 33, 10},
    {56, 44, 10}, {56, 57, 10}, {56, 71, 10}};
const std::vector<TFila> kAsteriscosServicos{{42, 70, 6}, {44, 70, 6}};

void Imprime(print::TRDprint& j, const TCampoHalvero& c, const std::string& texto) {
    const std::string t = c.corte ? core::Copy(texto, 1, c.corte) : texto;
    if (c.fonte == print::normal) j.Imp(c.campo.linha, c.campo.coluna, t);
    else j.ImpF(c.campo.linha, c.campo.coluna, t, c.fonte);
}

// The map's fields in its order: a field with a column as its mask and width say, the
// others as `compoe` answers (nothing where it answers none).
template <class Compoe>
void ImprimeMapa(print::TRDprint& j, const std::vector<TCampoHalvero>& mapa, const TLinha& nota, Compoe compoe) {
    for (const TCampoHalvero& c : mapa) {
        std::optional<std::string> texto = compoe(c.campo);
        if (!texto && !c.campo.dado) continue;
        if (!texto) {
            texto = c.campo.formato ? Mascara(c.campo.formato, nota.Numero(c.campo.dado)) : nota.Texto(c.campo.dado);
            if (c.campo.direita) texto = PreencheEsquerdaKit(*texto, c.campo.largura);
        }
        Imprime(j, c, *texto);
    }
}

std::vector<TCampo> Campos(const std::vector<TCampoHalvero>& mapa) {
    std::vector<TCampo> c;
    for (const TCampoHalvero& m : mapa) c.push_back(m.campo);
    return c;
}

// A carrier's document as stored when it is "." or empty, else masked.
std::string DocumentoTransportadora(const TLinha& nota) {
    std::string cgc = nota.Texto("CGC_TRANSPORTADORA");
    if (cgc.empty() || cgc == ".") return cgc;
    return FormataCNPJ(cgc);
}

// The working state of one invoice, from its first page to its last.
struct THalvero {
    explicit THalvero(TPaginaAvulsa& pagina)
        : p(pagina), transporteProdutos(kTransporteProdutos, 0, &pagina.job),
          transporteServicos(kTransporteServicos, 0, &pagina.job) {}
    TPaginaAvulsa& p;
    TLinha dados;
    std::vector<TLinha> produtos, servicos;
    std::size_t produto = 0, servico = 0;
    int linhaProduto = kProduto.primeiraLinha, linhaServico = kPrimeiraServico;
    int linhasProdutos = 0;  // product lines on the page (the "DE TRANSPORTE" one included)
    int estimativa = 0, servicosRestantes = 0;
    int paginas = 1;
    TTransportador transporteProdutos, transporteServicos;  // their running totals
    double totalRetido = 0;
    std::string pendente;  // what is left of the current service's description
    bool progresso = false;
    bool ProdutosFim() const { return produto >= produtos.size(); }
    bool ServicosFim() const { return servico >= servicos.size(); }
};

void Cabecalho(THalvero& h, bool continuacao) {
    print::TRDprint& j = h.p.job;
    const TLinha& n = h.p.nota;
    ImprimeMapa(j, kCabecalho, n, [&](const TCampo& c) -> std::optional<std::string> {
        const std::string nome = c.nome;
        if (nome == "xx") return "XX";
        if (nome == "numero") return NumeroFormulario(h.p.numero);
        if (nome == "codigoNatureza") return CodigoNatureza(n.Texto("CODIGO_NATUREZA_OPERACAO"));
        if (nome == "documento") return DocumentoCliente(n.Texto("TIPO_PESSOA"), n.Texto("CGC_CLIENTE"));
        if (nome == "inscricao") return InscricaoCliente(n);
        return std::nullopt;
    });
    if (continuacao) j.Imp(kHora.linha, kHora.coluna, core::FormatDateTime("hh:nn:ss", DataHoraServidor()));
}

void Asteriscos(THalvero& h) {
    print::TRDprint& j = h.p.job;
    auto fila = [&](const TFila& f) { j.Imp(f.linha, f.coluna, ReplicaCaractere(U'*', f.n)); };
    if (!h.servicos.empty())
        for (const TFila& f : kAsteriscosServicos) fila(f);
    for (const TFila& f : kAsteriscos) fila(f);
    j.ImpF(69, 71, NumeroFormulario(h.p.numero), print::expandido);
}

// The page goes on: each area's amount carried, the boxes filled, the header again on the
// next form and each amount brought on its area's first row.
void QuebraPagina(THalvero& h) {
    print::TRDprint& j = h.p.job;
    h.transporteProdutos.Carrega(h.linhaProduto);
    h.transporteServicos.Carrega(h.linhaServico);
    Asteriscos(h);
    j.Novapagina();
    h.paginas++;
    Cabecalho(h, true);
    h.linhaProduto = kProduto.primeiraLinha;
    h.linhaServico = kPrimeiraServico;
    h.linhasProdutos = 0;
    if (h.transporteProdutos.Traz(h.linhaProduto)) {
        h.linhaProduto++;
        h.linhasProdutos = 1;
    }
    if (h.transporteServicos.Traz(h.linhaServico)) h.linhaServico++;
    h.progresso = true;
}

// The service area, once the goods are done or fill theirs: up to five description lines
// of 27 characters, each service's withholding after its last; then the page goes on when
// anything is left. True when it did.
bool ImprimeServicos(THalvero& h) {
    if (!h.ProdutosFim() && h.linhasProdutos < kProdutosPorPagina) return false;
    print::TRDprint& j = h.p.job;
    int linhas = 0;
    bool quebra = false;
    while (!h.ServicosFim() && linhas < kServicosPorPagina) {
        if (!h.ProdutosFim() && h.servicosRestantes == 1) break;
        linhas++;
        const TLinha& s = h.servicos[h.servico];
        if (h.pendente.empty()) {
            h.transporteServicos.Conta(0, s.Numero("VALOR_TOTAL"));
            h.pendente = Descricao(s);
        }
        j.ImpF(h.linhaServico, kColunaServico, core::Copy(h.pendente, 1, 27), print::comp12);
        h.pendente = core::Copy(h.pendente, 28, core::Length(h.pendente));
        h.progresso = true;
        if (core::Length(h.pendente) > 1) {
            if (linhas == kServicosPorPagina) {
                quebra = true;
                break;
            }
            h.linhaServico++;
            linhas++;
            j.ImpF(h.linhaServico, kColunaServico, RemoveAcentosLetras(core::Copy(h.pendente, 1, 27)), print::comp12);
            h.pendente = core::Copy(h.pendente, 28, core::Length(h.pendente));
        }
        if (h.pendente.empty() && s.Numero("IRRF") > 0) {
            h.linhaServico++;
            h.totalRetido = core::DecimalValue(h.totalRetido + s.Numero("IRRF") / 100 * s.Numero("VALOR_TOTAL"));
            j.ImpF(h.linhaServico, kColunaServico, "Imposto de Renda Retido na Fonte " + Mascara(kMoeda, h.totalRetido),
                   print::comp12);
        }
        if (h.pendente.empty()) h.servico++;
        h.linhaServico++;
        h.servicosRestantes--;
    }
    if (!quebra && h.ProdutosFim() && h.ServicosFim() && h.pendente.empty()) return false;
    QuebraPagina(h);
    return true;
}

void ImprimeProduto(THalvero& h) {
    const TMapaProduto& m = kProduto;
    print::TRDprint& j = h.p.job;
    const TLinha& item = h.produtos[h.produto];
    const int l = h.linhaProduto;
    auto imp = [&](int coluna, const std::string& texto) { j.ImpF(l, coluna, texto, print::comp12); };
    h.transporteProdutos.Conta(0, item.Numero("VALOR_TOTAL"));
    if (!item.Nulo("CODIGO_PRODUTO"))
        imp(m.codigo, PreencheEsquerdaKit(CodigoProduto("#####", item.Texto("CODIGO_PRODUTO")), 5));
    imp(m.natureza, Corta(item.Texto("CODIGO_NATUREZA_OPERACAO"), 25));
    imp(m.classificacao, Corta(item.Texto("CODIGO_CLASSIFICACAO"), 4));
    imp(m.situacao, item.Texto("CODIGO_SITUACAO_TRIBUTARIA"));
    imp(m.unidade, Corta(item.Texto("CODIGO_UNIDADE_MEDIDA"), 3));
    imp(m.quantidade, PreencheEsquerdaKit(Mascara("00#.###", item.Numero("QUANTIDADE")), 7));
    imp(m.unitario, PreencheEsquerdaKit(Mascara(kMoeda, item.Numero("VALOR_UNITARIO")), 9));
    imp(m.total, PreencheEsquerdaKit(Mascara(kMoeda, item.Numero("VALOR_TOTAL")), 10));
    imp(m.icms, Mascara("#0", item.Numero("ICMS")));
    h.linhasProdutos++;
    const std::string descricao = Descricao(item);
    imp(m.descricao, core::Copy(descricao, 1, 27));
    // Up to six pieces of 32 more; what lies past the 219th character is not printed.
    for (int inicio = 28; inicio <= 188 && core::Length(descricao) > inicio - 1; inicio += 32) {
        h.linhaProduto++;
        h.linhasProdutos++;
        // A piece that opens a new page is one of its lines.
        if (ImprimeServicos(h)) h.linhasProdutos++;
        j.ImpF(h.linhaProduto, m.descricao, core::Copy(descricao, inicio, 32), print::comp12);
    }
    h.produto++;
    h.linhaProduto++;
    h.estimativa--;
    h.progresso = true;
}

void Corpo(THalvero& h) {
    while (!h.ProdutosFim() || !h.ServicosFim()) {
        h.progresso = false;
        // The last product line waits while many services are still to come...
        if (!h.ProdutosFim() && (h.estimativa > 1 || (h.estimativa == 1 && h.servicosRestantes <= 12)))
            ImprimeProduto(h);
        ImprimeServicos(h);
        // ...but not while nothing else moves: then it prints.
        if (!h.progresso && !h.ProdutosFim()) ImprimeProduto(h);
        if (!h.progresso) throw core::Exception("A nota " + NumeroFormulario(h.p.numero) + " não pôde ser paginada.");
    }
}

int Pecas27(const std::string& texto) { return (core::Length(texto) + 26) / 27; }

// The body-line estimate: a product 1 plus, past 27 characters, its pieces of 27 (at most
// 4); a service past 27 characters its pieces of 27.
int Estimativa(const std::vector<TLinha>& produtos, const std::vector<TLinha>& servicos) {
    int e = 0;
    for (const TLinha& p : produtos) {
        const std::string d = p.Texto("DESCRICAO");
        e += 1 + (core::Length(d) > 27 ? std::min(Pecas27(d), 4) : 0);
    }
    for (const TLinha& s : servicos) {
        const std::string d = s.Texto("DESCRICAO");
        if (core::Length(d) > 27) e += Pecas27(d);
    }
    return e;
}

void Parcelas(THalvero& h) {
    print::TRDprint& j = h.p.job;
    const std::vector<TLinha> titulos = avulsa::Titulos(h.p.nota.Chave("SEQUENCIAL_NOTA_SAIDA"), h.p.numero);
    for (std::size_t k = 0; k < titulos.size(); ++k) {
        const int linha = kPrimeiraParcela + static_cast<int>(k / 3);
        const TPos& pos = kParcelas[k % 3];
        // The first column's further instalments in the shorter mask.
        const char* mascara = k % 3 == 0 && k > 0 ? "###,##0.00" : kMoeda;
        j.Imp(linha, pos.linha, titulos[k].Texto("DATA_VENCIMENTO"));
        j.Imp(linha, pos.coluna, AlinhaDireita(Mascara(mascara, titulos[k].Numero("VALOR")), 10));
    }
}

// The additional data from row 59: the tax note (a public body's ICMS, else the reduced
// bases), the additional remarks where the note leaves room for them, the ICMS remarks.
void Adicionais(THalvero& h) {
    print::TRDprint& j = h.p.job;
    const TLinha& n = h.p.nota;
    const std::int64_t chave = n.Chave("SEQUENCIAL_NOTA_SAIDA");
    int linha = kLinhaAdicionais;
    bool adicionais = false;
    if (h.dados.Numero("VENDA_ORGAO_PUBLICO") != 0) {
        const std::vector<TLinha> icms = Consulta(sql::IcmsOrgaoPublicoAvulsa, {{"sequencial_nota_saida", db::Value(chave)}});
        if (!icms.empty() && icms.front().Numero("VALOR_ICMS") > 0) {
            j.ImpF(linha, kColunaAdicionais,
                   "Valor do ICMS descontado R$ " + Mascara("#,###,##0.00", icms.front().Numero("VALOR_ICMS")), print::comp12);
            linha++;
        }
        adicionais = true;
    } else {
        const std::vector<TLinha> bases = Consulta(sql::BasesReduzidasAvulsa, {{"sequencial_nota", db::Value(chave)}});
        for (const TLinha& b : bases) {
            j.ImpF(linha, kColunaAdicionais, b.Texto("OBSERVACAO"), print::comp17);
            j.ImpF(linha, 29, PreencheEsquerdaKit(Mascara(kMoeda, b.Numero("BASE_CALCULO")), 10), print::comp17);
            linha++;
        }
        adicionais = bases.empty() && Consulta(sql::ProdutoCadastrado, {{"sequencial_nota", db::Value(chave)}}).empty();
    }
    if (adicionais && !n.Nulo("OBSERVACOES_ADICIONAIS")) {
        for (const std::string& pedaco : Pedacos(JuntaLinhas(n.Texto("OBSERVACOES_ADICIONAIS")), 70, 4))
            j.ImpF(linha++, kColunaAdicionais, pedaco, print::comp17);
        linha++;
    }
    for (const std::string& o : ObservacoesIcms(chave))
        for (const std::string& pedaco : Pedacos(JuntaLinhas(o), 70, 4)) j.ImpF(linha++, kColunaAdicionais, pedaco, print::comp17);
}

void Rodape(THalvero& h) {
    print::TRDprint& j = h.p.job;
    const TLinha& n = h.p.nota;
    const std::string corpo = JuntaLinhas(n.Texto("OBSERVACOES_CORPO"));
    ImprimeMapa(j, kRodape, n, [&](const TCampo& c) -> std::optional<std::string> {
        const std::string nome = c.nome;
        if (nome == "observacaoCorpo") return core::Copy(corpo, 1, 95);
        if (nome == "totalProdutos") return PreencheEsquerdaKit(Mascara(kMoeda, h.dados.Numero("VALOR_TOTAL_PRODUTO")), 10);
        if (nome == "cgcTransportadora") return DocumentoTransportadora(n);
        if (nome == "marca") return h.dados.Texto("MARCA");
        if (nome == "canhotoNumero") return NumeroFormulario(h.p.numero);
        return std::nullopt;
    });
    if (core::Length(corpo) > 95) j.ImpF(37, 2, core::Copy(corpo, 96, 95), print::comp12);
    if (!h.servicos.empty()) {
        const TIss iss = Iss(n.Chave("SEQUENCIAL_NOTA_SAIDA"));
        j.Imp(kValorIss.linha, kValorIss.coluna, PreencheEsquerdaKit(Mascara(kMoeda, iss.valor), 10));
        j.Imp(kTotalServicos.linha, kTotalServicos.coluna, PreencheEsquerdaKit(Mascara(kMoeda, iss.totalServicos), 10));
    }
    // The invoice's sheets, on its last, when it has more than one.
    if (h.paginas > 1) {
        const std::string folhas = core::FormatFloat("00", h.paginas);
        j.Imp(kFolha.linha, kFolha.coluna, "Folha " + folhas + " / " + folhas);
    }
}

std::vector<TLinha> ItensHalvero(std::int64_t nota, const char* tipo) {
    return Consulta(sql::Q_ItensHalvero, {{"SEQ_NOTA", db::Value(nota)}, {"tipo", db::Value(std::string(tipo))}});
}

void Nota(TPaginaAvulsa& p) {
    const std::int64_t chave = p.nota.Chave("SEQUENCIAL_NOTA_SAIDA");
    THalvero h{p};
    const std::vector<TLinha> dados = Consulta(sql::DadosHalvero, {{"sequencial_nota_saida", db::Value(chave)}});
    if (!dados.empty()) h.dados = dados.front();
    h.produtos = ItensHalvero(chave, "P");
    h.servicos = ItensHalvero(chave, "S");
    h.estimativa = Estimativa(h.produtos, h.servicos);
    h.servicosRestantes = static_cast<int>(h.servicos.size());
    Cabecalho(h, false);
    Parcelas(h);
    Corpo(h);
    Adicionais(h);
    Rodape(h);
}

const TGeometria kHalvero{.linhas = 72,
                          .colunas = 83,
                          .lpp = print::TTamanhoQteLPP::Seis,
                          .fonte = print::TFonteTamanhoPadrao::S10cpp,
                          .gerenciador = true};

}  // namespace

TLayoutAvulsa Layout() {
    TLayoutAvulsa l;
    l.nome = "ImprimeNotaAvulsaHalvero";
    l.campos = Campos(kCabecalho);
    const std::vector<TCampo> rodape = Campos(kRodape);
    l.campos.insert(l.campos.end(), rodape.begin(), rodape.end());
    l.geometria = kHalvero;
    l.previa = true;
    l.semEmpresa = true;
    l.imprime = &Nota;
    return l;
}

}  // namespace layouts::avulsa::halvero

void ImprimeNotaAvulsaHalvero(ui::Component* AOwner, print::TRDprint* RDprint) {
    using namespace layouts::avulsa;
    ImprimeAvulsas(LeJanela(AOwner, RDprint, false), halvero::Layout());
}
