// Vastrel's outgoing invoice on the firm's pre-printed form (66 lines at 12 cpi): all
// selected notes in one job, the instalments in the titles' index, a long line list carried
// over further forms with its running total, the packaging declaration at the foot. The
// note's number is not on the form: it goes into the note and its stock entries once the
// job printed.
#include "layouts/nota_saida/Vastrel.h"

#include <algorithm>

#include "invoicing/invoiced_notes/U_Nota_Faturada.h"
#include "layouts/kit/Blocos.h"
#include "layouts/kit/Campos.h"
#include "layouts/kit/Transporte.h"
#include "layouts/nota_saida/Comum.h"
#include "layouts/nota_saida/Lotavia.h"
#include "layouts/nota_saida/Vastrel.sql.h"
#include "platform/core/Decimal.h"
#include "platform/core/Text.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "shell/GlobalSessao.h"
#include "shell/GlobalTexto.h"

namespace layouts::vastrel {
namespace {

namespace sql = Vastrel_sql;

const int kLinhas = 66;
// The form's fields reach column 97 at 12 cpi: the job is as wide, or the component refuses
// every field that starts past its column count.
const int kColunas = 98;
// Lines a form holds before it carries over, and the lines the pages are reckoned by.
const int kLinhasPagina = 15;
const int kPecaObservacao = 55;

const TGeometria kForma{.linhas = kLinhas, .colunas = kColunas, .fonte = print::TFonteTamanhoPadrao::S12cpp};

// The tax numbers as the form masks them, position by position, whatever their length.
std::string CnpjVastrel(const std::string& d) {
    return core::Copy(d, 1, 2) + "." + core::Copy(d, 3, 3) + "." + core::Copy(d, 6, 3) + "/" + core::Copy(d, 9, 4) +
           "-" + core::Copy(d, 13, 2);
}
std::string CpfVastrel(const std::string& d) {
    return core::Copy(d, 1, 3) + "." + core::Copy(d, 4, 3) + "." + core::Copy(d, 7, 3) + "-" + core::Copy(d, 10, 2);
}

std::string DireitaVastrel(const char* mascara, double valor, int n) { return AlinhaDireita(Mascara(mascara, valor), n); }

// The header, on the note's first form and on every further one.
const std::vector<TCampo> kCabecalhoVastrel{
    {.nome = "xx", .linha = 2, .coluna = 63, .largura = 2},
    {.nome = "natureza", .dado = "DESCRICAO_NATUREZA_OPERACAO", .linha = 7, .coluna = 2},
    {.nome = "codigoNatureza", .dado = "CODIGO_NATUREZA_OPERACAO", .linha = 7, .coluna = 34},
    {.nome = "cliente", .dado = "RAZAO_SOCIAL_CLIENTE", .linha = 10, .coluna = 2},
    {.nome = "documento", .linha = 10, .coluna = 64, .largura = 18},
    {.nome = "emissao", .dado = "DATA_EMISSAO", .linha = 10, .coluna = 87, .largura = 10},
    {.nome = "endereco", .dado = "ENDERECO_CLIENTE", .linha = 12, .coluna = 2},
    {.nome = "bairro", .dado = "BAIRRO_CLIENTE", .linha = 12, .coluna = 48},
    {.nome = "cep", .dado = "CEP_CLIENTE", .linha = 12, .coluna = 73},
    {.nome = "saida", .dado = "DATA_SAIDA", .linha = 12, .coluna = 87, .largura = 10, .corta = true},
    {.nome = "cidade", .dado = "CIDADE_CLIENTE", .linha = 14, .coluna = 2},
    {.nome = "uf", .dado = "UF_CLIENTE", .linha = 14, .coluna = 60},
    {.nome = "inscricao", .dado = "INSCRICAO_ESTADUAL_CLIENTE", .linha = 14, .coluna = 64},
};

// The order's number and the registration, on every form; the totals (money unjustified),
// carrier and volumes on the note's last.
const std::vector<TCampo> kPedidoVastrel{
    {.nome = "pedido", .linha = 39, .coluna = 8, .largura = 12},
    {.nome = "registro", .linha = 40, .coluna = 78, .largura = 19},
};
const std::vector<TCampo> kTotaisVastrel{
    {.nome = "baseIcms", .dado = "BASE_ICMS", .linha = 42, .coluna = 3, .formato = kMoeda},
    {.nome = "icms", .dado = "IMPOSTO_ICMS", .linha = 42, .coluna = 22, .formato = kMoeda},
    {.nome = "baseSubstituicao", .linha = 42, .coluna = 50, .largura = 4},
    {.nome = "icmsSubstituicao", .linha = 42, .coluna = 70, .largura = 4},
    {.nome = "produtos", .dado = "TOTAL_PRODUTOS", .linha = 42, .coluna = 82, .formato = kMoeda},
    {.nome = "frete", .dado = "FRETE", .linha = 44, .coluna = 3, .formato = kMoeda},
    {.nome = "seguro", .linha = 44, .coluna = 22, .largura = 4},
    {.nome = "despesas", .linha = 44, .coluna = 50, .largura = 4},
    {.nome = "ipi", .linha = 44, .coluna = 70, .largura = 4},
    {.nome = "total", .dado = "VALOR_TOTAL", .linha = 44, .coluna = 82, .formato = kMoeda},
};
const std::vector<TCampo> kTransporteVastrel{
    {.nome = "transportadoraMotorista", .dado = "TRANSPORTATORA_E_MOTORISTA", .linha = 47, .coluna = 4},
    {.nome = "tipoFrete", .dado = "TIPO_FRETE", .linha = 47, .coluna = 58},
    {.nome = "placa", .dado = "PLACA_VEICULO", .linha = 47, .coluna = 60},
    {.nome = "documentoTransportadora", .linha = 47, .coluna = 75, .largura = 18},
    {.nome = "enderecoTransportadora", .dado = "ENDERECO_TRANSPORTADORA", .linha = 49, .coluna = 4},
    {.nome = "cidadeTransportadora", .dado = "CIDADE_TRANSPORTADORA", .linha = 49, .coluna = 48},
    {.nome = "ufTransportadora", .dado = "UF_TRANSPORTADORA", .linha = 49, .coluna = 71},
    {.nome = "inscricaoTransportadora", .dado = "INSCRICAO_ESTADUAL_TRANSP", .linha = 49, .coluna = 75},
    {.nome = "volumes", .dado = "QUANTIDADE_VOLUMES", .linha = 51, .coluna = 10},
    {.nome = "especie", .dado = "ESPECIE_VOLUMES", .linha = 51, .coluna = 20},
    {.nome = "pesoBruto", .dado = "PESO_BRUTO", .linha = 51, .coluna = 72, .largura = 9, .formato = "#,##0.000",
     .direita = true},
    {.nome = "pesoLiquido", .dado = "PESO_LIQUIDO", .linha = 51, .coluna = 85, .largura = 9, .formato = "#,##0.000",
     .direita = true},
    {.nome = "observacaoPedido", .linha = 54, .coluna = 10},
};
const int kLinhaDeclaracao = 53;

// The instalments: the first two titles in the first column group, the next two in the second.
struct TMapaParcelasVastrel {
    int linhas[2] = {17, 18};
    TMapaParcela grupos[2] = {{.numero = 2, .vencimento = 17, .valor = 31}, {.numero = 50, .vencimento = 65, .valor = 78}};
    int larguras[2] = {15, 21};
};
const TMapaParcelasVastrel kParcelasVastrel;

// A product line at its row, the remark of its purchase batch on the rows below.
struct TMapaItemVastrel {
    int primeiraLinha = 21;
    int codigo = 2, nome = 8, situacao = 48, unidade = 52, quantidade = 55, unitario = 65, total = 79, icms = 92;
    int observacao = 7;
};
const TMapaItemVastrel kItemVastrel;

std::vector<TCampo> CamposItemVastrel() {
    const TMapaItemVastrel& m = kItemVastrel;
    const int l = m.primeiraLinha;
    return {{.nome = "codigo", .dado = "CODIGO_PRODUTO", .linha = l, .coluna = m.codigo, .largura = 6},
            {.nome = "nome", .dado = "NOME_PRODUTO", .linha = l, .coluna = m.nome},
            {.nome = "linha", .dado = "NOME_LINHA", .linha = l, .coluna = m.nome},
            {.nome = "situacao", .dado = "CODIGO_SITUACAO_TRIBUTARIA", .linha = l, .coluna = m.situacao, .largura = 3},
            {.nome = "unidade", .dado = "CODIGO_UNIDADE_MEDIDA", .linha = l, .coluna = m.unidade, .largura = 2},
            {.nome = "quantidade", .dado = "QUANTIDADE", .linha = l, .coluna = m.quantidade, .largura = 6},
            {.nome = "unitario", .dado = "VALOR_UNITARIO", .linha = l, .coluna = m.unitario, .largura = 12},
            {.nome = "total", .dado = "VALOR_TOTAL_PRODUTO", .linha = l, .coluna = m.total, .largura = 14},
            {.nome = "icms", .dado = "ALIQUOTA_ICMS", .linha = l, .coluna = m.icms, .largura = 5},
            {.nome = "observacao", .dado = "OBSERVACAO_PRODUTO", .linha = l + 1, .coluna = m.observacao}};
}

std::vector<TCampo> CamposNotaVastrel() {
    std::vector<TCampo> c = kCabecalhoVastrel;
    for (const std::vector<TCampo>* t : {&kPedidoVastrel, &kTotaisVastrel, &kTransporteVastrel})
        c.insert(c.end(), t->begin(), t->end());
    // What the hooks print from the note's row.
    c.push_back({.nome = "cgcCliente", .dado = "CGC_CLIENTE", .linha = 10, .coluna = 64});
    c.push_back({.nome = "tipoPessoa", .dado = "TIPO_PESSOA", .linha = 10, .coluna = 64});
    c.push_back({.nome = "numeroPedido", .dado = "NUMERO_PEDIDO", .linha = 39, .coluna = 20});
    c.push_back({.nome = "observacaoNota", .dado = "OBSERVACAO_NOTA", .linha = 54, .coluna = 10});
    c.push_back({.nome = "transportadora", .dado = "SEQUENCIAL_TRANSPORTADORA", .linha = 47, .coluna = 75});
    c.push_back({.nome = "cgcTransportadora", .dado = "CGC_TRANSPORTADORA", .linha = 47, .coluna = 75});
    return c;
}

// The carry-over: more than 15 lines on a form (14 after the amount brought) carry over
// when the note has more than 15 and more are to come; a form that goes on stars its totals
// and carrier boxes.
TRegraTransporte RegraVastrel() {
    TRegraTransporte r;
    r.porPagina = kLinhasPagina + 1;
    r.paginasPor = kLinhasPagina;
    r.aTransportar = {28, "A TRANSPORTAR....    ", "##,###,##0.00"};
    r.deTransporte = {1, "DE TRANSPORTE .....  ", kMoeda};
    r.linhaContinuacao = kItemVastrel.primeiraLinha;
    for (int l : {42, 44})
        for (int c : {8, 24, 50, 70, 82}) r.marcas.push_back({l, c, "******"});
    r.marcas.insert(r.marcas.end(), {{47, 4, std::string(16, '*')}, {47, 58, "**"}, {47, 60, std::string(8, '*')},
                                     {47, 75, "***"}, {49, 4, std::string(16, '*')}, {49, 48, std::string(16, '*')},
                                     {49, 71, "***"}, {49, 75, std::string(9, '*')}, {51, 10, "***"},
                                     {51, 20, "*****"}, {51, 72, std::string(7, '*')}, {51, 85, std::string(7, '*')}});
    return r;
}
const TRegraTransporte kTransporteLinhas = RegraVastrel();

struct TNotaVastrel {
    const TLinha& nota;
    const TAjustes& ajustes;
    std::int64_t numero;  // the number it is recorded under (the titles carry it)
};

void CabecalhoVastrel(print::TRDprint& j, const TLinha& l) {
    const std::string documento =
        l.Texto("TIPO_PESSOA") == "J" ? CnpjVastrel(l.Texto("CGC_CLIENTE")) : CpfVastrel(l.Texto("CGC_CLIENTE"));
    ImprimeCampos(j, kCabecalhoVastrel, l, [&](const TCampo& c) -> std::optional<std::string> {
        if (std::string(c.nome) == "xx") return "XX";
        return documento;
    });
}

void PedidoVastrel(print::TRDprint& j, const TNotaVastrel& n) {
    ImprimeCampos(j, kPedidoVastrel, n.nota, [&](const TCampo& c) -> std::optional<std::string> {
        if (std::string(c.nome) == "pedido") return "Nr. Pedido: " + n.nota.Texto("NUMERO_PEDIDO");
        return n.ajustes.registro;
    });
}

// The titles' index turns the instalments into money: the real counts one for one, and so
// does a title without an index; another index at its value on the issue day.
double FatorIndice(std::int64_t nota) {
    const std::vector<TLinha> indice = Consulta(sql::IndiceVastrel, {{"p_sequencial_nota_saida", db::Value(nota)}});
    if (indice.empty()) return 1;
    if (core::UpperCase(indice.front().Texto("DESCRICAO")) == "REAL") return 1;
    return indice.front().Numero("VALOR_INDICE");
}

void ParcelasVastrel(print::TRDprint& j, const TNotaVastrel& n) {
    const double fator = FatorIndice(ChaveDaNota(n.nota));
    const std::vector<TLinha> titulos = Parcelas(ChaveDaNota(n.nota), n.numero);
    const TMapaParcelasVastrel& m = kParcelasVastrel;
    // Four titles at most: two rows in two column groups.
    for (std::size_t i = 0; i < titulos.size() && i < 4; ++i) {
        const TLinha& t = titulos[i];
        const int linha = m.linhas[i % 2];
        const int grupo = static_cast<int>(i / 2);
        const TMapaParcela& p = m.grupos[grupo];
        j.Imp(linha, p.numero, t.Texto("NUMERO_TITULO"));
        j.Imp(linha, p.vencimento, t.Texto("DATA_VENCIMENTO"));
        j.Imp(linha, p.valor, DireitaVastrel(kMoeda, core::RoundDecimal(t.Numero("VALOR") * fator, 2), m.larguras[grupo]));
    }
}

void ItemVastrel(print::TRDprint& j, int linha, const TLinha& i) {
    const TMapaItemVastrel& m = kItemVastrel;
    j.Imp(linha, m.codigo, i.Texto("CODIGO_PRODUTO"));
    j.ImpF(linha, m.nome,
           Corta(core::Copy(i.Texto("NOME_PRODUTO"), 1, 25) + "/" + core::Copy(i.Texto("NOME_LINHA"), 1, 20), 50),
           print::comp17);
    j.Imp(linha, m.situacao, i.Texto("CODIGO_SITUACAO_TRIBUTARIA"));
    j.Imp(linha, m.unidade, i.Texto("CODIGO_UNIDADE_MEDIDA"));
    j.Imp(linha, m.quantidade, DireitaVastrel(",0.00", i.Numero("QUANTIDADE"), 6));
    j.Imp(linha, m.unitario, DireitaVastrel("#,##0.000000", i.Numero("VALOR_UNITARIO"), 12));
    j.Imp(linha, m.total, DireitaVastrel("##,###,##0.00#", i.Numero("VALOR_TOTAL_PRODUTO"), 14));
    // The rate right-aligned in five columns, its blanks left out: they would wipe the
    // total's last digit, which ends on the rate's first column.
    const bool aliquota = !i.Nulo("ALIQUOTA_ICMS");
    const std::string icms = Mascara(aliquota ? "0" : "##", i.Numero("ALIQUOTA_ICMS")) + "%";
    j.Imp(linha, m.icms + std::max(0, 5 - core::Length(icms)), icms);
}

// The lines a note takes: one a row, and one or two more for a product's remark.
int LinhasDaNota(const std::vector<TLinha>& itens) {
    int linhas = 0;
    for (const TLinha& i : itens) {
        const int observacao = core::Length(i.Texto("OBSERVACAO_PRODUTO"));
        linhas += 1 + (observacao > 0 ? 1 : 0) + (observacao > kPecaObservacao ? 1 : 0);
    }
    return linhas;
}

void CorpoVastrel(print::TRDprint& j, const TNotaVastrel& n) {
    const std::vector<TLinha> itens = Consulta(sql::Q_Item_Pedido, {{"seq_nota", db::Value(ChaveDaNota(n.nota))}});
    const int linhas = LinhasDaNota(itens);
    TTransportador transporte(kTransporteLinhas, linhas, &j);
    int linha = kItemVastrel.primeiraLinha - 1;
    int naPagina = 0;
    for (const TLinha& item : itens) {
        transporte.AbreLinha(linha);
        int unidades = 1;
        double valor = 0;
        if (item.Chave("ID_ITEM_SAIDA_PRODUTO") != 0) {
            ItemVastrel(j, linha, item);
            const std::string observacao = item.Texto("OBSERVACAO_PRODUTO");
            if (core::Length(observacao) > 0) {
                j.ImpF(++linha, kItemVastrel.observacao, core::Copy(observacao, 1, kPecaObservacao), print::comp17);
                unidades++;
                if (core::Length(observacao) > kPecaObservacao) {
                    j.ImpF(++linha, kItemVastrel.observacao, core::Copy(observacao, kPecaObservacao + 1, 120),
                           print::comp17);
                    unidades++;
                }
            }
            valor = item.Numero("VALOR_TOTAL_PRODUTO");
        } else {
            // Discounts and remarks take their line on the count but print nothing here.
            linha--;
        }
        transporte.Conta(unidades, valor);
        naPagina += unidades;
        // One blank row stays under the form's last line before the amount carried.
        int abaixo = linha + 1;
        const std::size_t passos = transporte.Passos().size();
        bool quebrou = false;
        transporte.FechaSeCheia(abaixo, linhas > kLinhasPagina && naPagina < linhas, [&](int, int) {
            PedidoVastrel(j, n);
            j.Novapagina();
            CabecalhoVastrel(j, n.nota);
            naPagina = 0;
            quebrou = true;
        });
        if (transporte.Passos().size() != passos) linha = quebrou ? abaixo : abaixo - 1;
    }
}

std::string DocumentoTransportadora(const TLinha& l) {
    if (!l.Nulo("SEQUENCIAL_TRANSPORTADORA")) {
        const std::vector<TLinha> e =
            Consulta(sql::DocumentoTransportadora, {{"sequencial_transp", db::Value(l.Chave("SEQUENCIAL_TRANSPORTADORA"))}});
        if (!e.empty())
            return e.front().Texto("TIPO_ENTIDADE") == "J" ? CnpjVastrel(e.front().Texto("CPF_CNPJ"))
                                                           : CpfVastrel(e.front().Texto("CPF_CNPJ"));
    }
    return CnpjVastrel(l.Texto("CGC_TRANSPORTADORA"));
}

void RodapeVastrel(print::TRDprint& j, const TNotaVastrel& n) {
    const TLinha& l = n.nota;
    int linha = 33;
    for (const TLinha& o : Consulta(sql::Q_Obs_Vastrel, {{"seq_nota", db::Value(ChaveDaNota(l))}}))
        j.Imp(++linha, 2, JuntaLinhas(o.Texto("OBSERVACAO")));
    PedidoVastrel(j, n);
    // The substitution, insurance, expenses and IPI boxes print zero.
    ImprimeCampos(j, kTotaisVastrel, l, [](const TCampo&) -> std::optional<std::string> { return "0,00"; });
    const std::string documento = DocumentoTransportadora(l);
    for (const TCampo& c : kTransporteVastrel) {
        const std::string nome = c.nome;
        if (nome == "transportadoraMotorista") j.ImpF(c.linha, c.coluna, l.Texto(c.dado), print::comp17);
        else if (nome == "documentoTransportadora") j.Imp(c.linha, c.coluna, documento);
        else if (nome == "observacaoPedido") j.Imp(c.linha, c.coluna, JuntaLinhas(l.Texto("OBSERVACAO_NOTA")));
        else ImprimeCampos(j, {c}, l);
    }
    int linhaDeclaracao = kLinhaDeclaracao;
    for (const std::string& peca : Declaracao(n.ajustes)) j.ImpF(linhaDeclaracao++, 2, peca, print::comp17);
}

void ImprimeNota(print::TRDprint& j, const TNotaVastrel& n) {
    CabecalhoVastrel(j, n.nota);
    ParcelasVastrel(j, n);
    CorpoVastrel(j, n);
    RodapeVastrel(j, n);
}

}  // namespace

std::vector<std::string> Declaracao(const TAjustes& ajustes) {
    const std::string texto =
        std::string("Declaramos que o(s) produto(s) está(ao) adequadamente embalado(s) e acondicionado(s) para suportar ") +
        "os riscos de carregamento, transporte, descarga e transbordo conf. Legislação em vigor." +
        "Siga as instruções contidas no rotulo e bula. LOCAL DE DEVOLUCAO DE EMBALAGEM VAZIA:" + ajustes.devolucao;
    std::vector<std::string> pecas;
    for (int de = 1; de <= 361; de += 60) pecas.push_back(RemoveAcentos(core::Copy(texto, de, de == 361 ? 40 : 60)));
    return pecas;
}

void Carrega(const std::vector<std::string>& colunas) {
    VerificaCampos("ImprimeNotaSaidaVastrel", kForma, CamposNotaVastrel(), colunas);
    VerificaCampos("ImprimeNotaSaidaVastrel", kForma, CamposItemVastrel(),
                   ColunasDe(sql::Q_Item_Pedido, {{"seq_nota", db::Value(std::int64_t{0})}}));
}

std::int64_t Imprime(const TRodada& rodada) {
    // An empty selection (every note went by key 0) prints nothing.
    const std::vector<std::int64_t> chaves = lotavia::Chaves(rodada.clausulaIn);
    if (chaves.empty()) return rodada.numeroInicial;
    std::vector<TLinha> notas;
    for (std::int64_t c : chaves)
        for (TLinha& l : Consulta(sql::Q_Imprime_Nota_Vastrel, {{"sequencial_nota_saida", db::Value(c)}}))
            notas.push_back(std::move(l));
    std::stable_sort(notas.begin(), notas.end(),
                     [](const TLinha& a, const TLinha& b) { return a.Chave("NOTA_SAIDA") < b.Chave("NOTA_SAIDA"); });
    if (notas.empty()) return rodada.numeroInicial;
    Carrega(notas.front().Colunas());

    // Under form control every note takes the typed number, moved on by two a note (one for
    // the note's recording, one for the form); else the sequence numbers the notes not
    // printed before.
    const bool formulario = rodada.controlaFormulario != 0;
    const std::int64_t passo = rodada.controlaFormulario > 0 ? 2 : 1;
    print::TRDprint& j = *rodada.job;
    TRodadaImpressao r;
    r.jobs = TJobs::Unico;
    r.setup = TSetup::Abertura;
    // A job shown in the preview is not printed from it: its notes take no number.
    r.previaSemImprimir = true;
    // The lines per inch stay as the component has them.
    r.geometria = [](print::TRDprint& job) {
        job.SetTamanhoQteLinhas(kForma.linhas);
        job.SetTamanhoQteColunas(kForma.colunas);
        job.SetFonteTamanhoPadrao(kForma.fonte);
    };
    r.numeracao.origem = formulario ? TNumeracao::Origem::Proprio : TNumeracao::Origem::Sequencia;
    r.numeracao.inicial = rodada.numeroInicial;
    r.numeracao.pulaZeros = true;
    r.documentos = [&] { return static_cast<int>(notas.size()); };
    r.documento = [&](int i, bool mostrado) {
        const TLinha& nota = notas[static_cast<std::size_t>(i)];
        const bool impressa = nota.Texto("SITUACAO") == "I";
        const std::int64_t numero = formulario ? rodada.numeroInicial + passo * i : nota.Chave("NOTA_SAIDA");
        return TDocumento{nota.Chave("CODIGO_EMPRESA"), numero, !impressa, !mostrado};
    };
    r.imprime = [&](int i, std::int64_t numero) {
        const TLinha& nota = notas[static_cast<std::size_t>(i)];
        // Under form control the titles keep the numbers they were made with.
        ImprimeNota(j, {nota, rodada.ajustes, formulario ? nota.Chave("NOTA_SAIDA") : numero});
    };
    r.grava = [&](db::Database& banco, int i, std::int64_t numero) {
        const TLinha& nota = notas[static_cast<std::size_t>(i)];
        const db::Value chave(ChaveDaNota(nota));
        db::Transaction t(banco);
        if (formulario) ExecutaNoBanco(banco, sql::GravaFormulario, {{"sequencial_nota_saida", chave}});
        else if (nota.Texto("SITUACAO") == "I") ExecutaNoBanco(banco, sql::GravaReimpressa, {{"sequencial_nota_saida", chave}});
        else GravaNota(banco, GravacaoDaNota(nota, numero, "1"));
        ExecutaNoBanco(banco, sql::DocumentoContaCorrente,
                       {{"nota_saida", db::Value(std::to_string(numero))}, {"sequencial_nota_saida", chave}});
        t.Commit();
    };
    TFimRodada fim;
    ExecutaRodada(j, r, fim);
    if (!formulario) return fim.numeroJanela;
    // The typed number moves on only by the notes recorded.
    return fim.impresso ? rodada.numeroInicial + passo * static_cast<std::int64_t>(fim.gravados.size())
                        : rodada.numeroInicial;
}

}  // namespace layouts::vastrel

void ImprimeNotaSaidaVastrel(TF_Nota_Faturada*& janela) {
    layouts::vastrel::TRodada r{janela->clausula_in, janela->controla_formulario, janela->numero_nota_inicial,
                                &janela->RDprint, {}};
    janela->numero_nota_inicial = layouts::vastrel::Imprime(r);
}
