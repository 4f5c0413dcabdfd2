// Vastrel's return invoice (66 lines of 140 columns at 6 lpi and 12 cpi): the frame's run
// (Devolucao.h) after the printer's set-up, the returns in entry-number order. A return not
// printed before and not a transfer ('T') takes the company's next number under the
// sequence's lock (one whose last six digits are zeros passed over); with the form under
// control, or printed before, its entry note's. The rural property of the first return's
// first invoice stands in for every return's customer address. The body runs from row 22:
// products with their remark and batches below them, the ICMS group remarks, the invoices
// referred to; a form holds 15 lines, a further one 14 after the amount brought, and breaks
// before a row that would not fit, so no line runs into the totals.
#include "layouts/nota_devolucao/Vastrel.h"

#include <memory>
#include <optional>

#include "layouts/kit/Blocos.h"
#include "layouts/kit/Campos.h"
#include "layouts/kit/Transporte.h"
#include "layouts/nota_devolucao/Devolucao.sql.h"
#include "layouts/nota_devolucao/DevolucaoVastrel.sql.h"
#include "layouts/nota_saida/Vastrel.h"
#include "platform/core/Text.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/print/PrintTypes.h"
#include "shell/GlobalSessao.h"
#include "shell/GlobalTexto.h"

namespace layouts::devolucao::vastrel {
namespace {

namespace sql = DevolucaoVastrel_sql;

const char* const kMoedaVastrel = "###,###,##0.00";
const char* const kRegistro = "Reg. MA-MT 08.417-3";
constexpr int kPrimeiraLinha = 21;  // the row counter before a form's first line
constexpr int kLinhasForma = 15;    // lines of the first form (a further one: one less)
constexpr int kLinhaATransportar = 37;
constexpr int kPeca = 55;  // a remark's first piece

const std::vector<TCampo> kCabecalhoVastrel{
    {.nome = "xx", .linha = 2, .coluna = 75, .largura = 2},
    {.nome = "natureza", .dado = "DESCRICAO_NATUREZA_OPERACAO", .linha = 7, .coluna = 2, .largura = 25, .corta = true},
    {.nome = "codigoNatureza", .dado = "CODIGO_NATUREZA_OPERACAO", .linha = 7, .coluna = 34},
    {.nome = "cliente", .dado = "RAZAO_SOCIAL_CLIENTE", .linha = 10, .coluna = 2},
    {.nome = "documento", .dado = "CGC_CLIENTE", .linha = 10, .coluna = 64, .largura = 18},
    {.nome = "tipoPessoa", .dado = "TIPO_PESSOA", .linha = 10, .coluna = 64},
    {.nome = "emissao", .dado = "DATA_EMISSAO", .linha = 10, .coluna = 87, .largura = 10},
    {.nome = "endereco", .dado = "ENDERECO_CLIENTE", .linha = 12, .coluna = 2},
    {.nome = "bairro", .dado = "BAIRRO_CLIENTE", .linha = 12, .coluna = 48},
    {.nome = "cep", .dado = "CEP_CLIENTE", .linha = 12, .coluna = 73, .largura = 9},
    {.nome = "entrada", .dado = "DATA_ENTRADA", .linha = 12, .coluna = 87, .largura = 10, .corta = true},
    {.nome = "cidade", .dado = "CIDADE_CLIENTE", .linha = 14, .coluna = 2},
    {.nome = "uf", .dado = "UF_CLIENTE", .linha = 14, .coluna = 60},
    {.nome = "inscricao", .dado = "INSCRICAO_ESTADUAL_CLIENTE", .linha = 14, .coluna = 64},
};

// The last form's remark, registration, totals (from their column, not justified), carrier,
// volumes, the packaging declaration and the number at its foot.
const std::vector<TCampo> kFechamentoVastrel{
    {.nome = "observacao", .dado = "OBSERVACAO", .linha = 36, .coluna = 2},
    {.nome = "registro", .linha = 40, .coluna = 78, .largura = 19},
    {.nome = "baseIcms", .dado = "BASE_ICMS", .linha = 42, .coluna = 8, .formato = kMoedaVastrel},
    {.nome = "icms", .dado = "IMPOSTO_ICMS", .linha = 42, .coluna = 24, .formato = kMoedaVastrel},
    {.nome = "baseSubstituicao", .linha = 42, .coluna = 50, .largura = 4},
    {.nome = "icmsSubstituicao", .linha = 42, .coluna = 70, .largura = 4},
    {.nome = "produtos", .dado = "TOTAL_PRODUTOS", .linha = 42, .coluna = 82, .formato = kMoedaVastrel},
    {.nome = "frete", .dado = "FRETE", .linha = 44, .coluna = 8, .formato = kMoedaVastrel},
    {.nome = "seguro", .linha = 44, .coluna = 24, .largura = 4},
    {.nome = "despesas", .linha = 44, .coluna = 50, .largura = 4},
    {.nome = "ipi", .dado = "VALOR_TOTAL_IPI", .linha = 44, .coluna = 70, .formato = kMoedaVastrel},
    {.nome = "total", .dado = "VALOR_TOTAL", .linha = 44, .coluna = 82, .formato = kMoedaVastrel},
    {.nome = "razaoTransportadora", .dado = "RAZAO_SOCIAL_TRANSPORTADORA", .linha = 47, .coluna = 4},
    {.nome = "tipoFrete", .dado = "TIPO_FRETE", .linha = 47, .coluna = 58},
    {.nome = "placa", .dado = "PLACA_VEICULO", .linha = 47, .coluna = 60},
    {.nome = "cgcTransportadora", .dado = "CGC_TRANSPORTADORA", .linha = 47, .coluna = 75},
    {.nome = "enderecoTransportadora", .dado = "ENDERECO_TRANSPORTADORA", .linha = 49, .coluna = 4},
    {.nome = "cidadeTransportadora", .dado = "CIDADE_TRANSPORTADORA", .linha = 49, .coluna = 48},
    {.nome = "ufTransportadora", .dado = "UF_TRANSPORTADORA", .linha = 49, .coluna = 71},
    {.nome = "inscricaoTransportadora", .dado = "INSCRICAO_ESTADUAL_TRANSP", .linha = 49, .coluna = 75},
    {.nome = "volumes", .dado = "VOLUMES", .linha = 51, .coluna = 10},
    {.nome = "especie", .dado = "ESPECIE_VOLUMES", .linha = 51, .coluna = 20},
    {.nome = "pesoBruto", .dado = "PESO_BRUTO", .linha = 51, .coluna = 72, .largura = 9, .formato = "#,##0.000", .direita = true},
    {.nome = "pesoLiquido", .dado = "PESO_LIQUIDO", .linha = 51, .coluna = 85, .largura = 9, .formato = "#,##0.000", .direita = true},
    {.nome = "declaracao", .linha = 53, .coluna = 2, .largura = 60},
    {.nome = "numeroRodape", .linha = 61, .coluna = 5, .largura = 6},
};

struct TCorpoVastrel {
    int codigo, descricao, situacao, unidade, unitario, total, aliquota, observacaoProduto, observacao;
};
const TCorpoVastrel kCorpo{.codigo = 2, .descricao = 8, .situacao = 48, .unidade = 53, .unitario = 65, .total = 79,
                           .aliquota = 94, .observacaoProduto = 8, .observacao = 2};

TRegraTransporte RegraVastrel() {
    TRegraTransporte r;
    r.porPagina = kLinhasForma;
    r.aTransportar = {28, "A TRANSPORTAR....    ", "##,###,##0.00"};
    r.deTransporte = {1, "DE TRANSPORTE .....  ", kMoedaVastrel};
    r.linhaContinuacao = kPrimeiraLinha;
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
const TRegraTransporte kTransporte = RegraVastrel();

const TGeometria kGeometriaVastrel{.linhas = 66,
                                   .colunas = 140,
                                   .lpp = print::TTamanhoQteLPP::Seis,
                                   .fonte = print::TFonteTamanhoPadrao::S12cpp,
                                   .gerenciador = true};

// The digits, the last six of a longer number (a further form's foot).
std::string TextoNumero(std::int64_t numero) {
    const std::string digitos = std::to_string(numero);
    return digitos.size() > 6 ? digitos.substr(digitos.size() - 6) : digitos;
}

// The run's rural property, found once from the first return's first invoice.
struct TEstado {
    std::optional<TLinha> propriedade;
};

// The references text: the invoices' numbers in their order, empty for none.
std::string TextoReferencias(const std::vector<TLinha>& notas) {
    if (notas.empty()) return "";
    std::string t = "DEVOLUCAO REFERENTE NF(s): ";
    for (std::size_t i = 0; i < notas.size(); ++i) t += (i ? "/" : "") + notas[i].Texto("NOTA_SAIDA");
    return t;
}

std::vector<TLinha> ReferenciasVastrel(std::int64_t devolucao) {
    return Consulta(sql::Q_ReferenciasVastrel, {{"id_devolucao_cliente", db::Value(devolucao)}});
}

void Cabecalho(print::TRDprint& j, const TLinha& d, const TEstado& e) {
    ImprimeTabela(j, kCabecalhoVastrel, d, [&](const TCampo& c) {
        const std::string nome = c.nome;
        static const std::pair<const char*, const char*> kPropriedade[] = {
            {"endereco", "ENDERECO"}, {"bairro", "BAIRRO"}, {"cep", "CEP"},
            {"cidade", "CIDADE"},     {"uf", "UF"},         {"inscricao", "INSCRICAO_PRODUTOR"}};
        if (nome == "xx") j.Imp(c.linha, c.coluna, "XX");
        else if (nome == "documento") j.Imp(c.linha, c.coluna, DocumentoDevolucao(d.Texto("TIPO_PESSOA"), d.Texto(c.dado)));
        else if (nome == "tipoPessoa") return true;
        else {
            if (!e.propriedade) return false;
            for (auto [campo, coluna] : kPropriedade)
                if (nome == campo) {
                    j.Imp(c.linha, c.coluna, e.propriedade->Texto(coluna));
                    return true;
                }
            return false;
        }
        return true;
    });
}

// "0%" for a rate, "%" for none.
std::string TextoAliquota(const TLinha& item) {
    return item.Nulo("ALIQUOTA_ICMS") ? "%" : Mascara("0%", item.Numero("ALIQUOTA_ICMS"));
}

// The unit and the right-aligned quantity after it from the same column, so both show.
void Produto(print::TRDprint& j, int l, const TLinha& item) {
    const TCorpoVastrel& m = kCorpo;
    j.Imp(l, m.codigo, item.Texto("CODIGO_PRODUTO"));
    j.Imp(l, m.descricao, Corta(item.Texto("DESCRICAO_PRODUTO"), 39));
    j.Imp(l, m.situacao, item.Texto("CODIGO_SITUACAO_TRIBUTARIA"));
    j.Imp(l, m.unidade, item.Texto("CODIGO_UNIDADE_MEDIDA") + AlinhaDireita(Mascara("##0.000#", item.Numero("QUANTIDADE")), 10));
    j.Imp(l, m.unitario, AlinhaDireita(Mascara(kMoedaVastrel, item.Numero("VALOR_UNITARIO")), 10));
    j.Imp(l, m.total, AlinhaDireita(Mascara(kMoedaVastrel, item.Numero("VALOR_TOTAL_PRODUTO")), 11));
    j.Imp(l, m.aliquota, TextoAliquota(item));
}

bool Observacao(const TLinha& item) { return !item.Nulo("OBSERVACAO"); }

// The marks of a form that goes on, the registration and the number (one row lower than
// at the last form's foot), then the next form's header.
void Quebra(TPaginaDevolucao& p, const TEstado& e) {
    print::TRDprint& j = p.job;
    for (const TMarcaTransporte& m : kTransporte.marcas) j.Imp(m.linha, m.coluna, m.texto);
    j.Imp(40, 78, kRegistro);
    j.Imp(63, 5, TextoNumero(p.numero));
    j.Novapagina();
    Cabecalho(j, p.devolucao, e);
}

void Pagina(TPaginaDevolucao& p, const TEstado& e) {
    print::TRDprint& j = p.job;
    const TLinha& d = p.devolucao;
    const std::int64_t chave = d.Chave("ID_DEVOLUCAO_CLIENTE");
    Cabecalho(j, d, e);
    const std::string referencias = TextoReferencias(ReferenciasVastrel(chave));
    const std::vector<TLinha> itens =
        Consulta(sql::Q_ItensVastrel, {{"id_devolucao_cliente", db::Value(chave)},
                                       {"referencias", db::Value(referencias)}});
    TTransportador transporte(kTransporte, 0, &j);
    p.linha = kPrimeiraLinha;
    int naForma = 0;        // lines on this form
    int capacidade = kLinhasForma;
    bool trazer = false;    // the amount brought is still due on this form
    for (const TLinha& item : itens) {
        const int linhas = LinhasDoItem(item);
        // A row that would not fit ends the form first.
        if (naForma > 0 && naForma + linhas > capacidade) {
            transporte.Carrega(kLinhaATransportar);
            Quebra(p, e);
            p.linha = kPrimeiraLinha;
            naForma = 0;
            capacidade = kLinhasForma;
            trazer = true;
        }
        p.linha++;
        if (trazer && transporte.Total() != 0) {
            transporte.Traz(p.linha);
            p.linha++;
            capacidade = kLinhasForma - 1;
            trazer = false;
        }
        naForma += linhas;
        if (!Observacao(item)) {
            Produto(j, p.linha, item);
            const std::string observacao = JuntaLinhas(item.Texto("OBSERVACAO_PRODUTO"));
            if (!observacao.empty()) {
                j.ImpF(++p.linha, kCorpo.observacaoProduto, core::Copy(observacao, 1, kPeca), print::comp17);
                if (core::Length(observacao) > kPeca)
                    j.ImpF(++p.linha, kCorpo.observacaoProduto, core::Copy(observacao, kPeca + 1, 100), print::comp17);
            }
            transporte.Conta(linhas, item.Numero("VALOR_TOTAL_PRODUTO"));
        } else {
            const std::string texto = JuntaLinhas(item.Texto("OBSERVACAO"));
            j.ImpF(p.linha, kCorpo.observacao, core::Copy(texto, 1, kPeca), print::comp17);
            if (core::Length(texto) > kPeca) j.ImpF(++p.linha, kCorpo.observacao, core::Copy(texto, kPeca + 1, 100), print::comp17);
            transporte.Conta(linhas, 0);
        }
    }
    ImprimeTabela(j, kFechamentoVastrel, d, [&](const TCampo& c) {
        const std::string nome = c.nome;
        if (nome == "observacao") {
            const std::string observacao = JuntaLinhas(d.Texto("OBSERVACAO"));
            for (int i = 0; i < 3; ++i) {
                const std::string pedaco = core::Copy(observacao, 1 + 60 * i, 60);
                if (!pedaco.empty()) j.ImpF(c.linha + i, c.coluna, pedaco, print::comp17);
            }
        } else if (nome == "registro") j.Imp(c.linha, c.coluna, kRegistro);
        else if (nome == "declaracao") {
            // The declaration's pieces one under the other from the same column, as its
            // line breaks and leading blank place them.
            int l = c.linha;
            for (const std::string& peca : layouts::vastrel::Declaracao(layouts::vastrel::TAjustes{}))
                j.ImpF(l++, c.coluna, peca, print::comp17);
        } else if (nome == "numeroRodape") j.Imp(c.linha, c.coluna, Mascara("000000", static_cast<double>(p.numero)));
        else if (!c.dado) j.Imp(c.linha, c.coluna, "0,00");
        else return false;
        return true;
    });
}

bool ControlaFormulario() {
    const Variant controla = LeConfiguracao("controla_formulario");
    return controla.IsNull() || controla.AsFloat() != 0;
}

// Printed before or a transfer: its entry note's number; else, unless the form is under
// control (where its entry note's number serves too), the next.
bool Sorteia(const TLinha& d) {
    return d.Texto("SITUACAO_DEVOLUCAO") != "I" && d.Texto("TIPO_NOTA") != "T" && !ControlaFormulario();
}

TDocumento Documento(const TLinha& d) {
    return TDocumento{d.Chave("CODIGO_EMPRESA"), d.Chave("NOTA_ENTRADA"), Sorteia(d), d.Texto("SITUACAO_DEVOLUCAO") != "I"};
}

// One transaction: a drawn number into the return (unless its entry note is printed or
// cancelled) and the series moved on to it, as it was printed; printed; the number into the
// documents of its batches' stock movements.
void Grava(db::Database& banco, const TLinha& d, std::int64_t numero) {
    db::Transaction t(banco);
    const std::int64_t chave = d.Chave("ID_DEVOLUCAO_CLIENTE");
    const std::string nota = d.Texto("SITUACAO");
    if (Sorteia(d) && nota != "I" && nota != "C")
        ExecutaNoBanco(banco, Devolucao_sql::GravaDevolucao, {{"nota", db::Value(numero)}, {"id_devolucao_cliente", db::Value(chave)}});
    else ExecutaNoBanco(banco, sql::MarcaVastrel, {{"id_devolucao_cliente", db::Value(chave)}});
    if (Sorteia(d))
        ExecutaNoBanco(banco, Devolucao_sql::AvancaSequenciaDevolucao,
                       {{"nota", db::Value(numero)}, {"empresa", db::Value(d.Chave("CODIGO_EMPRESA"))}});
    ExecutaNoBanco(banco, sql::DocumentoLotesVastrel,
                   {{"nota", db::Value(std::to_string(numero))}, {"id_devolucao_cliente", db::Value(chave)}});
    t.Commit();
}

}  // namespace

int LinhasDoItem(const TLinha& item) {
    if (Observacao(item)) return core::Length(JuntaLinhas(item.Texto("OBSERVACAO"))) > kPeca ? 2 : 1;
    const int observacao = core::Length(JuntaLinhas(item.Texto("OBSERVACAO_PRODUTO")));
    return 1 + (observacao > 0 ? 1 : 0) + (observacao > kPeca ? 1 : 0);
}

std::vector<std::string> Colunas() { return ColunasDe(sql::Q_DevolucoesVastrel, {}); }

TLayoutDevolucao Layout() {
    auto estado = std::make_shared<TEstado>();
    TLayoutDevolucao l;
    l.nome = "ImprimeNotaDevolucaoVastrel";
    l.campos = kCabecalhoVastrel;
    l.campos.insert(l.campos.end(), kFechamentoVastrel.begin(), kFechamentoVastrel.end());
    l.geometria = kGeometriaVastrel;
    l.setup = true;
    l.proximoNumero = true;
    l.pulaZeros = true;
    l.devolucoes = [estado](std::int64_t) {
        std::vector<TLinha> devolucoes = Consulta(sql::Q_DevolucoesVastrel, {});
        estado->propriedade.reset();
        if (!devolucoes.empty()) {
            const std::vector<TLinha> notas = ReferenciasVastrel(devolucoes.front().Chave("ID_DEVOLUCAO_CLIENTE"));
            if (!notas.empty() && !notas.front().Nulo("ID_PROPRIEDADE_RURAL")) {
                const std::vector<TLinha> p = Consulta(
                    sql::Q_PropriedadeVastrel, {{"propriedade", db::Value(notas.front().Chave("ID_PROPRIEDADE_RURAL"))}});
                if (!p.empty()) estado->propriedade = p.front();
            }
        }
        return devolucoes;
    };
    l.documento = Documento;
    l.imprime = [estado](TPaginaDevolucao& p) { Pagina(p, *estado); };
    l.grava = Grava;
    return l;
}

}  // namespace layouts::devolucao::vastrel

void ImprimeNotaDevolucaoVastrel(ui::Component* AOwner, print::TRDprint* RDprint) {
    using namespace layouts::devolucao;
    ImprimeDevolucoes(LeJanela(AOwner, RDprint), vastrel::Layout());
}
