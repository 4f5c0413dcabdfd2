// The vastrel group's standalone invoices (AvulsaVastrel.h): the group's run and item area,
// and vastrel's own form with its router; statements in AvulsaVastrel.sql.
#include "layouts/nota_avulsa/AvulsaVastrel.h"

#include <algorithm>

#include "layouts/kit/Campos.h"
#include "layouts/kit/Execucao.h"
#include "layouts/kit/NotaSaida.sql.h"
#include "layouts/nota_avulsa/AvulsaVastrel.sql.h"
#include "layouts/nota_avulsa/NotaAvulsa.sql.h"
#include "layouts/nota_avulsa/Transportada.sql.h"
#include "layouts/nota_saida/Vastrel.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "shell/GlobalSessao.h"
#include "shell/GlobalTexto.h"
#include "shell/Variant.h"

namespace layouts::avulsa::grupo {
namespace {

namespace sql = AvulsaVastrel_sql;

constexpr int kPecaObservacao = 55;

// An invoice another station recorded while this one's job printed: its number stays.
struct TRecusa {
    std::int64_t impresso, numero;
};

// Under the sequence's lock the invoice is read again: printed meanwhile by another station,
// it keeps that station's number and this one's is not written.
void GravaGrupo(db::Database& banco, const TLinha& nota, std::int64_t numero, bool sorteado,
                std::vector<TRecusa>& recusas) {
    const std::int64_t chave = nota.Chave("SEQUENCIAL_NOTA_SAIDA");
    db::Transaction t(banco);
    ExecutaNoBanco(banco, NotaSaida_sql::Travamento, {});
    auto q = NovaQuery(sql::SituacaoVastrel);
    q->SetDatabase(&banco);
    q->ParamByName("sequencial_nota_saida")->SetAsInteger(chave);
    q->Open();
    if (!q->IsEmpty() && q->FieldByName("SITUACAO")->AsString() == "I") {
        if (sorteado) recusas.push_back({q->FieldByName("NOTA_SAIDA")->AsInteger(), numero});
        return;
    }
    q->Close();
    if (!sorteado) {
        ExecutaNoBanco(banco, sql::GravaSituacaoVastrel, {{"sequencial_nota_saida", db::Value(chave)}});
        t.Commit();
        return;
    }
    ExecutaNoBanco(banco, sql::GravaNumeroVastrel,
                   {{"uf", db::Value(nota.Texto("UF_CLIENTE"))}, {"nota", db::Value(numero)},
                    {"sequencial_nota_saida", db::Value(chave)}});
    ExecutaNoBanco(banco, NotaAvulsa_sql::RenumeraTitulos,
                   {{"nota", db::Value(std::to_string(numero))}, {"sequencial_nota_saida", db::Value(chave)}});
    // Another station may have drawn and recorded a later number meanwhile: never back.
    ExecutaNoBanco(banco, NotaSaida_sql::GravaSequencia,
                   {{"nota", db::Value(numero)}, {"empresa", db::Value(nota.Chave("CODIGO_EMPRESA"))}});
    t.Commit();
}

// --- vastrel's form ---

constexpr const char* kMoeda = "###,###,##0.00";

const TGeometria kForma{.linhas = 66, .colunas = 166, .fonte = print::TFonteTamanhoPadrao::S12cpp};

// The header: the first form's (the state registration on it only), a further one's with the
// number and the nature's code before its description.
constexpr TForma kPrimeira = TForma::Primeira, kContinuacao = TForma::Continuacao;
const std::vector<TCampoGrupo> kCabecalho{
    {{"xx", nullptr, 2, 63, 2}},
    {.campo = {"numero", nullptr, 2, 86, 6}, .forma = kContinuacao},
    {.campo = {"natureza", "DESCRICAO_NATUREZA_OPERACAO", 7, 1}, .corte = 25, .forma = kPrimeira},
    {.campo = {"naturezaContinuacao", nullptr, 7, 1, 25}, .forma = kContinuacao},
    {{"codigoNatureza", "CODIGO_NATUREZA_OPERACAO", 7, 33}},
    {{"cliente", nullptr, 10, 2}},
    {{"documento", nullptr, 10, 63, 18}},
    {{"emissao", "DATA_EMISSAO", 10, 86}},
    {{"endereco", nullptr, 12, 2}},
    {{"bairro", "BAIRRO_CLIENTE", 12, 48}},
    {{"cep", "CEP_CLIENTE", 12, 73}},
    {{"saida", "DATA_SAIDA", 12, 86}},
    {{"cidade", "CIDADE_CLIENTE", 14, 2}},
    {{"fone", "FONE_CLIENTE", 14, 45}},
    {{"uf", "UF_CLIENTE", 14, 59}},
    {.campo = {"inscricao", nullptr, 14, 63}, .forma = kPrimeira},
};

// The instalments: two rows in two column groups, four at most.
struct TPosParcela {
    int linha, numero, vencimento, valor;
};
const TPosParcela kParcelas[4] = {{17, 2, 17, 31}, {18, 2, 17, 31}, {17, 50, 65, 78}, {18, 50, 65, 78}};

struct TMapaItem {
    int codigo, situacao, unidade, quantidade, unitario, total, icms;
};
const TMapaItem kItem{.codigo = 1, .situacao = 48, .unidade = 52, .quantidade = 53, .unitario = 65, .total = 79, .icms = 94};

// The last form's totals (money unjustified), carrier and volumes.
const std::vector<TCampoGrupo> kFechamento{
    {{"baseIcms", "BASE_ICMS", 42, 8, 1, kMoeda}},
    {{"icms", "IMPOSTO_ICMS", 42, 24, 1, kMoeda}},
    {{"baseSubstituicao", nullptr, 42, 50, 4}},
    {{"icmsSubstituicao", nullptr, 42, 70, 4}},
    {{"produtos", "TOTAL_PRODUTOS", 42, 82, 1, kMoeda}},
    {{"frete", "FRETE", 44, 8, 1, kMoeda}},
    {{"seguro", nullptr, 44, 24, 4}},
    {{"despesas", "DESPESAS_ACESSORIAS", 44, 50, 1, kMoeda}},
    {{"ipi", "VALOR_TOTAL_IPI", 44, 70, 1, kMoeda}},
    {{"total", "VALOR_TOTAL", 44, 82, 1, kMoeda}},
    {{"razaoTransportadora", "RAZAO_SOCIAL_TRANSPORTADORA", 47, 4}},
    {{"tipoFrete", "TIPO_FRETE", 47, 58}},
    {{"placa", "PLACA_VEICULO", 47, 60}},
    {{"cgcTransportadora", "CGC_TRANSPORTADORA", 47, 75}},
    {{"enderecoTransportadora", "ENDERECO_TRANSPORTADORA", 49, 4}},
    {{"cidadeTransportadora", "CIDADE_TRANSPORTADORA", 49, 48}},
    {{"ufTransportadora", "UF_TRANSPORTADORA", 49, 71}},
    {{"inscricaoTransportadora", "INSCRICAO_ESTADUAL_TRANSP", 49, 75}},
    {{"volumes", "QUANTIDADE_VOLUMES", 51, 10}},
    {{"especie", "ESPECIE_VOLUMES", 51, 20}},
    {{"pesoBruto", "PESO_BRUTO", 51, 72, 1, "###.000"}},
    {{"pesoLiquido", "PESO_LIQUIDO", 51, 85, 1, "###.000"}},
};
const TPos kObservacao{36, 7}, kAdicionais{54, 1}, kDeclaracao{54, 2}, kNumeroRodape{63, 5};

TRegraTransporte TransporteVastrel() {
    TRegraTransporte r;
    r.aTransportar = {28, "A TRANSPORTAR....    ", "##,###,##0.00"};
    r.deTransporte = {1, "DE TRANSPORTE ..... ", kMoeda};
    auto estrelas = [&](int linha, std::initializer_list<std::pair<int, int>> caixas) {
        for (auto [coluna, n] : caixas) r.marcas.push_back({linha, coluna, std::string(static_cast<std::size_t>(n), '*')});
    };
    estrelas(42, {{8, 6}, {24, 6}, {50, 6}, {70, 6}, {82, 6}});
    estrelas(44, {{8, 6}, {24, 6}, {50, 6}, {70, 6}, {82, 6}});
    estrelas(47, {{4, 16}, {58, 3}, {60, 8}, {75, 3}});
    estrelas(49, {{4, 16}, {48, 16}, {71, 3}, {75, 9}});
    estrelas(51, {{10, 3}, {20, 5}, {72, 7}, {85, 7}});
    return r;
}

void CabecalhoVastrel(TNotaGrupo& n, bool continuacao) {
    const TLinha& nota = n.nota;
    ImprimeMapa(n.job, kCabecalho, nota, [&](const TCampo& c) -> std::optional<std::string> {
        const std::string nome = c.nome;
        if (nome == "xx") return "XX";
        if (nome == "numero") return Mascara("000000", static_cast<double>(n.numero));
        if (nome == "naturezaContinuacao")
            return core::Copy(nota.Texto("CODIGO_NATUREZA_OPERACAO") + "-" + nota.Texto("DESCRICAO_NATUREZA_OPERACAO"), 1, 25);
        if (nome == "cliente") return n.cliente.Texto("NOME_CLIENTE");
        if (nome == "documento") return DocumentoGrupo(nota);
        if (nome == "endereco") return n.cliente.Texto("ENDERECO_VASTREL");
        if (nome == "inscricao") return InscricaoGrupo(n);
        return std::nullopt;
    }, continuacao);
}

void ParcelasVastrel(TNotaGrupo& n) {
    const std::vector<TLinha> titulos = TitulosGrupo(n);
    for (std::size_t k = 0; k < titulos.size() && k < 4; ++k) {
        const TPosParcela& p = kParcelas[k];
        n.job.Imp(p.linha, p.numero, titulos[k].Texto("NUMERO_TITULO"));
        n.job.Imp(p.linha, p.vencimento, titulos[k].Texto("DATA_VENCIMENTO"));
        n.job.Imp(p.linha, p.valor, PreencheEsquerdaKit(Mascara(kMoeda, titulos[k].Numero("VALOR")), 15));
    }
}

}  // namespace

void ItemGrupo(print::TRDprint& j, const TLinha& i, int l) {
    const TMapaItem& m = kItem;
    if (!i.Nulo("CODIGO_PRODUTO")) j.Imp(l, m.codigo, PreencheEsquerdaKit(CodigoProduto("#####", i.Texto("CODIGO_PRODUTO")), 5));
    j.Imp(l, m.situacao, i.Texto("CODIGO_SITUACAO_TRIBUTARIA"));
    j.Imp(l, m.unidade, core::Copy(i.Texto("CODIGO_UNIDADE_MEDIDA"), 1, 3));
    // The quantity after the unit, from the unit's second column.
    j.Imp(l, m.quantidade, PreencheEsquerdaKit(Mascara("00#.###", i.Numero("QUANTIDADE")), 7));
    j.Imp(l, m.unitario, PreencheEsquerdaKit(Mascara("###,##0.0000", i.Numero("VALOR_UNITARIO")), 8));
    j.Imp(l, m.total, PreencheEsquerdaKit(Mascara(kMoeda, i.Numero("VALOR_TOTAL")), 10));
    j.Imp(l, m.icms, Mascara("#0", i.Numero("ICMS")));
}

std::string HoraGrupo() { return core::FormatDateTime(core::Settings().LongTimeFormat, core::Now()); }

namespace {

// The additional data: the remarks typed, or the packaging declaration where a line of a
// batch-controlled material carries a remark.
void AdicionaisVastrel(TNotaGrupo& n, bool lote) {
    print::TRDprint& j = n.job;
    if (lote) {
        int l = kDeclaracao.linha;
        for (const std::string& peca : Declaracao(layouts::vastrel::TAjustes{}.devolucao))
            j.ImpF(l++, kDeclaracao.coluna, peca, print::comp17);
        return;
    }
    if (n.nota.Nulo("OBSERVACOES_ADICIONAIS")) return;
    const std::string texto = JuntaLinhas(n.nota.Texto("OBSERVACOES_ADICIONAIS"));
    if (core::Length(texto) <= 42) {
        j.Imp(kAdicionais.linha, kAdicionais.coluna, texto);
        return;
    }
    int l = kAdicionais.linha;
    for (const std::string& p : Pedacos(texto, 42, 4)) j.ImpF(l++, kAdicionais.coluna, p, print::comp12);
}

void NotaVastrel(TNotaGrupo& n) {
    static const TRegraCorpo regra = [] {
        TRegraCorpo r;
        r.porPagina = 13;
        r.primeiraLinha = 22;
        r.colunaDescricao = 7;
        r.larguraDescricao = 36;
        r.colunaObservacao = 7;
        r.transporte = TransporteVastrel();
        return r;
    }();
    TRegraCorpo r = regra;
    r.item = [&](const TLinha& i, int l) { ItemGrupo(n.job, i, l); };
    r.antesDaQuebra = [&] { n.job.Imp(kNumeroRodape.linha, kNumeroRodape.coluna, NumeroRodape(n.numero)); };
    r.depoisDaQuebra = [&] { CabecalhoVastrel(n, true); };
    TCorpoGrupo corpo(n.job, r, ItensGrupo(n.nota.Chave("SEQUENCIAL_NOTA_SAIDA")));
    CabecalhoVastrel(n, false);
    ParcelasVastrel(n);
    corpo.Imprime();
    int l = kObservacao.linha;
    for (const std::string& p : Pedacos(JuntaLinhas(n.nota.Texto("OBSERVACOES_CORPO")), 90, 4))
        n.job.Imp(l++, kObservacao.coluna, p);
    ImprimeMapa(n.job, kFechamento, n.nota, [](const TCampo& c) -> std::optional<std::string> {
        if (!c.dado) return "0,00";
        return std::nullopt;
    });
    AdicionaisVastrel(n, corpo.Lote());
}

}  // namespace

void ImprimeMapa(print::TRDprint& job, const std::vector<TCampoGrupo>& mapa, const TLinha& nota, const TCompoe& compoe,
                 bool continuacao) {
    for (const TCampoGrupo& c : mapa) {
        if (c.forma == (continuacao ? TForma::Primeira : TForma::Continuacao)) continue;
        std::optional<std::string> texto = compoe ? compoe(c.campo) : std::nullopt;
        if (!texto && !c.campo.dado) continue;
        if (!texto) texto = c.campo.formato ? Mascara(c.campo.formato, nota.Numero(c.campo.dado)) : nota.Texto(c.campo.dado);
        std::string t = c.corte ? core::Copy(*texto, 1, c.corte) : *texto;
        if (c.semAcentos) t = RemoveAcentos(t);
        if (c.fonte == print::normal) job.Imp(c.campo.linha, c.campo.coluna, t);
        else job.ImpF(c.campo.linha, c.campo.coluna, t, c.fonte);
    }
}

std::vector<TCampo> CamposMapa(const std::vector<TCampoGrupo>& mapa) {
    std::vector<TCampo> c;
    for (const TCampoGrupo& m : mapa) c.push_back(m.campo);
    return c;
}

std::string DocumentoGrupo(const TLinha& nota) {
    return DocumentoCliente(nota.Texto("TIPO_PESSOA") == "J" ? "J" : "F", nota.Texto("CGC_CLIENTE"));
}

std::string InscricaoGrupo(const TNotaGrupo& n) {
    const std::vector<TLinha> l = Consulta(Transportada_sql::Q_InscricaoTransportada,
                                           {{"inscricao", db::Value(n.cliente.Texto("INSCRICAO_ESTADUAL_CLIENTE"))},
                                            {"tipo_pessoa", db::Value(n.nota.Texto("TIPO_PESSOA"))},
                                            {"uf", db::Value(n.nota.Texto("UF_CLIENTE"))}});
    return l.empty() ? "" : l.front().Texto("INSCRICAO_ESTADUAL_CLIENTE");
}

std::vector<TLinha> TitulosGrupo(const TNotaGrupo& n) {
    return Consulta(sql::Q_TitulosVastrel, {{"renomeia", db::Value(std::int64_t(n.sequencia ? 1 : 0))},
                                            {"nota", db::Value(std::to_string(n.numero))},
                                            {"sequencial_nota_saida", db::Value(n.nota.Chave("SEQUENCIAL_NOTA_SAIDA"))}});
}

std::vector<TLinha> ItensGrupo(std::int64_t nota) { return Consulta(sql::Q_ItensVastrel, {{"SEQ_NOTA", db::Value(nota)}}); }

std::string NumeroRodape(std::int64_t numero) {
    const std::string digitos = std::to_string(numero);
    return digitos.size() > 6 ? digitos.substr(digitos.size() - 6) : digitos;
}

std::vector<std::string> Declaracao(const std::string& devolucao) {
    const std::string texto =
        std::string("Declaramos que o(s) produto(s) está(ao) adequadamente embalado(s) e acondicionado(s) para suportar ") +
        "os riscos de carregamento, transporte, descarga e transbordo conf. Legislação em vigor." +
        "Siga as instruções contidas no rotulo e bula. LOCAL DE DEVOLUCAO DE EMBALAGEM VAZIA:" + devolucao;
    std::vector<std::string> pecas;
    for (int de = 1; de <= 361; de += 60) pecas.push_back((de > 1 ? " " : "") + core::Copy(texto, de, de == 361 ? 40 : 60));
    return pecas;
}

// --- the item area ---

TCorpoGrupo::TCorpoGrupo(print::TRDprint& job, const TRegraCorpo& regra, std::vector<TLinha> itens)
    : j_(job), r_(regra), itens_(std::move(itens)), transporte_(regra.transporte, 0, &job) {
    // Pomvel: its goods before its services, each kind in the order typed.
    if (r_.servicos)
        std::stable_sort(itens_.begin(), itens_.end(), [](const TLinha& a, const TLinha& b) {
            const bool na = a.Nulo("TIPO"), nb = b.Nulo("TIPO");
            if (na || nb) return !na && nb;
            return a.Texto("TIPO") < b.Texto("TIPO");
        });
    for (const TLinha& i : itens_) {
        if (!r_.servicos || i.Texto("TIPO") == "P") {
            const int descricao = core::Length(Descricao(i));
            linhas_ += 1 + std::clamp((descricao - 1) / r_.larguraDescricao, 0, 4);
        }
        const int observacao = core::Length(i.Texto("OBSERVACAO"));
        if (observacao > 0) {
            linhas_ += observacao > kPecaObservacao ? 2 : 1;
            if (i.Texto("UTILIZA_LOTE_VALIDADE") == "S") lote_ = true;
        }
    }
}

void TCorpoGrupo::VerificaQuebraPagina() {
    const bool cheia = (naPagina_ >= r_.porPagina - deslocamento_ && linhas_ > r_.porPagina) ||
                       (r_.servicos && linhaServico_ > r_.limiteServico);
    if (cheia) {
        transportar_ = true;
        transporte_.Carrega(linha_);
        for (const TMarcaTransporte& m : r_.transporte.marcas) j_.Imp(m.linha, m.coluna, m.texto);
        if (r_.antesDaQuebra) r_.antesDaQuebra();
        j_.Novapagina();
        if (r_.depoisDaQuebra) r_.depoisDaQuebra();
        linha_ = r_.primeiraLinha;
        linhaServico_ = r_.continuacaoServico;
        naPagina_ = 0;
        paginas_++;
    }
    if (transportar_ && transporte_.Total() > 0) {
        transporte_.Traz(linha_);
        deslocamento_ = 1;
        transportar_ = false;
        linha_++;
        if (r_.servicos) linhaServico_++;
    }
}

void TCorpoGrupo::Linha(const std::string& texto, int coluna, print::TTipoFonte fonte) {
    naPagina_++;
    VerificaQuebraPagina();
    if (fonte == print::normal) j_.Imp(linha_, coluna, texto);
    else j_.ImpF(linha_, coluna, texto, fonte);
}

// A service's description in its area: whole as typed up to 68 characters, else without
// accents in pieces of 68, 67 and the rest.
void TCorpoGrupo::Servico(const TLinha& item) {
    const std::string texto = JuntaLinhas(item.Texto("DESCRICAO"));
    if (core::Length(texto) <= 68) {
        j_.Imp(linhaServico_, r_.colunaServico, texto);
        return;
    }
    const std::string sem = RemoveAcentos(texto);
    j_.Imp(linhaServico_, r_.colunaServico, core::Copy(sem, 1, 68));
    j_.Imp(++linhaServico_, r_.colunaServico, core::Copy(sem, 69, 67));
    const std::string resto = core::Copy(sem, 136, 200);
    ++linhaServico_;
    if (!resto.empty()) j_.Imp(linhaServico_, r_.colunaServico, resto);
}

void TCorpoGrupo::Imprime() {
    linha_ = r_.primeiraLinha;
    linhaServico_ = r_.primeiraServico;
    const int largura = r_.larguraDescricao;
    for (const TLinha& item : itens_) {
        const double valor = item.Numero("VALOR_TOTAL");
        transporte_.Conta(0, valor);
        const std::string tipo = item.Texto("TIPO");
        const bool corpo = !r_.servicos || tipo == "P";
        if (corpo) {
            produtos_ += valor;
            naPagina_++;
            r_.item(item, linha_);
            const std::string descricao = Descricao(item);
            j_.Imp(linha_, r_.colunaDescricao, core::Copy(descricao, 1, largura));
            for (int k = 1; k <= 4 && core::Length(descricao) > largura * k; ++k) {
                linha_++;
                Linha(core::Copy(descricao, largura * k + 1, largura), r_.colunaDescricao, print::normal);
            }
        } else if (tipo == "S") {
            servicos_ += valor;
            Servico(item);
        }
        // The product's remark under the line, its lines joined; at most 155 characters.
        const std::string bruta = JuntaLinhas(item.Texto("OBSERVACAO"));
        if (core::Length(bruta) > 0) {
            const std::string observacao = r_.observacaoSemAcentos ? RemoveAcentos(bruta) : bruta;
            linha_++;
            Linha(core::Copy(observacao, 1, kPecaObservacao), r_.colunaObservacao, print::comp17);
            linha_++;
            if (core::Length(bruta) > kPecaObservacao) {
                Linha(core::Copy(observacao, kPecaObservacao + 1, 100), r_.colunaObservacao, print::comp17);
                linha_++;
            }
        } else if (corpo) {
            linha_++;
        } else {
            linhaServico_++;
        }
        VerificaQuebraPagina();
    }
}

// --- the run ---

void ImprimeGrupo(print::TRDprint* job, const TLayoutGrupo& layout) {
    const TJanelaAvulsa janela = LeJanela(nullptr, job, false);
    // Null, empty or not 0: the invoices keep their numbers.
    bool sequencia = true;
    if (layout.peloFormulario) {
        const Variant controla = LeConfiguracao("controla_formulario");
        sequencia = !controla.IsNull() && !controla.IsEmpty() && controla.AsFloat() == 0;
    }
    std::vector<TLinha> notas;
    std::vector<TRecusa> recusas;
    TRodadaImpressao r;
    r.jobs = TJobs::Unico;
    r.setup = TSetup::Abertura;
    // The lines per inch stay as the caller's job has them.
    r.geometria = [&](print::TRDprint& j) {
        j.SetTamanhoQteLinhas(layout.geometria.linhas);
        j.SetTamanhoQteColunas(layout.geometria.colunas);
        j.SetFonteTamanhoPadrao(layout.geometria.fonte);
    };
    r.numeracao.origem = sequencia ? TNumeracao::Origem::Sequencia : TNumeracao::Origem::Proprio;
    r.numeracao.pulaZeros = true;
    r.documentos = [&] {
        notas = NotasAvulsas(true);
        if (!notas.empty()) VerificaCampos(layout.nome, layout.geometria, layout.campos, notas.front().Colunas());
        return static_cast<int>(notas.size());
    };
    r.documento = [&](int i, bool) {
        const TLinha& n = notas[static_cast<std::size_t>(i)];
        const bool grava = SeraGravada(n);
        return TDocumento{n.Chave("CODIGO_EMPRESA"), n.Chave("NOTA_SAIDA"), grava, grava};
    };
    r.imprime = [&](int i, std::int64_t numero) {
        const TLinha& nota = notas[static_cast<std::size_t>(i)];
        const std::vector<TLinha> cliente =
            Consulta(sql::Q_ClienteVastrel, {{"sequencial_nota_saida", db::Value(nota.Chave("SEQUENCIAL_NOTA_SAIDA"))}});
        TNotaGrupo n{*janela.job, nota, cliente.empty() ? TLinha() : cliente.front(), numero, sequencia};
        layout.imprime(n);
    };
    r.grava = [&](db::Database& banco, int i, std::int64_t numero) {
        GravaGrupo(banco, notas[static_cast<std::size_t>(i)], numero, sequencia, recusas);
    };
    TFimRodada fim;
    ExecutaRodada(*janela.job, r, fim);
    if (recusas.empty()) return;
    std::string texto;
    for (const TRecusa& x : recusas)
        texto += (texto.empty() ? "" : "\n") + std::string("A nota avulsa já foi impressa em outra estação com o número ") +
                 std::to_string(x.impresso) + ": o número " + std::to_string(x.numero) + " não foi gravado.";
    core::ShowAndAbort(texto, core::MsgKind::Warning);
}

TLayoutGrupo Vastrel() {
    TLayoutGrupo l;
    l.nome = "ImprimeNotaAvulsaVastrel";
    l.geometria = kForma;
    l.campos = CamposMapa(kCabecalho);
    const std::vector<TCampo> fechamento = CamposMapa(kFechamento);
    l.campos.insert(l.campos.end(), fechamento.begin(), fechamento.end());
    for (const TCampo& c : std::vector<TCampo>{{"observacao", "OBSERVACOES_CORPO", kObservacao.linha, kObservacao.coluna, 90},
                                               {"adicionais", "OBSERVACOES_ADICIONAIS", kAdicionais.linha, kAdicionais.coluna, 42},
                                               {"cgcCliente", "CGC_CLIENTE", 10, 63},
                                               {"tipoPessoa", "TIPO_PESSOA", 10, 63},
                                               {"numeroRodape", nullptr, kNumeroRodape.linha, kNumeroRodape.coluna, 6}})
        l.campos.push_back(c);
    l.peloFormulario = true;
    l.imprime = &NotaVastrel;
    return l;
}

}  // namespace layouts::avulsa::grupo

void ImprimeNotaAvulsaVastrel(ui::Component* AOwner, print::TRDprint* RDprint) {
    using namespace layouts::avulsa;
    Roteia(AOwner, RDprint, {{3, &ImprimeNotaAvulsaPomvel}, {7, &ImprimeNotaAvulsaGrindel}});
    grupo::ImprimeGrupo(RDprint, grupo::Vastrel());
}
