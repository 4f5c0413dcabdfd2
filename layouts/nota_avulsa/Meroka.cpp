// Meroka's standalone invoices (Meroka.h): the kit's run with its own numbering and recording,
// the body on the kit's carry-over. Statements in AvulsaMeroka.sql.
#include "layouts/nota_avulsa/Meroka.h"

#include "layouts/kit/Blocos.h"
#include "layouts/kit/Campos.h"
#include "layouts/kit/Execucao.h"
#include "layouts/kit/Transporte.h"
#include "layouts/nota_avulsa/AvulsaMeroka.sql.h"
#include "layouts/nota_avulsa/NotaAvulsa.sql.h"
#include "platform/core/Text.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Dialogs.h"
#include "shell/GlobalSessao.h"
#include "shell/GlobalTexto.h"
#include "shell/Variant.h"

namespace layouts::avulsa::meroka {
namespace {

const char* const kMoeda = "###,###,##0.00";
constexpr int kPorPagina = 14;
constexpr int kPrimeiraLinha = 28;
constexpr TPos kNumero{7, 148}, kXX{8, 105}, kNumeroRodape{68, 107}, kPedido{69, 115};
constexpr std::int64_t kEmpresaPedido = 60;

std::string CompletaEsquerda(const std::string& texto, int n) { return PreencheEsquerdaKit(texto, n); }

// The product code as the item query's number mask gives it: its digits without leading
// zeros in 8 places (the sign's and seven); a code that is not a number as stored.
std::string CodigoMeroka(const std::string& codigo) {
    const std::string c = core::Trim(codigo);
    if (c.empty() || c.find_first_not_of("0123456789") != std::string::npos) return codigo;
    const std::size_t p = c.find_first_not_of('0');
    return PreencheEsquerdaKit(p == std::string::npos ? "0" : c.substr(p), 8);
}

// The item columns without and with the IPI (0: none).
struct TMapaItemMeroka {
    int codigo, peso, situacao, unidade, quantidade, unitario, total, icms, ipi, ipiValor;
};
constexpr TMapaItemMeroka kItemSemIpi{.codigo = 5, .peso = 77, .situacao = 92, .unidade = 97, .quantidade = 105,
                                      .unitario = 121, .total = 147, .icms = 159, .ipi = 0, .ipiValor = 0};
constexpr TMapaItemMeroka kItemComIpi{.codigo = 5, .peso = 70, .situacao = 86, .unidade = 92, .quantidade = 95,
                                      .unitario = 103, .total = 127, .icms = 142, .ipi = 148, .ipiValor = 154};
constexpr int kDescricao = 15;

const TMapaTransporteAvulsa kTransporte{.razao = {50, 9}, .tipoFrete = {50, 94}, .placa = {50, 103},
                                        .cgc = {50, 138}, .endereco = {52, 9}, .cidade = {52, 79}, .uf = {52, 122},
                                        .inscricao = {52, 138}, .volumes = {54, 20}, .especie = {54, 34},
                                        .bruto = {54, 130}, .liquido = {54, 152}, .mascaraPeso = "###.000",
                                        .placaComp12 = true};

TRegraTransporte Regra() {
    TRegraTransporte r;
    r.porPagina = kPorPagina;
    r.aTransportar = {28, "A TRANSPORTAR....    ", "##,###,##0.00"};
    r.deTransporte = {10, "DE TRANSPORTE .....  ", kMoeda};
    r.linhaContinuacao = 26;
    const std::string seis(6, '*');
    for (int l : {45, 47})
        for (int c : {26, 60, 90, 120, 148}) r.marcas.push_back({l, c, seis});
    r.marcas.insert(r.marcas.end(), {{50, 9, std::string(16, '*')}, {50, 94, "**"}, {50, 103, std::string(8, '*')},
                                     {50, 138, std::string(8, '*')}, {52, 9, std::string(16, '*')},
                                     {52, 79, std::string(16, '*')}, {52, 122, "***"}, {52, 138, std::string(9, '*')},
                                     {54, 20, "***"}, {54, 34, "*****"}, {54, 130, std::string(7, '*')},
                                     {54, 152, std::string(7, '*')}});
    return r;
}
const TRegraTransporte kRegra = Regra();

// The fields the header prints from the invoice query.
const std::vector<TCampo> kCabecalho{
    {.nome = "natureza", .dado = "DESCRICAO_NATUREZA_OPERACAO", .linha = 14, .coluna = 5, .largura = 40, .corta = true},
    {.nome = "codigoNatureza", .dado = "CODIGO_NATUREZA_OPERACAO", .linha = 14, .coluna = 48},
    {.nome = "cliente", .dado = "NOME_CLIENTE", .linha = 17, .coluna = 5},
    {.nome = "documento", .dado = "CGC_CLIENTE", .linha = 17, .coluna = 115, .largura = 18},
    {.nome = "emissao", .dado = "DATA_EMISSAO", .linha = 17, .coluna = 150, .largura = 10},
    {.nome = "endereco", .dado = "ENDERECO_CLIENTE", .linha = 19, .coluna = 5},
    {.nome = "bairro", .dado = "BAIRRO_CLIENTE", .linha = 19, .coluna = 85},
    {.nome = "cep", .dado = "CEP_CLIENTE", .linha = 19, .coluna = 128},
    {.nome = "saida", .dado = "DATA_SAIDA", .linha = 19, .coluna = 150, .largura = 10},
    {.nome = "cidade", .dado = "CIDADE_CLIENTE", .linha = 21, .coluna = 5},
    {.nome = "fone", .dado = "FONE_CLIENTE", .linha = 21, .coluna = 70},
    {.nome = "uf", .dado = "UF_CLIENTE", .linha = 21, .coluna = 98},
    {.nome = "inscricao", .dado = "INSCRICAO_ESTADUAL_CLIENTE", .linha = 21, .coluna = 120},
};

struct TNotaMeroka {
    TPaginaAvulsa& p;
    const TLinha& parametros;
    const TMapaItemMeroka& item;
};

void Cabecalho(const TNotaMeroka& m) {
    print::TRDprint& j = m.p.job;
    const TLinha& n = m.p.nota;
    j.ImpF(kNumero.linha, kNumero.coluna, NumeroFormulario(m.p.numero), print::expandido);
    const double tipo = m.parametros.Numero("IMPRIME_TIPO_NOTA");
    if (tipo == 1 || tipo == 3) j.Imp(kXX.linha, kXX.coluna, "XX");
    j.ImpF(14, 5, Corta(n.Texto("DESCRICAO_NATUREZA_OPERACAO"), 40), print::comp17);
    j.Imp(14, 48, n.Texto("CODIGO_NATUREZA_OPERACAO"));
    j.Imp(17, 5, n.Texto("NOME_CLIENTE"));
    // A company's mask or a person's; a customer abroad has no literal of its own here.
    j.Imp(17, 115, DocumentoCliente(n.Texto("TIPO_PESSOA") == "J" ? "J" : "F", n.Texto("CGC_CLIENTE")));
    j.Imp(17, 150, n.Texto("DATA_EMISSAO"));
    j.Imp(19, 5, n.Texto("ENDERECO_CLIENTE"));
    j.Imp(19, 85, n.Texto("BAIRRO_CLIENTE"));
    j.Imp(19, 128, n.Texto("CEP_CLIENTE"));
    j.Imp(19, 150, n.Texto("DATA_SAIDA"));
    j.Imp(21, 5, n.Texto("CIDADE_CLIENTE"));
    j.Imp(21, 70, n.Texto("FONE_CLIENTE"));
    j.Imp(21, 98, n.Texto("UF_CLIENTE"));
    const bool isento = n.Texto("TIPO_PESSOA") == "F" && n.Nulo("ID_PROPRIEDADE_RURAL");
    j.Imp(21, 120, isento ? "ISENTO" : n.Texto("INSCRICAO_ESTADUAL_CLIENTE"));
}

void Itens(const TNotaMeroka& m) {
    TPaginaAvulsa& p = m.p;
    print::TRDprint& j = p.job;
    const TMapaItemMeroka& c = m.item;
    const std::vector<TLinha> itens = ItensUnidadeDaLinha(p.nota.Chave("SEQUENCIAL_NOTA_SAIDA"));
    TTransportador tr(kRegra, static_cast<int>(itens.size()), &j);
    int linhas = static_cast<int>(itens.size());  // the rows, and every continuation printed so far
    auto avanca = [&] {
        tr.FechaSeCheia(p.linha, linhas > kPorPagina, [&](int, int) {
            j.ImpF(kNumeroRodape.linha, kNumeroRodape.coluna, NumeroFormulario(p.numero), print::expandido);
            j.Novapagina();
            Cabecalho(m);
        });
        tr.AbreLinha(p.linha);
    };
    p.linha = kPrimeiraLinha;
    for (const TLinha& i : itens) {
        const int l = p.linha;
        tr.Conta(1, i.Numero("VALOR_TOTAL"));
        j.Imp(l, c.codigo, CompletaEsquerda(CodigoMeroka(i.Texto("CODIGO_PRODUTO")), 7));
        j.Imp(l, c.peso, CompletaEsquerda(Mascara("#,###,###.000", i.Numero("PESO")), 12));
        j.Imp(l, c.situacao, i.Texto("CODIGO_SITUACAO_TRIBUTARIA"));
        j.Imp(l, c.unidade, Corta(i.Texto("CODIGO_UNIDADE_MEDIDA"), 3));
        j.Imp(l, c.quantidade, CompletaEsquerda(Mascara("00#.###", i.Numero("QUANTIDADE")), 7));
        j.Imp(l, c.unitario, CompletaEsquerda(Mascara(kMoeda, i.Numero("VALOR_UNITARIO")), 10));
        j.Imp(l, c.total, CompletaEsquerda(Mascara(kMoeda, i.Numero("VALOR_TOTAL")), 10));
        j.Imp(l, c.icms, Mascara("##0.00", i.Numero("ICMS")));
        if (c.ipi) {
            j.Imp(l, c.ipi, Mascara("##0.00", i.Numero("IPI")));
            j.Imp(l, c.ipiValor, AlinhaDireita(Mascara("##0.00", i.Numero("IPI_VALOR")), 8));
        }
        const std::string d = Descricao(i);
        j.Imp(l, kDescricao, core::Copy(d, 1, 53));
        for (int k = 1; k <= 3 && core::Length(d) > 53 * k; ++k) {
            tr.Conta(1, 0);
            linhas++;
            avanca();
            j.Imp(p.linha, kDescricao, core::Copy(d, 53 * k + 1, 53));
        }
        avanca();
    }
}

void Totais(const TNotaMeroka& m, int colunaIpi) {
    print::TRDprint& j = m.p.job;
    const TLinha& n = m.p.nota;
    auto dinheiro = [&](const char* coluna) { return Mascara(kMoeda, n.Numero(coluna)); };
    // With substitution the own ICMS boxes read 0,00, but for a soap maker.
    const bool substituicao = n.Numero("BASE_ICMS_SUBSTITUICAO") > 0 &&
                              RamoAtividadeEmpresa(n.Chave("CODIGO_EMPRESA")) != "SOAP";
    j.Imp(45, 26, substituicao ? "0,00" : dinheiro("BASE_ICMS"));
    j.Imp(45, 60, substituicao ? "0,00" : dinheiro("IMPOSTO_ICMS"));
    j.Imp(45, 85, dinheiro("BASE_ICMS_SUBSTITUICAO"));
    j.Imp(45, colunaIpi, dinheiro("IMPOSTO_ICMS_SUBSTITUICAO"));
    j.Imp(45, 148, dinheiro("TOTAL_PRODUTOS"));
    j.Imp(47, 26, dinheiro("FRETE"));
    j.Imp(47, 60, "0,00");
    j.Imp(47, 85, dinheiro("DESPESAS_ACESSORIAS"));
    j.Imp(47, colunaIpi, dinheiro("VALOR_TOTAL_IPI"));
    j.Imp(47, 148, dinheiro("VALOR_TOTAL"));
}

// The transport service's ICMS block, or the ICMS summary by nature of operation.
void DadosFiscais(const TNotaMeroka& m) {
    print::TRDprint& j = m.p.job;
    const TLinha& n = m.p.nota;
    const double percentual = m.parametros.Numero("PERCENTUAL_BASE");
    if (percentual > 0 && m.parametros.Numero("IMPRIME_FRETE_NOTA") == 1) {
        const double frete = n.Numero("FRETE");
        const double base = frete * percentual / 100;
        auto valor = [](double v) { return AlinhaDireita(Mascara("#,###,##0.00", v), 12); };
        j.Imp(57, 10, "SERVICO DE TRANSPORTE(CONV.ICMS No 25/90 CLAUSULA 2a)");
        j.Imp(58, 10, "VALOR DA PRESTACAO R$        " + valor(frete));
        j.Imp(59, 10, "BASE DE CALCULO    R$        " + valor(base));
        j.Imp(60, 10, "ICMS A SER RETIDO  R$        " + valor(base * n.Numero("ALIQUOTA_FRETE") / 100));
        j.Imp(61, 10, "RESPONSAVEL PELO ICMS - ZENTARA EXPORT. DE ALIM. E LOGISTICA LTDA.");
        return;
    }
    j.Imp(57, 10, "Nat. Op. Base Calculo dos PRODUTOS   Valor do ICMS PRODUTOS  Aliquota");
    ImprimeResumo(j, n.Chave("SEQUENCIAL_NOTA_SAIDA"), {.linha = 58, .colunas = {10, 19, 32, 57, 74}, .larguraObservacao = 22});
}

void Imprime(TPaginaAvulsa& p) {
    print::TRDprint& j = p.job;
    const TLinha& n = p.nota;
    const std::int64_t chave = n.Chave("SEQUENCIAL_NOTA_SAIDA");
    const std::vector<TLinha> parametros =
        Consulta(AvulsaMeroka_sql::Q_ParametrosMeroka, {{"CODIGO_EMPRESA", db::Value(n.Chave("CODIGO_EMPRESA"))}});
    const TLinha semParametros;
    const TLinha& par = parametros.empty() ? semParametros : parametros.front();
    const bool ipi = !parametros.empty() && par.Numero("IMPRIME_IPI_NOTA") == 1;
    const TNotaMeroka m{p, par, ipi ? kItemComIpi : kItemSemIpi};
    Cabecalho(m);
    Itens(m);
    const std::string corpo = JuntaLinhas(n.Texto("OBSERVACOES_CORPO"));
    if (core::Length(corpo) <= 120) {
        j.Imp(41, 9, corpo);
    } else {
        j.Imp(41, 9, core::Copy(corpo, 1, 150));
        j.Imp(42, 9, core::Copy(corpo, 151, 300));
    }
    Totais(m, ipi ? 116 : 120);
    ImprimeTransporteAvulsa(j, kTransporte, n);
    DadosFiscais(m);
    if (!n.Nulo("OBSERVACOES_ADICIONAIS")) {
        const std::string a = JuntaLinhas(n.Texto("OBSERVACOES_ADICIONAIS"));
        if (core::Length(a) <= 80) j.Imp(61, 1, a);
        else
            for (int k = 0; k < 4 && core::Length(a) > 80 * k; ++k) j.Imp(61 + k, 1, core::Copy(a, 80 * k + 1, 80));
    }
    // Below the items, from where they left the row counter.
    const std::vector<TLinha> base = Consulta(AvulsaMeroka_sql::Q_BaseIcmsMeroka, {{"sequencial_nota_saida", db::Value(chave)}});
    if (!base.empty())
        j.Imp(++p.linha, 10, "BASE ICMS(R$ " + Mascara("##,###,##0.00", base.front().Numero("BASE_CALCULO")) + ")");
    j.Imp(++p.linha, 10, "FAVOR DEVOLVER O CANHOTO CARIMBADO E ASSINADO POR EXTENSO E DATADO.");
    j.ImpF(kNumeroRodape.linha, kNumeroRodape.coluna, NumeroFormulario(p.numero), print::expandido);
    if (n.Chave("CODIGO_EMPRESA") == kEmpresaPedido)
        j.Imp(kPedido.linha, kPedido.coluna, "Pedido No. - " + n.Texto("SEQUENCIAL_PEDIDO"));
}

void Grava(db::Database& banco, const TLinha& n, std::int64_t numero) {
    const std::int64_t chave = n.Chave("SEQUENCIAL_NOTA_SAIDA");
    db::Transaction t(banco);
    ExecutaNoBanco(banco, AvulsaMeroka_sql::GravaNotaMeroka,
                   {{"nota", db::Value(numero)}, {"sequencial_nota_saida", db::Value(chave)}});
    ExecutaNoBanco(banco, NotaAvulsa_sql::RenumeraTitulos,
                   {{"nota", db::Value(std::to_string(numero))}, {"sequencial_nota_saida", db::Value(chave)}});
    ExecutaNoBanco(banco, NotaAvulsa_sql::GravaSequenciaAvulsa,
                   {{"nota", db::Value(numero)}, {"empresa", db::Value(n.Chave("CODIGO_EMPRESA"))}});
    t.Commit();
}

}  // namespace

std::vector<TCampo> Campos() {
    std::vector<TCampo> c = kCabecalho;
    c.push_back({.nome = "numero", .dado = "NOTA_SAIDA", .linha = kNumero.linha, .coluna = kNumero.coluna, .largura = 12});
    c.push_back({.nome = "propriedade", .dado = "ID_PROPRIEDADE_RURAL", .linha = 21, .coluna = 120});
    const std::vector<TCampo> t = CamposTransporteAvulsa(kTransporte);
    c.insert(c.end(), t.begin(), t.end());
    c.push_back({.nome = "observacoesCorpo", .dado = "OBSERVACOES_CORPO", .linha = 41, .coluna = 9, .largura = 150});
    c.push_back({.nome = "substituicao", .dado = "BASE_ICMS_SUBSTITUICAO", .linha = 45, .coluna = 85});
    c.push_back({.nome = "impostoSubstituicao", .dado = "IMPOSTO_ICMS_SUBSTITUICAO", .linha = 45, .coluna = 120});
    c.push_back({.nome = "aliquotaFrete", .dado = "ALIQUOTA_FRETE", .linha = 60, .coluna = 10});
    c.push_back({.nome = "adicionais", .dado = "OBSERVACOES_ADICIONAIS", .linha = 61, .coluna = 1, .largura = 80});
    c.push_back({.nome = "numeroRodape", .dado = "NOTA_SAIDA", .linha = kNumeroRodape.linha,
                 .coluna = kNumeroRodape.coluna, .largura = 12});
    c.push_back({.nome = "pedido", .dado = "SEQUENCIAL_PEDIDO", .linha = kPedido.linha, .coluna = kPedido.coluna, .largura = 23});
    return c;
}

}  // namespace layouts::avulsa::meroka

void ImprimeNotaAvulsaMeroka(ui::Component* AOwner, print::TRDprint* RDprint) {
    using namespace layouts;
    using namespace layouts::avulsa;
    const TJanelaAvulsa janela = LeJanela(AOwner, RDprint, true);
    // Null (or no settings row) is not 0: the invoices keep their numbers.
    const Variant controla = LeConfiguracao("controla_formulario");
    const bool sequencia = !controla.IsNull() && !controla.IsEmpty() && controla.AsFloat() == 0;
    print::TRDprint& job = *janela.job;
    // The caller's form: its geometry as the job has it.
    const TGeometria forma{.linhas = job.TamanhoQteLinhas(),
                           .colunas = job.TamanhoQteColunas(),
                           .lpp = job.TamanhoQteLPP(),
                           .fonte = job.FonteTamanhoPadrao(),
                           .gerenciador = job.UsaGerenciadorImpr()};
    std::vector<TLinha> notas;
    TRodadaImpressao r;
    r.jobs = TJobs::Unico;
    r.setup = TSetup::Nenhum;
    r.dialogoImpressao = [&] { return janela.dialogo->Execute(); };
    r.previa = true;
    r.numeracao.origem = sequencia ? TNumeracao::Origem::Sequencia : TNumeracao::Origem::Proprio;
    r.documentos = [&] {
        notas = NotasAvulsas(true);
        if (!notas.empty()) VerificaCampos("ImprimeNotaAvulsaMeroka", forma, meroka::Campos(), notas.front().Colunas());
        return static_cast<int>(notas.size());
    };
    r.documento = [&](int i, bool) {
        const TLinha& n = notas[static_cast<std::size_t>(i)];
        const bool grava = SeraGravada(n);
        return TDocumento{n.Chave("CODIGO_EMPRESA"), n.Chave("NOTA_SAIDA"), grava, grava};
    };
    r.imprime = [&](int i, std::int64_t numero) {
        TPaginaAvulsa p{job, notas[static_cast<std::size_t>(i)], numero};
        meroka::Imprime(p);
    };
    r.grava = [&](db::Database& banco, int i, std::int64_t numero) {
        meroka::Grava(banco, notas[static_cast<std::size_t>(i)], numero);
    };
    TFimRodada fim;
    ExecutaRodada(job, r, fim);
}
