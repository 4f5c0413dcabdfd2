// The lotavia return invoices (68 lines at 8 lpi and 17 cpi, fields to column 137): the
// frame's run (Devolucao.h) without set-up or dialog, each return not yet printed numbered
// from the company's sequence (a number ending in six zeros passed over) and recorded when
// its entry note is neither printed nor cancelled; a return longer than its form goes on
// over further forms with "A TRANSPORTAR" / "DE TRANSPORTE" and starred boxes.
#include "layouts/nota_devolucao/Lotavia.h"

#include "layouts/kit/Blocos.h"
#include "layouts/kit/Campos.h"
#include "layouts/nota_devolucao/DevolucaoLotavia.sql.h"
#include "platform/core/Text.h"
#include "shell/GlobalSessao.h"
#include "shell/GlobalTexto.h"

namespace layouts::devolucao::lotavia {
namespace {

const char* const kMoedaLotavia = "###,###,##0.00";
const char* const kPostoFiscalLotavia = "CODIGO DO POSTO FISCAL: 384-7";

// The header, on every form of a return; the fields without a column are composed below.
const std::vector<TCampo> kCabecalhoLotavia{
    {.nome = "xx", .linha = 3, .coluna = 112},
    {.nome = "numero", .linha = 3, .coluna = 130, .largura = 6},
    {.nome = "natureza", .dado = "DESCRICAO_NATUREZA_OPERACAO", .linha = 8, .coluna = 24, .largura = 25, .corta = true},
    {.nome = "codigoNatureza", .dado = "CODIGO_NATUREZA_OPERACAO", .linha = 8, .coluna = 50},
    {.nome = "cliente", .dado = "RAZAO_SOCIAL_CLIENTE", .linha = 11, .coluna = 24},
    {.nome = "documento", .dado = "CGC_CLIENTE", .linha = 11, .coluna = 101, .largura = 18},
    {.nome = "emissao", .dado = "DATA_EMISSAO", .linha = 11, .coluna = 126, .largura = 10},
    {.nome = "endereco", .dado = "ENDERECO_CLIENTE", .linha = 13, .coluna = 24},
    {.nome = "bairro", .dado = "BAIRRO_CLIENTE", .linha = 13, .coluna = 81},
    {.nome = "cep", .dado = "CEP_CLIENTE", .linha = 13, .coluna = 109, .largura = 9},
    {.nome = "entrada", .dado = "DATA_ENTRADA", .linha = 13, .coluna = 126, .largura = 10, .corta = true},
    {.nome = "cidade", .dado = "CIDADE_CLIENTE", .linha = 15, .coluna = 24},
    {.nome = "fone", .dado = "FONE_CLIENTE", .linha = 15, .coluna = 75},
    {.nome = "uf", .dado = "UF_CLIENTE", .linha = 15, .coluna = 92},
    {.nome = "inscricao", .dado = "INSCRICAO_ESTADUAL_CLIENTE", .linha = 15, .coluna = 102},
    {.nome = "horaEntrada", .dado = "DATA_ENTRADA", .linha = 15, .coluna = 126, .largura = 9},
};
// The closing block of a return's last form: totals right-aligned, the boxes the form
// never fills "0,00", the carrier, the volumes (none counted), the fiscal post.
const std::vector<TCampo> kFechamentoLotavia{
    {.nome = "baseIcms", .dado = "BASE_ICMS", .linha = 41, .coluna = 24, .largura = 15, .formato = kMoedaLotavia,
     .direita = true},
    {.nome = "icms", .dado = "IMPOSTO_ICMS", .linha = 41, .coluna = 41, .largura = 15, .formato = kMoedaLotavia,
     .direita = true},
    {.nome = "baseSubstituicao", .linha = 41, .coluna = 72, .largura = 4},
    {.nome = "icmsSubstituicao", .linha = 41, .coluna = 94, .largura = 4},
    {.nome = "produtos", .dado = "TOTAL_PRODUTOS", .linha = 41, .coluna = 105, .largura = 21, .formato = kMoedaLotavia,
     .direita = true},
    {.nome = "frete", .dado = "FRETE", .linha = 43, .coluna = 24, .largura = 15, .formato = kMoedaLotavia,
     .direita = true},
    {.nome = "seguro", .linha = 43, .coluna = 52, .largura = 4},
    {.nome = "ipi", .linha = 43, .coluna = 94, .largura = 4},
    {.nome = "total", .dado = "VALOR_TOTAL", .linha = 43, .coluna = 105, .largura = 21, .formato = kMoedaLotavia,
     .direita = true},
    {.nome = "razaoTransportadora", .dado = "RAZAO_SOCIAL_TRANSPORTADORA", .linha = 46, .coluna = 24},
    {.nome = "tipoFrete", .dado = "TIPO_FRETE", .linha = 46, .coluna = 91},
    {.nome = "ufTransportadora", .dado = "UF_TRANSPORTADORA", .linha = 46, .coluna = 109},
    {.nome = "cgcTransportadora", .dado = "CGC_TRANSPORTADORA", .linha = 46, .coluna = 114},
    {.nome = "enderecoTransportadora", .dado = "ENDERECO_TRANSPORTADORA", .linha = 48, .coluna = 24},
    {.nome = "cidadeTransportadora", .dado = "CIDADE_TRANSPORTADORA", .linha = 48, .coluna = 81},
    {.nome = "volumes", .dado = "QUANTIDADE_VOLUMES", .linha = 50, .coluna = 30},
    {.nome = "especie", .dado = "ESPECIE_VOLUMES", .linha = 50, .coluna = 46},
    {.nome = "pesoBruto", .dado = "PESO_BRUTO", .linha = 50, .coluna = 102, .largura = 9, .formato = "#,##0.000",
     .direita = true},
    {.nome = "pesoLiquido", .dado = "PESO_LIQUIDO", .linha = 50, .coluna = 119, .largura = 9, .formato = "#,##0.000",
     .direita = true},
    {.nome = "postoFiscal", .linha = 53, .coluna = 78, .largura = 29},
};

// The item columns of each form (0: the form has none).
struct TItemLotavia {
    int codigo, descricao, situacao, quantidade, unitario, total, icms, larguraIcms, ipi, valorIpi;
};
const TItemLotavia kItemLotavia{.codigo = 24, .descricao = 33, .situacao = 89, .quantidade = 95, .unitario = 107,
                                .total = 122, .icms = 133, .larguraIcms = 5, .ipi = 0, .valorIpi = 0};
const TItemLotavia kItemLotaviaNovo{.codigo = 24, .descricao = 33, .situacao = 80, .quantidade = 88, .unitario = 96,
                                    .total = 111, .icms = 123, .larguraIcms = 3, .ipi = 127, .valorIpi = 129};
constexpr int kPrimeiraLinhaLotavia = 18;  // the row above a form's first body line
constexpr int kRemarkLotavia = 33;         // an item's remark, 80 characters
constexpr int kNumeroRodapeLotavia = 64;   // the number again, at column 124

// 19 body lines a form (18 once a form opened with the amount brought); whether a return
// goes on at all is reckoned by 20. The amount brought also when below zero.
TRegraTransporte RegraLotavia() {
    TRegraTransporte r;
    r.porPagina = 19;
    // Each break takes at least 18 lines: as many forms as lines leave no break undone.
    r.paginasPor = 1;
    r.aTransportar = {32, "A TRANSPORTAR....    ", "##,###,##0.00"};
    r.deTransporte = {32, "DE TRANSPORTE .....  ", kMoedaLotavia};
    r.trazNegativo = true;
    r.linhaContinuacao = kPrimeiraLinhaLotavia;
    const std::string seis = "******";
    for (int c : {24, 52, 72, 94, 114}) r.marcas.push_back({41, c, seis});
    for (int c : {24, 52, 94, 114}) r.marcas.push_back({43, c, seis});
    r.marcas.insert(r.marcas.end(),
                    {{46, 24, std::string(16, '*')}, {46, 109, "***"}, {46, 114, std::string(8, '*')},
                     {48, 24, std::string(16, '*')}, {48, 81, std::string(7, '*')}, {48, 114, std::string(9, '*')},
                     {50, 30, "***"}, {50, 46, "*****"}, {50, 64, "DIVERSAS"}, {50, 102, std::string(7, '*')},
                     {50, 119, std::string(7, '*')}, {53, 78, kPostoFiscalLotavia}});
    return r;
}
const TRegraTransporte kTransporteLotavia = RegraLotavia();
constexpr int kLinhasEstimativaLotavia = 20;

const TGeometria kGeometriaLotavia{.linhas = 68,
                                   .colunas = 145,
                                   .lpp = print::TTamanhoQteLPP::Oito,
                                   .fonte = print::TFonteTamanhoPadrao::S17cpp,
                                   .gerenciador = true};

// A rate as the form prints it: the whole percent, or the sign alone for none.
std::string PercentualLotavia(const TLinha& item, const char* coluna) {
    return item.Nulo(coluna) ? "%" : Mascara("0", item.Numero(coluna)) + "%";
}

// The header of a return's form; a further form shows the postcode as 5 + "-" + 3.
void CabecalhoLotavia(print::TRDprint& j, const TLinha& d, const std::string& numero, bool continuacao) {
    ImprimeTabela(j, kCabecalhoLotavia, d, [&](const TCampo& c) {
        const std::string nome = c.nome;
        if (nome == "xx") j.Imp(c.linha, c.coluna, "X");
        else if (nome == "numero") j.Imp(c.linha, c.coluna, numero);
        else if (nome == "cliente") j.Imp(c.linha, c.coluna, d.Texto("CODIGO_CLIENTE") + "- " + d.Texto(c.dado));
        else if (nome == "horaEntrada") j.Imp(c.linha, c.coluna, core::Copy(d.Texto(c.dado), 11, 20));
        else if (nome == "cep" && continuacao) {
            const std::string cep = d.Texto(c.dado);
            j.Imp(c.linha, c.coluna, core::Copy(cep, 1, 5) + "-" + core::Copy(cep, 6, 3));
        } else return false;
        return true;
    });
}

void ItemLotavia(print::TRDprint& j, int linha, const TLinha& i, const TItemLotavia& m) {
    j.Imp(linha, m.codigo, EspacosEsquerdaKit(CodigoProduto("######", i.Texto("CODIGO_PRODUTO")), 7));
    j.Imp(linha, m.descricao, Corta(i.Texto("DESCRICAO_PRODUTO"), 25));
    j.Imp(linha, m.situacao, i.Texto("CODIGO_SITUACAO_TRIBUTARIA"));
    j.Imp(linha, m.quantidade, AlinhaDireita(Mascara("##0.000#", i.Numero("QUANTIDADE")), 10));
    j.Imp(linha, m.unitario, AlinhaDireita(Mascara(kMoedaLotavia, i.Numero("VALOR_UNITARIO")), 10));
    j.Imp(linha, m.total, AlinhaDireita(Mascara(kMoedaLotavia, i.Numero("VALOR_TOTAL_PRODUTO")), 11));
    j.Imp(linha, m.icms, AlinhaDireita(PercentualLotavia(i, "ALIQUOTA_ICMS"), m.larguraIcms));
    if (!m.ipi) return;
    j.Imp(linha, m.ipi, AlinhaDireita(PercentualLotavia(i, "ALIQUOTA_IPI"), 3));
    j.Imp(linha, m.valorIpi, AlinhaDireita(Mascara("###,##0.00", i.Numero("VALOR_IPI")), 9));
}

// A return from its first form to its closing block. The remark rows 36 to 38 lie inside
// the body: a last form of more than 17 lines shares them with its items.
void ImprimeDevolucaoLotavia(TPaginaDevolucao& p, const TItemLotavia& m) {
    print::TRDprint& j = p.job;
    const TLinha& d = p.devolucao;
    const std::string numero = TextoNumero(p.numero);
    CabecalhoLotavia(j, d, numero, false);
    const std::vector<TLinha> itens =
        Consulta(DevolucaoLotavia_sql::Q_ItensLotavia, {{"id_devolucao_cliente", db::Value(d.Chave("ID_DEVOLUCAO_CLIENTE"))}});
    int estimativa = 0;
    for (const TLinha& item : itens) estimativa += item.Nulo("OBSERVACAO") ? 1 : 2;
    const bool longo = PaginasTransporte(estimativa, kLinhasEstimativaLotavia) > 1;
    TTransportador transporte(kTransporteLotavia, estimativa, &j);
    p.linha = kPrimeiraLinhaLotavia;
    for (const TLinha& item : itens) {
        transporte.AbreLinha(p.linha);
        transporte.Conta(1, 0);
        ItemLotavia(j, p.linha, item, m);
        if (!item.Nulo("OBSERVACAO")) {
            transporte.Conta(1, 0);
            p.linha++;
            j.Imp(p.linha, kRemarkLotavia, Corta(JuntaLinhas(item.Texto("OBSERVACAO")), 80));
        }
        transporte.Conta(0, item.Numero("VALOR_TOTAL_PRODUTO"));
        transporte.FechaSeCheia(p.linha, longo, [&](int, int) {
            j.Imp(kNumeroRodapeLotavia, 124, numero);
            j.Novapagina();
            CabecalhoLotavia(j, d, numero, true);
        });
    }
    const std::string observacao = JuntaLinhas(d.Texto("OBSERVACAO"));
    for (int i = 0; i < 3; ++i) {
        const std::string pedaco = core::Copy(observacao, 1 + 80 * i, 80);
        if (!pedaco.empty()) j.Imp(36 + i, kRemarkLotavia, pedaco);
    }
    ImprimeTabela(j, kFechamentoLotavia, d, [&](const TCampo& c) {
        if (c.dado) return false;
        j.Imp(c.linha, c.coluna, std::string(c.nome) == "postoFiscal" ? kPostoFiscalLotavia : "0,00");
        return true;
    });
    j.Imp(kNumeroRodapeLotavia, 124, numero);
}

// A return printed already keeps its number; any other takes the company's next, recorded
// only when its entry note is neither printed nor cancelled.
TDocumento DocumentoLotavia(const TLinha& d) {
    const bool novo = d.Texto("SITUACAO_DEVOLUCAO") != "I";
    const std::string nota = d.Texto("SITUACAO");
    return TDocumento{d.Chave("CODIGO_EMPRESA"), d.Chave("NOTA_ENTRADA"), novo, novo && nota != "I" && nota != "C"};
}

}  // namespace

std::string TextoNumero(std::int64_t numero) {
    const std::string t = std::to_string(numero);
    return t.size() > 6 ? t.substr(t.size() - 6) : t;
}

std::vector<std::string> Colunas() { return ColunasDe(DevolucaoLotavia_sql::Q_DevolucoesLotavia, {}); }

TLayoutDevolucao Layout(bool novo) {
    TLayoutDevolucao l;
    l.nome = novo ? "ImprimeNotaDevolucaoLotaviaNovo" : "ImprimeNotaDevolucaoLotavia";
    l.campos = kCabecalhoLotavia;
    l.campos.insert(l.campos.end(), kFechamentoLotavia.begin(), kFechamentoLotavia.end());
    l.geometria = kGeometriaLotavia;
    l.setup = false;
    l.proximoNumero = true;
    l.pulaZeros = true;
    l.devolucoes = [](std::int64_t) { return Consulta(DevolucaoLotavia_sql::Q_DevolucoesLotavia, {}); };
    l.documento = DocumentoLotavia;
    const TItemLotavia& m = novo ? kItemLotaviaNovo : kItemLotavia;
    l.imprime = [&m](TPaginaDevolucao& p) { ImprimeDevolucaoLotavia(p, m); };
    return l;
}

}  // namespace layouts::devolucao::lotavia

void ImprimeNotaDevolucaoLotavia(ui::Component* AOwner, print::TRDprint* RDprint) {
    using namespace layouts::devolucao;
    ImprimeDevolucoes(LeJanela(AOwner, RDprint), lotavia::Layout(false));
}

void ImprimeNotaDevolucaoLotaviaNovo(ui::Component* AOwner, print::TRDprint* RDprint) {
    using namespace layouts::devolucao;
    ImprimeDevolucoes(LeJanela(AOwner, RDprint), lotavia::Layout(true));
}
