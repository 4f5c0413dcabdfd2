// The quarlen standalone invoices (AvulsaQuarlen.h): the kit's run with the form's own two
// areas (`TAreasQuarlen`, whose page break is `ImprimeServicosQuebraPagina`) on the kit's
// carry-over; statements in AvulsaQuarlen.sql, the recording's in NotaAvulsa.sql.
#include "layouts/nota_avulsa/AvulsaQuarlen.h"

#include <algorithm>

#include "layouts/kit/Campos.h"
#include "layouts/kit/Execucao.h"
#include "layouts/kit/Transporte.h"
#include "layouts/nota_avulsa/AvulsaQuarlen.sql.h"
#include "layouts/nota_avulsa/NotaAvulsa.sql.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Text.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Dialogs.h"
#include "shell/GlobalSessao.h"
#include "shell/GlobalTexto.h"

namespace layouts::avulsa::quarlen {
namespace {

namespace sql = AvulsaQuarlen_sql;

const char* const kMoeda = "###,###,##0.00";
const char* const kQuantidade = "00#.###";
const char* const kUnitario = "###,##0.0000";
const char* const kPercentual = "##0.00%";

// The text filled with blanks up to `largura`: before it on the side "D", after it on any
// other; a text as long or longer comes back whole.
std::string CompletaTexto(const std::string& texto, int largura, const std::string& lado) {
    const int falta = largura - core::Length(texto);
    if (falta <= 0) return texto;
    const std::string brancos(static_cast<std::size_t>(falta), ' ');
    return lado == "D" ? brancos + texto : texto + brancos;
}

// Right-justified in `largura`, its blanks not printed: on this form a field may begin where
// the one before it ends (a service's price and amount, an instalment's due date and value),
// and the blanks would wipe that one's last characters.
void ImprimeDireita(print::TRDprint& j, int linha, int coluna, const std::string& texto, int largura) {
    const int brancos = core::Length(CompletaTexto(texto, largura, "D")) - core::Length(texto);
    j.Imp(linha, coluna + brancos, texto);
}

// A tax remark at column 7 from `linha`, its lines joined, in pieces of 46 (the fifth of 25;
// what lies past the 209th character is not printed), each on a row of its own; `linha` ends
// below the last piece printed.
void ImprimeObservacao(const std::string& texto, int& linha, print::TRDprint& job) {
    const std::string junto = JuntaLinhas(texto);
    const struct { int inicio, n; } pecas[] = {{1, 46}, {47, 46}, {93, 46}, {139, 46}, {185, 25}};
    for (const auto& p : pecas) {
        const std::string pedaco = core::Copy(junto, p.inicio, p.n);
        if (pedaco.empty()) continue;
        job.Imp(linha, 7, pedaco);
        linha++;
    }
}

// The header, on every page of an invoice.
const std::vector<TCampo> kCabecalho{
    {"numero", nullptr, 3, 86, 6},
    {"xx", nullptr, 4, 63, 2},
    {"natureza", nullptr, 11, 1, 30},
    {"codigoNatureza", "CODIGO_NATUREZA_OPERACAO", 11, 33},
    {"cliente", nullptr, 14, 2},
    {"documento", nullptr, 14, 63, 18},
    {"emissao", "DATA_EMISSAO", 14, 86, 10},
    {"endereco", "ENDERECO_CLIENTE", 16, 2},
    {"bairro", "BAIRRO_CLIENTE", 16, 49},
    {"cep", "CEP_CLIENTE", 16, 73},
    {"saida", "DATA_SAIDA", 16, 86, 10},
    {"cidade", "CIDADE_CLIENTE", 18, 2},
    {"fone", "FONE_CLIENTE", 18, 45},
    {"uf", "UF_CLIENTE", 18, 59},
    {"inscricao", nullptr, 18, 63},
};
// The nature of operation's box: "code-description" cut to 30, to 25 on a further page.
const int kNatureza = 30, kNaturezaContinuacao = 25;

// The totals, carrier and volumes of the last page (the ISS boxes only with services).
const std::vector<TCampo> kRodape{
    {"valorIss", nullptr, 48, 84, 10},
    {"totalServicos", nullptr, 53, 84, 10},
    {"baseIcms", "BASE_ICMS", 58, 8, 1, kMoeda},
    {"icms", "IMPOSTO_ICMS", 58, 24, 1, kMoeda},
    {"baseSubstituicao", nullptr, 58, 50, 4},
    {"icmsSubstituicao", nullptr, 58, 70, 4},
    {"totalProdutos", nullptr, 58, 82},
    {"frete", "FRETE", 60, 8, 1, kMoeda},
    {"seguro", nullptr, 60, 24, 4},
    {"despesas", "DESPESAS_ACESSORIAS", 60, 50, 1, kMoeda},
    {"ipi", "VALOR_TOTAL_IPI", 60, 70, 1, kMoeda},
    {"total", "VALOR_TOTAL", 60, 82, 1, kMoeda},
    {"razaoTransportadora", "RAZAO_SOCIAL_TRANSPORTADORA", 63, 4},
    {"tipoFrete", "TIPO_FRETE", 63, 56},
    {"placa", "PLACA_VEICULO", 63, 60},
    {"cgcTransportadora", "CGC_TRANSPORTADORA", 63, 75},
    {"enderecoTransportadora", "ENDERECO_TRANSPORTADORA", 65, 4},
    {"cidadeTransportadora", "CIDADE_TRANSPORTADORA", 65, 48},
    {"ufTransportadora", "UF_TRANSPORTADORA", 65, 70},
    {"inscricaoTransportadora", "INSCRICAO_ESTADUAL_TRANSP", 65, 75},
    {"volumes", "QUANTIDADE_VOLUMES", 67, 10},
    {"especie", "ESPECIE_VOLUMES", 67, 20},
    {"pesoBruto", "PESO_BRUTO", 67, 72, 1, "###.000"},
    {"pesoLiquido", "PESO_LIQUIDO", 67, 85, 1, "###.000"},
    {"numeroRodape", nullptr, 84, 87, 6},
};
const TPos kNumeroRodape{84, 87};

// The additional data from row 70: the remarks, then the tax remarks.
const TPos kAdicionais{70, 7};

// The instalments, first page only: the payment condition, then six titles, three columns
// of two rows, each one's due date and value (right-aligned in 13).
const TPos kCondicao{21, 1};
struct TParcela {
    int linha, vencimento, valor;
};
const TParcela kParcelas[6] = {{21, 28, 36}, {22, 28, 36}, {21, 51, 59}, {22, 51, 59}, {21, 74, 82}, {22, 74, 82}};

// A goods line's columns; the description's first piece on its row, the further ones under it.
struct TMapaProduto {
    int primeiraLinha, codigo, descricao, situacao, unidade, quantidade, unitario, total, icms;
};
const TMapaProduto kProduto{.primeiraLinha = 26,
                            .codigo = 1,
                            .descricao = 8,
                            .situacao = 57,
                            .unidade = 62,
                            .quantidade = 65,
                            .unitario = 74,
                            .total = 84,
                            .icms = 95};
// A service's columns; its discounts' description at `descricaoDesconto`, rate and amount
// under the price and amount.
struct TMapaServico {
    int primeiraLinha, descricao, quantidade, unitario, total, descricaoDesconto;
};
const TMapaServico kServico{
    .primeiraLinha = 42, .descricao = 5, .quantidade = 50, .unitario = 65, .total = 74, .descricaoDesconto = 8};

// What each area holds on a page: goods lines (their discounts not counted); services as
// passes while no more than this many lines are used (so thirteen).
const int kLinhasArea = 12;
const int kPeca = 45;  // the descriptions' pieces

// A page that goes on: its totals and carrier boxes filled (the ISS boxes with services).
struct TFila {
    int linha, coluna, n;
};
const std::vector<TFila> kAsteriscos{{58, 8, 6},  {58, 24, 6}, {58, 50, 6}, {58, 70, 6},  {58, 82, 6}, {60, 8, 6},
                                     {60, 24, 6}, {60, 50, 6}, {60, 70, 6}, {60, 82, 6},  {63, 4, 16}, {63, 56, 1},
                                     {63, 60, 8}, {63, 75, 8}, {65, 4, 16}, {65, 48, 16}, {65, 70, 2}, {65, 75, 9},
                                     {67, 10, 3}, {67, 20, 5}, {67, 72, 7}, {67, 85, 7}};
const std::vector<TFila> kAsteriscosServicos{{48, 86, 6}, {53, 86, 6}};

// A row of an area: a line of the invoice or one of its discounts, with its description as
// the list reads it (a goods line's without its leading blanks).
struct TLinhaArea {
    bool desconto = false;
    TLinha linha;
    std::string descricao;
};

std::vector<TLinhaArea> Lista(std::int64_t nota, const char* tipo) {
    std::vector<TLinha> itens = ItensDoTipo(nota, tipo);
    // The form lists the lines in the text order of their keys (key 10 before key 9).
    std::stable_sort(itens.begin(), itens.end(), [](const TLinha& a, const TLinha& b) {
        return a.Texto("SEQUENCIAL_ITEM_NOTA_SERVICO") < b.Texto("SEQUENCIAL_ITEM_NOTA_SERVICO");
    });
    const bool produtos = std::string(tipo) == "P";
    std::vector<TLinhaArea> l;
    for (const TLinha& i : itens) {
        const std::string d = i.Texto("DESCRICAO");
        l.push_back({false, i, produtos ? TiraEspacosEsquerda(d) : d});
    }
    const std::vector<TLinha> descontos = Consulta(
        sql::DescontosQuarlen, {{"sequencial_nota_saida", db::Value(nota)}, {"tipo", db::Value(std::string(tipo))}});
    for (const TLinha& d : descontos) l.push_back({true, d, d.Texto("DESCRICAO")});
    return l;
}

std::string Documento(const std::string& tipoPessoa, const std::string& cgc) {
    auto c = [&](int inicio, int n) { return core::Copy(cgc, inicio, n); };
    if (tipoPessoa == "J") return c(1, 2) + "." + c(3, 3) + "." + c(6, 3) + "/" + c(9, 4) + "-" + c(13, 2);
    return c(1, 3) + "." + c(4, 3) + "." + c(7, 3) + "-" + c(10, 2);
}

std::string Inscricao(const TLinha& nota) {
    const std::vector<TLinha> l =
        Consulta(sql::InscricaoQuarlen, {{"inscricao", db::Value(nota.Texto("INSCRICAO_ESTADUAL_CLIENTE"))},
                                         {"tipo_pessoa", db::Value(nota.Texto("TIPO_PESSOA"))},
                                         {"uf", db::Value(nota.Texto("UF_CLIENTE"))}});
    return l.empty() ? "" : l.front().Texto("INSCRICAO_ESTADUAL_CLIENTE");
}

// One invoice on its pages: its number, its tax number and its own data.
struct TQuarlen {
    TPaginaAvulsa& p;
    TLinha dados;
    std::string documento;
};

void Cabecalho(TQuarlen& q, bool continuacao) {
    const TLinha& n = q.p.nota;
    ImprimeCampos(q.p.job, kCabecalho, n, [&](const TCampo& c) -> std::optional<std::string> {
        const std::string nome = c.nome;
        if (nome == "numero") return NumeroFormulario(q.p.numero);
        if (nome == "xx") return "XX";
        if (nome == "natureza")
            return core::Copy(n.Texto("CODIGO_NATUREZA_OPERACAO") + "-" + n.Texto("DESCRICAO_NATUREZA_OPERACAO"), 1,
                              continuacao ? kNaturezaContinuacao : kNatureza);
        if (nome == "cliente") return q.dados.Texto("NOME_CLIENTE");
        if (nome == "documento") return q.documento;
        if (nome == "inscricao") return Inscricao(n);
        return std::nullopt;
    });
}

void Parcelas(TQuarlen& q) {
    print::TRDprint& j = q.p.job;
    const std::vector<TLinha> titulos =
        Consulta(sql::TitulosQuarlen, {{"sequencial_nota_saida", db::Value(q.p.nota.Chave("SEQUENCIAL_NOTA_SAIDA"))}});
    if (titulos.empty()) return;
    j.Imp(kCondicao.linha, kCondicao.coluna, "Condicao.:" + q.dados.Texto("DESCRICAO_PAGAMENTO"));
    // Titles after the sixth are not printed (the recording renames them all).
    for (std::size_t k = 0; k < titulos.size() && k < std::size(kParcelas); ++k) {
        const TParcela& pos = kParcelas[k];
        j.Imp(pos.linha, pos.vencimento, titulos[k].Texto("DATA_VENCIMENTO"));
        ImprimeDireita(j, pos.linha, pos.valor, Mascara(kMoeda, titulos[k].Numero("VALOR")), 13);
    }
}

// The body observation at `linha` of its area: one row on (four past 90 characters), then
// in pieces of 90, at most four. `linha` ends below the last piece printed, where a page
// that goes on carries the services' amount (on the observation's own row it would print
// over it).
void ObservacaoCorpo(TQuarlen& q, int& linha) {
    const std::string texto = JuntaLinhas(q.p.nota.Texto("OBSERVACOES_CORPO"));
    linha += core::Length(texto) > 90 ? 4 : 1;
    for (int k = 0; k < 4; ++k) {
        const std::string pedaco = core::Copy(texto, 1 + 90 * k, 90);
        if (pedaco.empty()) break;
        if (k > 0) linha++;
        q.p.job.Imp(linha, 7, pedaco);
    }
    if (!texto.empty()) linha++;
}

// The two areas: the goods from row 26, the services from row 42, each followed by the
// invoice's discounts. Goods go on until their area holds twelve lines; the services then,
// or once the goods are done, up to thirteen passes; a page that goes on carries each
// area's amount once there is one and starts with the header again and the amounts brought.
class TAreasQuarlen {
public:
    TAreasQuarlen(TQuarlen& q, std::vector<TLinhaArea> produtos, std::vector<TLinhaArea> servicos)
        : q_(q), produtos_(std::move(produtos)), servicos_(std::move(servicos)),
          transporteProdutos_(regra_, 0, &q.p.job), transporteServicos_(regra_, 0, &q.p.job) {
        // The line estimate: a goods row 1 plus its pieces of 45 past 45 characters (at most
        // 4); a service its pieces past 45 characters. Discounts count as lines of their list.
        for (const TLinhaArea& p : produtos_) {
            estimativa_++;
            if (core::Length(p.descricao) > kPeca) estimativa_ += std::min(Pecas(p.descricao), 4);
        }
        for (const TLinhaArea& s : servicos_) {
            servicosRestantes_++;
            if (core::Length(s.descricao) > kPeca) estimativa_ += Pecas(s.descricao);
        }
        primeiro_ = !produtos_.empty() ? Tipo::Produtos : !servicos_.empty() ? Tipo::Servicos : Tipo::Nenhum;
    }

    void Imprime() {
        while (!ProdutosFim() || !ServicosFim()) {
            progresso_ = false;
            // The last goods line waits while many services are still to come...
            if (!ProdutosFim() && (estimativa_ > 1 || (estimativa_ == 1 && servicosRestantes_ <= 12))) ImprimeProduto();
            ImprimeServicosQuebraPagina();
            // ...but not while nothing else moves: then it prints.
            if (!progresso_ && !ProdutosFim()) ImprimeProduto();
            if (!progresso_)
                throw core::Exception("A nota " + NumeroFormulario(q_.p.numero) + " não pôde ser paginada.");
        }
        if (primeiro_ == Tipo::Produtos) ObservacaoCorpo(q_, linhaProduto_);
    }

    bool TemServicos() const { return !servicos_.empty(); }

private:
    enum class Tipo { Nenhum, Produtos, Servicos };

    static int Pecas(const std::string& texto) { return (core::Length(texto) + kPeca - 1) / kPeca; }
    static TRegraTransporte Regra() {
        TRegraTransporte r;
        r.aTransportar = {28, "A TRANSPORTAR....    ", "##,###,##0.00"};
        r.deTransporte = {2, "DE TRANSPORTE ..... ", kMoeda};
        r.soComTotal = true;
        return r;
    }
    bool ProdutosFim() const { return produto_ >= produtos_.size(); }
    bool ServicosFim() const { return servico_ >= servicos_.size(); }

    void ImprimePeca(int linha, int coluna, const std::string& texto) {
        q_.p.job.Imp(linha, coluna, CompletaTexto(RemoveAcentosLetras(core::Copy(texto, 1, kPeca)), 38, "E"));
    }

    void CamposProduto(const TLinha& item, int l) {
        print::TRDprint& j = q_.p.job;
        const TMapaProduto& m = kProduto;
        if (!item.Nulo("CODIGO_PRODUTO"))
            ImprimeDireita(j, l, m.codigo, CodigoProduto("######", item.Texto("CODIGO_PRODUTO")), 6);
        j.Imp(l, m.situacao, item.Texto("CODIGO_SITUACAO_TRIBUTARIA"));
        j.Imp(l, m.unidade, Corta(item.Texto("CODIGO_UNIDADE_MEDIDA"), 3));
        ImprimeDireita(j, l, m.quantidade, Mascara(kQuantidade, item.Numero("QUANTIDADE")), 7);
        ImprimeDireita(j, l, m.unitario, Mascara(kUnitario, item.Numero("VALOR_UNITARIO")), 10);
        ImprimeDireita(j, l, m.total, Mascara(kMoeda, item.Numero("VALOR_TOTAL")), 10);
        ImprimeDireita(j, l, m.icms, Mascara("#0", item.Numero("ICMS")), 2);
    }

    void ImprimeProduto() {
        print::TRDprint& j = q_.p.job;
        const TLinhaArea& l = produtos_[produto_];
        if (!l.desconto) {
            // Only the goods run into the amount carried: a discount of an invoice with
            // services does not even print in this area.
            transporteProdutos_.Conta(0, l.linha.Numero("VALOR_TOTAL"));
            CamposProduto(l.linha, linhaProduto_);
            linhasProduto_++;
            const std::string descricao = JuntaLinhas(RemoveAcentos(l.descricao));
            ImprimePeca(linhaProduto_, kProduto.descricao, descricao);
            // Up to four pieces of 45 more; what lies past the 225th character is not printed.
            for (int inicio = kPeca + 1; inicio <= 4 * kPeca + 1 && core::Length(descricao) > inicio - 1;
                 inicio += kPeca) {
                linhaProduto_++;
                linhasProduto_++;
                // A piece that opens a new page is one of its lines.
                if (ImprimeServicosQuebraPagina()) linhasProduto_++;
                ImprimePeca(linhaProduto_, kProduto.descricao, core::Copy(descricao, inicio, kPeca));
            }
        } else if (servicos_.empty()) {
            // With services the discounts print in their area; here the row stays empty.
            j.Imp(linhaProduto_, kProduto.descricao, RemoveAcentosLetras(JuntaLinhas(l.descricao)));
            ImprimeDireita(j, linhaProduto_, kProduto.unitario, Mascara(kPercentual, l.linha.Numero("VALOR_UNITARIO")),
                           10);
            ImprimeDireita(j, linhaProduto_, kProduto.total, Mascara(kMoeda, l.linha.Numero("VALOR_TOTAL")), 10);
        }
        produto_++;
        linhaProduto_++;
        estimativa_--;
        progresso_ = true;
    }

    // Once the goods are done or fill their area: the services' passes (the last service
    // waits for the goods), the body observation of an invoice of services, then the page
    // goes on when anything is left. True when it did.
    bool ImprimeServicosQuebraPagina() {
        if (!ProdutosFim() && linhasProduto_ < kLinhasArea) return false;
        print::TRDprint& j = q_.p.job;
        const TMapaServico& m = kServico;
        int linhas = 0;
        while (!ServicosFim() && linhas <= kLinhasArea) {
            if (!ProdutosFim() && servicosRestantes_ == 1) break;
            linhas++;
            const TLinhaArea& s = servicos_[servico_];
            if (!s.desconto) {
                if (pendente_.empty()) {
                    transporteServicos_.Conta(0, s.linha.Numero("VALOR_TOTAL"));
                    ImprimeDireita(j, linhaServico_, m.quantidade, Mascara(kQuantidade, s.linha.Numero("QUANTIDADE")),
                                   7);
                    // A service's price as typed, even of unit '0' (its quantity then 0).
                    ImprimeDireita(j, linhaServico_, m.unitario, Mascara(kUnitario, s.linha.Numero("PRECO_LINHA")), 10);
                    ImprimeDireita(j, linhaServico_, m.total, Mascara(kMoeda, s.linha.Numero("VALOR_TOTAL")), 10);
                    pendente_ = JuntaLinhas(RemoveAcentos(s.descricao));
                }
                ImprimePeca(linhaServico_, m.descricao, pendente_);
                pendente_ = core::Copy(pendente_, kPeca + 1, core::Length(pendente_));
                // A single character left waits for the next pass, on a row of its own.
                if (core::Length(pendente_) > 1) {
                    linhaServico_++;
                    linhas++;
                    ImprimePeca(linhaServico_, m.descricao, pendente_);
                    pendente_ = core::Copy(pendente_, kPeca + 1, core::Length(pendente_));
                }
                if (pendente_.empty()) servico_++;
            } else {
                const int l = linhaServico_ + 1;
                j.Imp(l, m.descricaoDesconto,
                      CompletaTexto(RemoveAcentosLetras(core::Copy(JuntaLinhas(s.descricao), 1, 36)), 38, "E"));
                ImprimeDireita(j, l, m.unitario, Mascara(kPercentual, s.linha.Numero("VALOR_UNITARIO")), 10);
                ImprimeDireita(j, l, m.total, Mascara(kMoeda, s.linha.Numero("VALOR_TOTAL")), 10);
                servico_++;
            }
            linhaServico_++;
            servicosRestantes_--;
            progresso_ = true;
        }
        if (primeiro_ == Tipo::Servicos) ObservacaoCorpo(q_, linhaServico_);
        if (ProdutosFim() && ServicosFim() && pendente_.empty()) return false;
        QuebraPagina();
        return true;
    }

    void Fecha() {
        print::TRDprint& j = q_.p.job;
        auto fila = [&](const TFila& f) { j.Imp(f.linha, f.coluna, ReplicaCaractere(U'*', f.n)); };
        if (TemServicos())
            for (const TFila& f : kAsteriscosServicos) fila(f);
        for (const TFila& f : kAsteriscos) fila(f);
        // The plain number, its last six digits when longer.
        const std::string numero = std::to_string(q_.p.numero);
        j.Imp(kNumeroRodape.linha, kNumeroRodape.coluna,
              core::Length(numero) > 6 ? core::Copy(numero, core::Length(numero) - 5, 6) : numero);
    }

    void QuebraPagina() {
        transporteProdutos_.Carrega(linhaProduto_);
        transporteServicos_.Carrega(linhaServico_);
        Fecha();
        q_.p.job.Novapagina();
        Cabecalho(q_, true);
        linhaProduto_ = kProduto.primeiraLinha;
        linhaServico_ = kServico.primeiraLinha;
        // The goods lines are counted afresh on every page, with an amount brought or not.
        linhasProduto_ = 0;
        if (transporteProdutos_.Traz(linhaProduto_)) {
            linhasProduto_ = 1;
            linhaProduto_++;
        }
        if (transporteServicos_.Traz(linhaServico_)) linhaServico_++;
        progresso_ = true;
    }

    TQuarlen& q_;
    const TRegraTransporte regra_ = Regra();
    std::vector<TLinhaArea> produtos_, servicos_;
    std::size_t produto_ = 0, servico_ = 0;
    int linhaProduto_ = kProduto.primeiraLinha, linhaServico_ = kServico.primeiraLinha;
    int linhasProduto_ = 0;
    int estimativa_ = 0, servicosRestantes_ = 0;
    Tipo primeiro_ = Tipo::Nenhum;
    TTransportador transporteProdutos_, transporteServicos_;  // each area's running total
    std::string pendente_;                                    // what is left of the current service's description
    bool progresso_ = false;
};

void Rodape(TQuarlen& q, bool servicos) {
    const TLinha& n = q.p.nota;
    print::TRDprint& j = q.p.job;
    const TIss iss = servicos ? Iss(n.Chave("SEQUENCIAL_NOTA_SAIDA")) : TIss{};
    ImprimeCampos(j, kRodape, n, [&](const TCampo& c) -> std::optional<std::string> {
        const std::string nome = c.nome;
        if (nome == "valorIss" || nome == "totalServicos") {
            if (servicos)
                ImprimeDireita(j, c.linha, c.coluna,
                               Mascara(kMoeda, nome == "valorIss" ? iss.valor : iss.totalServicos), c.largura);
            return std::nullopt;
        }
        if (nome == "baseSubstituicao" || nome == "icmsSubstituicao" || nome == "seguro") return "0,00";
        if (nome == "totalProdutos") return Mascara(kMoeda, q.dados.Numero("VALOR_TOTAL_PRODUTO"));
        if (nome == "numeroRodape") return NumeroFormulario(q.p.numero);
        return std::nullopt;
    });
}

// The additional data from row 70: the ICMS remarks joined by "/" (else the additional
// remarks), whole up to 48 characters, else in 12 cpi in pieces of 45 (the fourth of 42);
// then the tax remarks from the row below.
void Adicionais(TQuarlen& q) {
    const TLinha& n = q.p.nota;
    print::TRDprint& j = q.p.job;
    const std::int64_t chave = n.Chave("SEQUENCIAL_NOTA_SAIDA");
    std::string observacao;
    for (const TLinha& o : Consulta(sql::ObservacoesIcmsQuarlen, {{"sequencial_nota_saida", db::Value(chave)}})) {
        // A line without remark (blanks or line breaks only) adds no "/".
        const std::string texto = JuntaLinhas(o.Texto("OBSERVACAO"));
        if (texto.empty()) continue;
        observacao = observacao.empty() ? texto : observacao + "/" + texto;
    }
    if (observacao.empty() && !n.Nulo("OBSERVACOES_ADICIONAIS"))
        observacao = JuntaLinhas(n.Texto("OBSERVACOES_ADICIONAIS"));
    int linha = kAdicionais.linha;
    if (core::Length(observacao) > 48) {
        const struct { int inicio, n; } pecas[] = {{1, 45}, {46, 45}, {91, 45}, {136, 42}};
        for (const auto& p : pecas) {
            const std::string pedaco = core::Copy(observacao, p.inicio, p.n);
            if (pedaco.empty()) break;
            j.ImpF(linha++, kAdicionais.coluna, pedaco, print::comp12);
        }
    } else if (!observacao.empty()) {
        j.Imp(linha++, kAdicionais.coluna, observacao);
    }
    // A tax remark that cannot be read or printed is passed over: what printed stays.
    try {
        for (const TLinha& o : Consulta(sql::ObservacoesImpostoQuarlen, {{"sequencial_nota_saida", db::Value(chave)}}))
            ImprimeObservacao(o.Texto("OBSERVACAO"), linha, j);
    } catch (const core::EAbort&) {
        throw;
    } catch (const std::exception&) {}
}

void Nota(TPaginaAvulsa& p) {
    const TLinha& n = p.nota;
    const std::int64_t chave = n.Chave("SEQUENCIAL_NOTA_SAIDA");
    TQuarlen q{p, {}, Documento(n.Texto("TIPO_PESSOA"), n.Texto("CGC_CLIENTE"))};
    const std::vector<TLinha> dados = Consulta(sql::DadosQuarlen, {{"sequencial_nota_saida", db::Value(chave)}});
    if (!dados.empty()) q.dados = dados.front();
    TAreasQuarlen areas(q, Lista(chave, "P"), Lista(chave, "S"));
    Cabecalho(q, false);
    Parcelas(q);
    areas.Imprime();
    Rodape(q, areas.TemServicos());
    Adicionais(q);
}

// 'I' and the titles under the stored number, one transaction; the company's series stays.
void Grava(db::Database& banco, std::int64_t nota, std::int64_t numero) {
    db::Transaction t(banco);
    ExecutaNoBanco(banco, NotaAvulsa_sql::GravaNotaAvulsa, {{"sequencial_nota_saida", db::Value(nota)}});
    ExecutaNoBanco(banco, NotaAvulsa_sql::RenumeraTitulos,
                   {{"nota", db::Value(std::to_string(numero))}, {"sequencial_nota_saida", db::Value(nota)}});
    t.Commit();
}

const TGeometria kQuarlen{.linhas = 88,
                          .colunas = 166,
                          .lpp = print::TTamanhoQteLPP::Oito,
                          .fonte = print::TFonteTamanhoPadrao::S12cpp,
                          .gerenciador = false};

void Roda(const TJanelaAvulsa& janela, const TLayoutAvulsa& layout) {
    print::TRDprint& job = *janela.job;
    std::vector<TLinha> notas;
    TRodadaImpressao rodada;
    rodada.jobs = TJobs::Unico;
    rodada.dialogoImpressao = [&] { return janela.dialogo->Execute(); };
    rodada.setup = TSetup::Nenhum;
    rodada.geometria = [&](print::TRDprint& j) { AplicaGeometria(j, layout.geometria); };
    rodada.previa = layout.previa;
    rodada.documentos = [&] {
        notas = NotasAvulsas(layout.semEmpresa);
        if (!notas.empty()) VerificaCampos(layout.nome, layout.geometria, layout.campos, notas.front().Colunas());
        return static_cast<int>(notas.size());
    };
    rodada.documento = [&](int i, bool) {
        const TLinha& n = notas[static_cast<std::size_t>(i)];
        return TDocumento{n.Chave("CODIGO_EMPRESA"), n.Chave("NOTA_SAIDA"), false, SeraGravada(n)};
    };
    rodada.imprime = [&](int i, std::int64_t numero) {
        TPaginaAvulsa pagina{job, notas[static_cast<std::size_t>(i)], numero};
        layout.imprime(pagina);
        if (static_cast<std::size_t>(i) + 1 == notas.size()) job.SetTag(0);
    };
    rodada.grava = [&](db::Database& banco, int i, std::int64_t numero) {
        Grava(banco, notas[static_cast<std::size_t>(i)].Chave("SEQUENCIAL_NOTA_SAIDA"), numero);
    };
    TFimRodada fim;
    ExecutaRodada(job, rodada, fim);
}

}  // namespace

TLayoutAvulsa Layout() {
    TLayoutAvulsa l;
    l.nome = "ImprimeNotaAvulsaQuarlen";
    l.campos = kCabecalho;
    l.campos.insert(l.campos.end(), kRodape.begin(), kRodape.end());
    l.geometria = kQuarlen;
    l.setup = false;
    l.confirma = true;
    l.previa = true;
    l.semEmpresa = true;
    l.imprime = &Nota;
    return l;
}

}  // namespace layouts::avulsa::quarlen

void ImprimeNotaAvulsaQuarlen(ui::Component* AOwner, print::TRDprint* RDprint) {
    using namespace layouts::avulsa;
    quarlen::Roda(LeJanela(AOwner, RDprint, true), quarlen::Layout());
}
