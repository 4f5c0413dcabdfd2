// Gravolin's outgoing invoice on the firm's pre-printed form (66 lines at 17 cpi): all
// selected notes in one job under their own numbers (or the typed one), the instalments two
// to a row, eighteen lines a form carried over with the running total, the totals of a form
// that goes on starred.
#include "layouts/nota_saida/Gravolin.h"

#include <algorithm>

#include "invoicing/invoiced_notes/U_Nota_Faturada.h"
#include "layouts/kit/Blocos.h"
#include "layouts/kit/Campos.h"
#include "layouts/kit/Transporte.h"
#include "layouts/nota_saida/Comum.h"
#include "layouts/nota_saida/Gravolin.sql.h"
#include "layouts/nota_saida/Lotavia.h"
#include "layouts/nota_saida/Vastrel.sql.h"
#include "platform/core/DateTime.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "shell/GlobalSessao.h"
#include "shell/GlobalTexto.h"

namespace layouts::gravolin {
namespace {

namespace sql = Gravolin_sql;

// The form's fields reach column 136 at 17 cpi: the job is as wide, or the component refuses
// every field that starts past its column count.
const TGeometria kForma{.linhas = 66, .colunas = 137, .fonte = print::TFonteTamanhoPadrao::S17cpp};
const int kLinhasPagina = 18;

std::string CnpjGravolin(const std::string& d) {
    return core::Copy(d, 1, 2) + "." + core::Copy(d, 3, 3) + "." + core::Copy(d, 6, 3) + "/" + core::Copy(d, 9, 4) +
           "-" + core::Copy(d, 13, 2);
}
std::string CpfGravolin(const std::string& d) {
    return core::Copy(d, 1, 3) + "." + core::Copy(d, 4, 3) + "." + core::Copy(d, 7, 3) + "-" + core::Copy(d, 10, 2);
}
std::string DireitaGravolin(const char* mascara, double valor, int n) { return AlinhaDireita(Mascara(mascara, valor), n); }

const std::vector<TCampo> kCabecalhoGravolin{
    {.nome = "xx", .linha = 2, .coluna = 90, .largura = 2},
    {.nome = "numero", .linha = 3, .coluna = 124, .largura = 6},
    {.nome = "natureza", .dado = "DESCRICAO_NATUREZA_OPERACAO", .linha = 7, .coluna = 2},
    {.nome = "codigoNatureza", .dado = "CODIGO_NATUREZA_OPERACAO", .linha = 7, .coluna = 47},
    {.nome = "cliente", .dado = "RAZAO_SOCIAL_CLIENTE", .linha = 10, .coluna = 2},
    {.nome = "documento", .linha = 10, .coluna = 90, .largura = 18},
    {.nome = "emissao", .dado = "DATA_EMISSAO", .linha = 10, .coluna = 125, .largura = 10},
    {.nome = "endereco", .dado = "ENDERECO_CLIENTE", .linha = 12, .coluna = 2},
    {.nome = "bairro", .dado = "BAIRRO_CLIENTE", .linha = 12, .coluna = 65},
    {.nome = "cep", .dado = "CEP_CLIENTE", .linha = 12, .coluna = 104},
    {.nome = "saida", .dado = "DATA_SAIDA", .linha = 12, .coluna = 125, .largura = 10, .corta = true},
    {.nome = "cidade", .dado = "CIDADE_CLIENTE", .linha = 14, .coluna = 2},
    {.nome = "uf", .dado = "UF_CLIENTE", .linha = 14, .coluna = 84},
    {.nome = "inscricao", .dado = "INSCRICAO_ESTADUAL_CLIENTE", .linha = 14, .coluna = 90},
    {.nome = "hora", .linha = 14, .coluna = 126, .largura = 8},
};

// The instalments two to a row from row 17: number, due date and value of each group.
const int kLinhaParcelas = 17;
const TMapaParcela kParcelasGravolin[2] = {{.numero = 2, .vencimento = 24, .valor = 44},
                                           {.numero = 66, .vencimento = 88, .valor = 108}};

struct TMapaItemGravolin {
    int primeiraLinha = 21;
    int codigo = 1, nome = 10, classificacao = 62, situacao = 67, unidade = 74, quantidade = 84, unitario = 95,
        total = 119, icms = 132;
    int observacao = 15;
};
const TMapaItemGravolin kItemGravolin;

std::vector<TCampo> CamposItemGravolin() {
    const TMapaItemGravolin& m = kItemGravolin;
    const int l = m.primeiraLinha;
    return {{.nome = "codigo", .dado = "CODIGO_PRODUTO", .linha = l, .coluna = m.codigo, .largura = 8},
            {.nome = "nome", .dado = "NOME_PRODUTO", .linha = l, .coluna = m.nome, .largura = 50},
            {.nome = "classificacao", .dado = "CLASSIFICACAO_FISCAL", .linha = l, .coluna = m.classificacao},
            {.nome = "situacao", .dado = "CODIGO_SITUACAO_TRIBUTARIA", .linha = l, .coluna = m.situacao, .largura = 3},
            {.nome = "unidade", .dado = "CODIGO_UNIDADE_MEDIDA", .linha = l, .coluna = m.unidade},
            {.nome = "quantidade", .dado = "QUANTIDADE", .linha = l, .coluna = m.quantidade, .largura = 6},
            {.nome = "unitario", .dado = "VALOR_UNITARIO", .linha = l, .coluna = m.unitario, .largura = 12},
            {.nome = "total", .dado = "VALOR_TOTAL_PRODUTO", .linha = l, .coluna = m.total, .largura = 14},
            {.nome = "icms", .dado = "ALIQUOTA_ICMS", .linha = l, .coluna = m.icms, .largura = 5},
            {.nome = "observacao", .dado = "OBSERVACAO", .linha = l + 1, .coluna = m.observacao}};
}

const std::vector<TCampo> kTotaisGravolin{
    {.nome = "baseIcms", .dado = "BASE_ICMS", .linha = 42, .coluna = 10, .largura = 15, .formato = kMoeda, .direita = true},
    {.nome = "icms", .dado = "IMPOSTO_ICMS", .linha = 42, .coluna = 35, .largura = 15, .formato = kMoeda, .direita = true},
    {.nome = "baseSubstituicao", .linha = 42, .coluna = 72, .largura = 4},
    {.nome = "icmsSubstituicao", .linha = 42, .coluna = 99, .largura = 4},
    {.nome = "produtos", .dado = "TOTAL_PRODUTOS", .linha = 42, .coluna = 114, .largura = 21, .formato = kMoeda,
     .direita = true},
    {.nome = "frete", .dado = "FRETE", .linha = 44, .coluna = 10, .largura = 15, .formato = kMoeda, .direita = true},
    {.nome = "seguro", .linha = 44, .coluna = 72, .largura = 4},
    {.nome = "ipi", .dado = "VALOR_TOTAL_IPI", .linha = 44, .coluna = 91, .largura = 12, .formato = kMoeda, .direita = true},
    {.nome = "total", .dado = "VALOR_TOTAL", .linha = 44, .coluna = 114, .largura = 21, .formato = kMoeda, .direita = true},
    {.nome = "razaoTransportadora", .dado = "RAZAO_SOCIAL_TRANSPORTADORA", .linha = 47, .coluna = 2},
    {.nome = "tipoFrete", .dado = "TIPO_FRETE", .linha = 47, .coluna = 81},
    {.nome = "placa", .dado = "PLACA_VEICULO", .linha = 47, .coluna = 85},
    {.nome = "documentoTransportadora", .linha = 47, .coluna = 107, .largura = 18},
    {.nome = "enderecoTransportadora", .dado = "ENDERECO_TRANSPORTADORA", .linha = 49, .coluna = 2},
    {.nome = "cidadeTransportadora", .dado = "CIDADE_TRANSPORTADORA", .linha = 49, .coluna = 64},
    {.nome = "ufTransportadora", .dado = "UF_TRANSPORTADORA", .linha = 49, .coluna = 101},
    {.nome = "inscricaoTransportadora", .dado = "INSCRICAO_ESTADUAL_TRANSP", .linha = 49, .coluna = 107},
    {.nome = "volumes", .dado = "QUANTIDADE_VOLUMES", .linha = 51, .coluna = 4},
    {.nome = "especie", .dado = "ESPECIE_VOLUMES", .linha = 51, .coluna = 21},
    {.nome = "pesoBruto", .dado = "PESO_BRUTO", .linha = 51, .coluna = 103, .largura = 9, .formato = "#,##0.000",
     .direita = true},
    {.nome = "pesoLiquido", .dado = "PESO_LIQUIDO", .linha = 51, .coluna = 126, .largura = 9, .formato = "#,##0.000",
     .direita = true},
    {.nome = "observacaoPedido", .linha = 54, .coluna = 10},
};
const TCampo kCanhotoGravolin{.nome = "numeroCanhoto", .linha = 63, .coluna = 124, .largura = 6};

// More than 18 lines on a form (17 under the amount brought) carry over while more follow.
TRegraTransporte RegraGravolin() {
    TRegraTransporte r;
    r.porPagina = kLinhasPagina;
    r.aTransportar = {28, "A TRANSPORTAR....    ", "##,###,##0.00"};
    r.deTransporte = {10, "DE TRANSPORTE .....  ", kMoeda};
    r.linhaContinuacao = kItemGravolin.primeiraLinha - 1;
    for (int l : {42, 44})
        for (int c : {14, 40, 63, 93, 123}) r.marcas.push_back({l, c, "******"});
    r.marcas.insert(r.marcas.end(), {{47, 6, std::string(16, '*')}, {47, 82, "***"}, {47, 87, std::string(8, '*')},
                                     {47, 102, "***"}, {47, 114, std::string(8, '*')}, {49, 6, std::string(16, '*')},
                                     {49, 65, std::string(16, '*')}, {49, 102, "***"}, {49, 114, std::string(9, '*')},
                                     {51, 6, "***"}, {51, 28, "*****"}, {51, 103, std::string(7, '*')},
                                     {51, 127, std::string(7, '*')}});
    return r;
}
const TRegraTransporte kTransporteLinhas = RegraGravolin();

void CabecalhoGravolin(print::TRDprint& j, const TLinha& l, const std::string& numero) {
    const std::string documento =
        l.Texto("TIPO_PESSOA") == "J" ? CnpjGravolin(l.Texto("CGC_CLIENTE")) : CpfGravolin(l.Texto("CGC_CLIENTE"));
    ImprimeCampos(j, kCabecalhoGravolin, l, [&](const TCampo& c) -> std::optional<std::string> {
        const std::string nome = c.nome;
        if (nome == "xx") return "XX";
        if (nome == "numero") return numero;
        if (nome == "hora") return core::FormatDateTime("hh:nn:ss", core::Now());
        return documento;
    });
}

void ParcelasGravolin(print::TRDprint& j, const TLinha& nota) {
    int linha = kLinhaParcelas;
    const std::vector<TLinha> titulos = Parcelas(ChaveDaNota(nota), nota.Chave("NOTA_SAIDA"));
    for (std::size_t i = 0; i < titulos.size(); ++i) {
        if (i > 0 && i % 2 == 0) linha++;
        const TLinha& t = titulos[i];
        const TMapaParcela& m = kParcelasGravolin[i % 2];
        j.Imp(linha, m.numero, t.Texto("NUMERO_TITULO"));
        j.Imp(linha, m.vencimento, t.Texto("DATA_VENCIMENTO"));
        j.Imp(linha, m.valor, DireitaGravolin(kMoeda, t.Numero("VALOR"), 21));
    }
}

void ItemGravolin(print::TRDprint& j, int linha, const TLinha& i) {
    const TMapaItemGravolin& m = kItemGravolin;
    j.Imp(linha, m.codigo, AlinhaDireita(i.Texto("CODIGO_PRODUTO"), 8));
    j.Imp(linha, m.nome, Corta(i.Texto("NOME_PRODUTO"), 50));
    j.Imp(linha, m.classificacao, i.Texto("CLASSIFICACAO_FISCAL"));
    j.Imp(linha, m.situacao, i.Texto("CODIGO_SITUACAO_TRIBUTARIA"));
    j.Imp(linha, m.unidade, i.Texto("CODIGO_UNIDADE_MEDIDA"));
    j.Imp(linha, m.quantidade, DireitaGravolin(",0.00", i.Numero("QUANTIDADE"), 6));
    j.Imp(linha, m.unitario, DireitaGravolin("#,##0.00####", i.Numero("VALOR_UNITARIO"), 12));
    j.Imp(linha, m.total, DireitaGravolin("##,###,##0.00#", i.Numero("VALOR_TOTAL_PRODUTO"), 14));
    // The rate right-aligned in five columns, its blanks left out: they would wipe the
    // total's last digit, which ends on the rate's first column.
    const std::string icms = Mascara(i.Nulo("ALIQUOTA_ICMS") ? "##" : "0", i.Numero("ALIQUOTA_ICMS")) + "%";
    j.Imp(linha, m.icms + std::max(0, 5 - core::Length(icms)), icms);
}

std::string DocumentoTransportadora(const TLinha& l) {
    if (!l.Nulo("SEQUENCIAL_TRANSPORTADORA")) {
        const std::vector<TLinha> e = Consulta(Vastrel_sql::DocumentoTransportadora,
                                               {{"sequencial_transp", db::Value(l.Chave("SEQUENCIAL_TRANSPORTADORA"))}});
        if (!e.empty())
            return e.front().Texto("TIPO_ENTIDADE") == "J" ? CnpjGravolin(e.front().Texto("CPF_CNPJ"))
                                                           : CpfGravolin(e.front().Texto("CPF_CNPJ"));
    }
    return CnpjGravolin(l.Texto("CGC_TRANSPORTADORA"));
}

void ImprimeNota(print::TRDprint& j, const TLinha& nota, const std::string& numero) {
    CabecalhoGravolin(j, nota, numero);
    ParcelasGravolin(j, nota);
    const std::vector<TLinha> itens = Consulta(Vastrel_sql::Q_Item_Pedido, {{"seq_nota", db::Value(ChaveDaNota(nota))}});
    const int linhas = static_cast<int>(itens.size());
    TTransportador transporte(kTransporteLinhas, linhas, &j);
    int linha = kItemGravolin.primeiraLinha - 1;
    for (int k = 0; k < linhas; ++k) {
        const TLinha& item = itens[static_cast<std::size_t>(k)];
        transporte.AbreLinha(linha);
        if (item.Chave("ID_ITEM_SAIDA_PRODUTO") != 0) {
            ItemGravolin(j, linha, item);
            transporte.Conta(1, item.Numero("VALOR_TOTAL_PRODUTO"));
        } else if (!item.Nulo("OBSERVACAO")) {
            // A remark leaves its own row empty and prints on the next.
            j.Imp(++linha, kItemGravolin.observacao, JuntaLinhas(item.Texto("OBSERVACAO")));
            transporte.Conta(2, 0);
        } else {
            // A discount takes its row and prints nothing.
            transporte.Conta(1, 0);
        }
        transporte.FechaSeCheia(linha, linhas > kLinhasPagina - 1 && k + 1 < linhas, [&](int, int) {
            j.Imp(kCanhotoGravolin.linha, kCanhotoGravolin.coluna, numero);
            j.Novapagina();
            CabecalhoGravolin(j, nota, numero);
        });
    }
    const std::string documento = DocumentoTransportadora(nota);
    ImprimeCampos(j, kTotaisGravolin, nota, [&](const TCampo& c) -> std::optional<std::string> {
        const std::string nome = c.nome;
        if (nome == "documentoTransportadora") return documento;
        if (nome == "observacaoPedido") return JuntaLinhas(nota.Texto("OBSERVACAO_NOTA"));
        return "0,00";
    });
    j.Imp(kCanhotoGravolin.linha, kCanhotoGravolin.coluna, numero);
}

}  // namespace

std::string NumeroImpresso(std::int64_t numero) {
    const std::string t = std::to_string(numero);
    return t.size() > 6 ? t.substr(t.size() - 6) : t;
}

void Carrega(const std::vector<std::string>& colunas) {
    const std::string nome = "ImprimeNotaSaidaGravolin";
    std::vector<TCampo> nota = kCabecalhoGravolin;
    nota.insert(nota.end(), kTotaisGravolin.begin(), kTotaisGravolin.end());
    nota.push_back(kCanhotoGravolin);
    for (const char* c : {"CGC_CLIENTE", "TIPO_PESSOA", "OBSERVACAO_NOTA", "SEQUENCIAL_TRANSPORTADORA", "CGC_TRANSPORTADORA",
                          "NOTA_SAIDA", "CODIGO_EMPRESA"})
        nota.push_back({.nome = c, .dado = c, .linha = 1, .coluna = 1});
    VerificaCampos(nome, kForma, nota, colunas);
    VerificaCampos(nome, kForma, CamposItemGravolin(),
                   ColunasDe(Vastrel_sql::Q_Item_Pedido, {{"seq_nota", db::Value(std::int64_t{0})}}));
}

std::int64_t Imprime(const TRodada& rodada) {
    // An empty selection (every note went by key 0) prints nothing.
    const std::vector<std::int64_t> chaves = lotavia::Chaves(rodada.clausulaIn);
    if (chaves.empty()) return rodada.numeroInicial;
    std::vector<TLinha> notas;
    for (std::int64_t c : chaves)
        for (TLinha& l : Consulta(sql::Q_Imprime_Nota_Gravolin, {{"sequencial_nota_saida", db::Value(c)}}))
            notas.push_back(std::move(l));
    std::stable_sort(notas.begin(), notas.end(),
                     [](const TLinha& a, const TLinha& b) { return a.Chave("NOTA_SAIDA") < b.Chave("NOTA_SAIDA"); });
    if (notas.empty()) return rodada.numeroInicial;
    Carrega(notas.front().Colunas());

    // Each note under its own number; under form control the typed number, moved on by two a
    // note (one for its recording, one for the form).
    const bool formulario = rodada.controlaFormulario != 0;
    const std::int64_t passo = rodada.controlaFormulario > 0 ? 2 : 1;
    print::TRDprint& j = *rodada.job;
    TRodadaImpressao r;
    r.jobs = TJobs::Unico;
    r.setup = TSetup::Abertura;
    r.previaSemImprimir = true;
    // Line spacing, print manager and preview stay as the component has them.
    r.geometria = [](print::TRDprint& job) {
        job.SetTamanhoQteLinhas(kForma.linhas);
        job.SetTamanhoQteColunas(kForma.colunas);
        job.SetFonteTamanhoPadrao(kForma.fonte);
    };
    r.numeracao.inicial = rodada.numeroInicial;
    r.documentos = [&] { return static_cast<int>(notas.size()); };
    r.documento = [&](int i, bool mostrado) {
        const TLinha& nota = notas[static_cast<std::size_t>(i)];
        const std::int64_t numero = formulario ? rodada.numeroInicial + passo * i : nota.Chave("NOTA_SAIDA");
        return TDocumento{nota.Chave("CODIGO_EMPRESA"), numero, false, !mostrado};
    };
    r.imprime = [&](int i, std::int64_t numero) { ImprimeNota(j, notas[static_cast<std::size_t>(i)], NumeroImpresso(numero)); };
    r.grava = [&](db::Database& banco, int i, std::int64_t) {
        const db::Value chave(ChaveDaNota(notas[static_cast<std::size_t>(i)]));
        ExecutaNoBanco(banco, formulario ? sql::GravaFormulario : sql::GravaNota, {{"sequencial_nota_saida", chave}});
    };
    // The notes of the job in one transaction: all of them once it printed.
    r.gravaJuntos = true;
    TFimRodada fim;
    ExecutaRodada(j, r, fim);
    if (!formulario) return fim.numeroJanela;
    return fim.impresso ? rodada.numeroInicial + passo * static_cast<std::int64_t>(fim.gravados.size())
                        : rodada.numeroInicial;
}

}  // namespace layouts::gravolin

void ImprimeNotaSaidaGravolin(TF_Nota_Faturada*& janela) {
    layouts::gravolin::TRodada r{janela->clausula_in, janela->controla_formulario, janela->numero_nota_inicial,
                                 &janela->RDprint};
    janela->numero_nota_inicial = layouts::gravolin::Imprime(r);
}
