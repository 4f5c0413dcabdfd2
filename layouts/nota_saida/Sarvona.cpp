// Sarvona's outgoing invoice on the firm's pre-printed form (66 lines at 6 lpi, 160
// columns at 20 cpi): the notes already carry their numbers; each prints in its own job
// after the print dialog, a long item list carried over to further forms with the running
// total and the mark "Folha nn / nn - Continua...", the closing block with the export
// block (contract and order remark) for a customer abroad or the ICMS summary.
#include "layouts/nota_saida/Sarvona.h"

#include <optional>

#include "invoicing/invoiced_notes/U_Nota_Faturada.h"
#include "layouts/kit/Blocos.h"
#include "layouts/kit/Campos.h"
#include "layouts/kit/Transporte.h"
#include "layouts/nota_saida/Comum.h"
#include "layouts/nota_saida/Sarvona.sql.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Dialogs.h"
#include "shell/GlobalSessao.h"
#include "shell/GlobalTexto.h"

namespace layouts::sarvona {
namespace {

const int kUnidadesPaginaSarvona = 17;
const std::string kAutorizacao = "EMISSAO AUTORIZADA PELA PORTARIA CAT No. 32/96 ARTIGO 32";

void ImprimeObservacaoSarvona(TPagina& p, const std::string& texto) {
    const std::string junto = JuntaLinhas(texto);
    for (int i = 0; i < 3; ++i) {
        const std::string pedaco = core::Copy(junto, 1 + i * 152, 152);
        if (pedaco.empty()) continue;
        p.job.Imp(p.linha, 1, pedaco);
        p.linha++;
    }
}

std::string DinheiroSarvona(double v) { return Mascara(kMoeda, v); }

// The carrier's tax number: "." as stored, else masked by its kind.
std::string DocumentoTransportadora(const TLinha& nota) {
    std::string cgc = nota.Texto("CGC_TRANSPORTADORA");
    if (cgc == ".") return cgc;
    const std::string tipo = nota.Texto("TIPO_PESSOA_TRANSP");
    if (tipo == "J") return FormataCNPJ(cgc);
    if (tipo == "F") return FormataCPF(cgc);
    return cgc;
}

const TMapaTransporte kTransporteSarvona{.linha = 47, .razao = 1, .tipoFrete = 94, .placa = 102, .cgc = 128,
                                         .linhaEndereco = 49, .endereco = 1, .cidade = 82, .uf = 120,
                                         .inscricao = 128, .linhaVolumes = 51, .quantidade = 5, .especie = 20,
                                         .marca = 54, .bruto = 116, .liquido = 142,
                                         .documento = DocumentoTransportadora};

// The state of one note on its job.
struct TNotaSarvona {
    print::TRDprint& j;
    const TLinha& nota;
    const TLinha& parametros;
    std::string numero;  // as printed
    TPagina p{j};
    std::size_t linhasItens = 0;
    int itens = 0;  // item units: rows of the item query and the body remark's lines
    std::optional<TTransportador> transporte{};
};

// The header; a continued form's without the seal line and with the issue date at 148.
const TMapaCabecalho kCabecalhoSarvona{.xx = {3, 103}, .numero = {3, 144}, .natureza = {8, 1},
                                       .codigoNatureza = {8, 56}, .cliente = {11, 1}, .documento = {11, 104},
                                       .emissao = {11, 146}, .endereco = {13, 1}, .bairro = {13, 80},
                                       .cep = {13, 124}, .saida = {13, 146}, .cidade = {15, 1}, .fone = {15, 66},
                                       .uf = {15, 97}, .inscricao = {15, 106}, .naturezaComp17 = true,
                                       .fonteNumero = print::expandido, .fonteXX = print::comp12};
TMapaCabecalho Continuacao() {
    TMapaCabecalho m = kCabecalhoSarvona;
    m.emissao.coluna = 148;
    return m;
}
const TMapaCabecalho kContinuacao = Continuacao();

void CabecalhoSarvona(TNotaSarvona& n, bool continuacao) {
    ImprimeCabecalho(n.j, continuacao ? kContinuacao : kCabecalhoSarvona, n.nota, n.nota.Chave("NOTA_SAIDA"));
    if (!continuacao && n.parametros.Numero("UTILIZA_SELO_FISCAL") == 1)
        n.j.Imp(16, 10, "ESTA NF ACOMPANHA SELO FISCAL N. " + n.nota.Texto("SELO_FISCAL"));
}

void RodapeSarvona(TNotaSarvona& n) {
    n.j.Imp(63, 40, Corta("Cliente: " + n.nota.Texto("NOME_CLIENTE"), 60));
    n.j.Imp(63, 105, "Valor Total: " + DinheiroSarvona(n.nota.Numero("VALOR_TOTAL")));
    n.j.ImpF(63, 144, n.numero, print::expandido);
}

// The carry-over: 17 units a form; a form that goes on stars its totals and carrier boxes.
TRegraTransporte RegraSarvona() {
    TRegraTransporte r;
    r.porPagina = kUnidadesPaginaSarvona;
    r.aTransportar = {28, "A TRANSPORTAR....    ", "##,###,##0.00"};
    r.deTransporte = {10, "DE TRANSPORTE .....  ", kMoeda};
    r.linhaContinuacao = 18;
    r.marcas.push_back({39, 12, kAutorizacao});
    const std::string seis(6, '*');
    for (int linha : {42, 44})
        for (int c : {12, 44, 80, 110, 138}) r.marcas.push_back({linha, c, seis});
    r.marcas.insert(r.marcas.end(), {{47, 2, std::string(16, '*')}, {47, 94, "**"}, {47, 102, std::string(8, '*')},
                                     {47, 128, std::string(8, '*')}, {49, 2, std::string(16, '*')},
                                     {49, 82, std::string(16, '*')}, {49, 120, "***"}, {49, 128, std::string(9, '*')},
                                     {51, 5, "***"}, {51, 20, "*****"}, {51, 116, std::string(7, '*')},
                                     {51, 142, std::string(7, '*')}});
    return r;
}
const TRegraTransporte kTransporteFormSarvona = RegraSarvona();

// Before every item row: a full form is carried over (the page line and the footer, a
// fresh form); the row after a carry-over takes the amount carried.
void QuebraPaginaTransporteSarvona(TNotaSarvona& n) {
    n.transporte->FechaSeCheia(n.p.linha, n.itens > kUnidadesPaginaSarvona, [&](int pagina, int paginas) {
        n.j.Imp(59, 2, "Folha " + Mascara("00", pagina) + " / " + Mascara("00", paginas) + " - Continua...");
        RodapeSarvona(n);
        n.j.Novapagina();
        CabecalhoSarvona(n, true);
    });
    n.transporte->AbreLinha(n.p.linha);
}

// A body remark line by line: each carriage-return-ended line takes its own row and unit
// after the page-break check; the rest after the last one takes the next row.
void ImprimeTextoCorpoSarvona(TNotaSarvona& n, const std::string& texto) {
    n.p.linha--;
    std::string linha;
    auto pendente = [&](bool avanca) {
        if (linha.empty()) return;
        if (avanca) n.p.linha++;
        n.j.Imp(n.p.linha, 1, linha);
        linha.clear();
    };
    for (char c : texto) {
        if (c == '\r') {
            QuebraPaginaTransporteSarvona(n);
            n.transporte->Conta(1, 0);
            n.itens++;
            pendente(false);
        } else if (c != '\n') {
            linha += c;
        }
    }
    if (!linha.empty()) {
        n.transporte->Conta(1, 0);
        pendente(true);
    }
}

// The body's columns: a product row; a descriptive row (a discount, the seal) takes the
// description's and the total's.
struct TCorpoSarvona {
    int primeiraLinha;  // the row above the first body row
    int codigo, descricao, classificacao, situacao, unidade, peso, quantidade, unitario, total, aliquota;
};
const TCorpoSarvona kCorpoSarvona{.primeiraLinha = 18,
                                  .codigo = 2,
                                  .descricao = 14,
                                  .classificacao = 70,
                                  .situacao = 77,
                                  .unidade = 85,
                                  .peso = 91,
                                  .quantidade = 94,
                                  .unitario = 106,
                                  .total = 126,
                                  .aliquota = 140};

void ProdutoSarvona(TNotaSarvona& n, const TLinha& i) {
    const TCorpoSarvona& m = kCorpoSarvona;
    print::TRDprint& j = n.j;
    const int l = n.p.linha;
    const std::string c = i.Texto("CODIGO_PRODUTO");
    const bool kg = i.Texto("CODIGO_UNIDADE_MEDIDA") == "KG";
    j.Imp(l, m.codigo, PreencheEsquerdaKit(CodigoProduto("#######", c), 7));
    std::string descricao = Corta(i.Texto("DESCRICAO"), 40);
    if (kg) descricao += " - " + Mascara("00#.###", i.Numero("QUANTIDADE"));
    j.Imp(l, m.descricao, descricao);
    j.Imp(l, m.classificacao, Corta(i.Texto("CODIGO_CLASSIFICACAO"), 4));
    j.Imp(l, m.situacao, i.Texto("CODIGO_SITUACAO_TRIBUTARIA"));
    j.Imp(l, m.unidade, Corta(i.Texto("CODIGO_UNIDADE_MEDIDA"), 3));
    if (kg) j.Imp(l, m.peso, PreencheEsquerdaKit(Mascara("#,###,###.000", i.Numero("PESO_LIQUIDO")), 12));
    else if (i.Numero("QUANTIDADE") != 0)
        j.Imp(l, m.quantidade, PreencheEsquerdaKit(Mascara("00#.###", i.Numero("QUANTIDADE")), 7));
    j.Imp(l, m.unitario, PreencheEsquerdaKit(Mascara("###,###,##0.0000", i.Numero("VALOR_UNITARIO")), 10));
    j.Imp(l, m.total, PreencheEsquerdaKit(DinheiroSarvona(i.Numero("TOTAL_ITEM")), 10));
    j.Imp(l, m.aliquota, Mascara("#0.0", i.Numero("ALIQUOTA_ICMS")));
}

// The body's fields on its first row, checked against the kit's item query when it loads
// (the description with the quantity of a product by the kilo: 53 characters).
std::vector<TCampo> CamposCorpoSarvona(const TCorpoSarvona& m) {
    const int l = m.primeiraLinha + 1;
    return {
        {.nome = "codigo", .dado = "CODIGO_PRODUTO", .linha = l, .coluna = m.codigo, .largura = 7},
        {.nome = "descricao", .dado = "DESCRICAO", .linha = l, .coluna = m.descricao, .largura = 53},
        {.nome = "classificacao", .dado = "CODIGO_CLASSIFICACAO", .linha = l, .coluna = m.classificacao, .largura = 4},
        {.nome = "situacao", .dado = "CODIGO_SITUACAO_TRIBUTARIA", .linha = l, .coluna = m.situacao, .largura = 3},
        {.nome = "unidade", .dado = "CODIGO_UNIDADE_MEDIDA", .linha = l, .coluna = m.unidade, .largura = 3},
        {.nome = "peso", .dado = "PESO_LIQUIDO", .linha = l, .coluna = m.peso, .largura = 12},
        {.nome = "quantidade", .dado = "QUANTIDADE", .linha = l, .coluna = m.quantidade, .largura = 7},
        {.nome = "unitario", .dado = "VALOR_UNITARIO", .linha = l, .coluna = m.unitario, .largura = 10},
        {.nome = "total", .dado = "TOTAL_ITEM", .linha = l, .coluna = m.total, .largura = 10},
        {.nome = "aliquota", .dado = "ALIQUOTA_ICMS", .linha = l, .coluna = m.aliquota, .largura = 4},
        {.nome = "texto", .dado = "OBSERVACAO_CORPO", .linha = l, .coluna = 1}};
}

void ItensSarvona(TNotaSarvona& n, const std::vector<TLinha>& itens) {
    const TCorpoSarvona& m = kCorpoSarvona;
    n.itens = static_cast<int>(itens.size());
    n.transporte.emplace(kTransporteFormSarvona, n.itens, &n.j);
    n.p.linha = m.primeiraLinha;
    for (const TLinha& item : itens) {
        QuebraPaginaTransporteSarvona(n);
        if (!item.Nulo("CODIGO_PRODUTO")) {
            n.transporte->Conta(1, 0);
            ProdutoSarvona(n, item);
        } else if (!item.Nulo("OBSERVACAO_CORPO")) {
            ImprimeTextoCorpoSarvona(n, item.Texto("OBSERVACAO_CORPO"));
        } else {
            n.transporte->Conta(1, 0);
            n.j.Imp(n.p.linha, m.descricao, Corta(item.Texto("DESCRICAO"), 40));
            if (item.Numero("TOTAL_ITEM") > 0)
                n.j.Imp(n.p.linha, m.total, PreencheEsquerdaKit(DinheiroSarvona(item.Numero("TOTAL_ITEM")), 10));
        }
        n.transporte->Conta(0, item.Numero("TOTAL_ITEM"));
    }
}

// A customer abroad: the contract number and the order's remark in pieces of 79.
void Exportacao(TNotaSarvona& n) {
    const TLinha& l = n.nota;
    const std::vector<TLinha> contrato =
        Consulta(Sarvona_sql::NumeroContrato, {{"seq_nota_saida", db::Value(ChaveDaNota(l))}});
    if (!contrato.empty()) n.j.Imp(52, 60, contrato.front().Texto("NUMERO_CONTRATO"));
    const std::vector<TLinha> pedido =
        Consulta(Sarvona_sql::ObservacaoPedido, {{"sequencial", db::Value(l.Chave("SEQUENCIAL_PEDIDO"))}});
    if (!pedido.empty()) {
        const std::string texto = JuntaLinhas(RemoveAcentos(pedido.front().Texto("OBSERVACAO")));
        for (int i = 0; i < 5; ++i) {
            const std::string pedaco = core::Copy(texto, 1 + i * 79, 79);
            if (pedaco.empty()) break;
            n.j.Imp(54 + i, 1, pedaco);
        }
    }
    n.p.linha = 58;
}

void FechamentoSarvona(TNotaSarvona& n, const std::vector<TLinha>& itens) {
    print::TRDprint& j = n.j;
    const TLinha& l = n.nota;
    n.p.linha = 37;
    if (l.Numero("TOTAL_PRODUTOS") != l.Numero("BASE_ICMS"))
        for (const std::string& o : Observacoes(ChaveDaNota(l), false)) ImprimeObservacaoSarvona(n.p, o);
    const int paginas = n.transporte->Paginas();
    if (paginas > 1) j.Imp(39, 12, kAutorizacao);
    const TLinha parametros = Parametros();
    std::string frete = "0,00";
    {
        const std::string tipo = itens.empty() ? "" : itens.back().Texto("TIPO_FRETE");
        const auto f = Frete(ChaveDaNota(l), tipo);
        if (parametros.Numero("IMPRIME_FRETE_NOTA") != 0 || (f && f->Texto("TIPO_FRETE") == "1"))
            frete = DinheiroSarvona(l.Numero("FRETE"));
    }
    ImprimeTotais(j, {.linha1 = 42, .linha2 = 44, .colunas = {12, 44, 80, 110, 138}, .substituicao = false}, l, frete);
    ImprimeTransporte(j, kTransporteSarvona, l);
    j.Imp(52, 30, "Pedido No. - " + l.Texto("NUMERO_PEDIDO"));
    if (l.Texto("UF_CLIENTE").empty()) {
        Exportacao(n);
    } else if (parametros.Numero("PERCENTUAL_BASE") == 0) {
        j.Imp(54, 1, "Nat. Op. Base Calculo ICMS                     Valor do ICMS  Aliquota");
        n.p.linha = 54 + ImprimeResumo(j, ChaveDaNota(l),
                                       {.linha = 55, .colunas = {1, 10, 23, 48, 65}, .larguraObservacao = 22});
    }
    // The last page's mark takes a row of its own: on the row the lower part left it would
    // overwrite the summary's last line or the order remark's last piece.
    if (paginas > 1) j.Imp(++n.p.linha, 2, "Folha " + Mascara("00", paginas) + " / " + Mascara("00", paginas));
    n.p.linha++;
    ImprimeLista(j, Classificacoes(ChaveDaNota(l)), {n.p.linha, n.p.linha + 1}, {1, 18, 34, 50});
    RodapeSarvona(n);
}

std::string Serie(std::int64_t empresa) {
    const std::vector<TLinha> p = Consulta(Sarvona_sql::Serie, {{"empresa", db::Value(empresa)}});
    if (p.empty() || p.front().Numero("CONTROLA_NUMERACAO_NOTA") == 0) return "1";
    return p.front().Texto("SERIE");
}

}  // namespace

const TGeometria kGeometriaSarvona{.linhas = 66,
                                   .colunas = 160,
                                   .lpp = print::TTamanhoQteLPP::Seis,
                                   .fonte = print::TFonteTamanhoPadrao::S20cpp,
                                   .gerenciador = true};

void Carrega(const std::vector<std::string>& colunas) {
    VerificaCampos("ImprimeNotaSaidaSarvona", kGeometriaSarvona,
                   CamposNota(kCabecalhoSarvona, kTransporteSarvona, {{"pedido", "NUMERO_PEDIDO", 52, 30}}), colunas);
    VerificaCampos("ImprimeNotaSaidaSarvona", kGeometriaSarvona, CamposCorpoSarvona(kCorpoSarvona), ColunasItens());
}

std::int64_t Imprime(const TRodada& rodada) {
    std::vector<TLinha> notas;
    TLinha parametros;
    TRodadaImpressao r;
    r.jobs = TJobs::PorDocumento;
    r.setup = TSetup::Nenhum;
    // An unconfirmed dialog: nothing printed, nothing written.
    r.dialogoImpressao = rodada.dialogo;
    r.geometria = [](print::TRDprint& j) { AplicaGeometria(j, kGeometriaSarvona); };
    // Each note under its stored number; the window's number is the last note's.
    r.numeracao.inicial = rodada.numeroInicial;
    r.documentos = [&] {
        parametros = Parametros();
        notas = Notas();
        if (!notas.empty()) Carrega(notas.front().Colunas());
        return static_cast<int>(notas.size());
    };
    r.documento = [&](int i, bool) {
        const TLinha& nota = notas[static_cast<std::size_t>(i)];
        return TDocumento{nota.Chave("CODIGO_EMPRESA"), nota.Chave("NOTA_SAIDA"), false, true};
    };
    r.imprime = [&](int i, std::int64_t) {
        const TLinha& nota = notas[static_cast<std::size_t>(i)];
        TNotaSarvona n{*rodada.job, nota, parametros, NumeroFormulario(nota.Chave("NOTA_SAIDA"))};
        CabecalhoSarvona(n, false);
        const std::vector<TLinha> itens = layouts::Itens(ChaveDaNota(nota));
        ItensSarvona(n, itens);
        FechamentoSarvona(n, itens);
    };
    r.grava = [&](db::Database& banco, int i, std::int64_t) {
        const TLinha& nota = notas[static_cast<std::size_t>(i)];
        db::Transaction t(banco);
        ExecutaNoBanco(banco, Sarvona_sql::GravaNota,
                       {{"serie", db::Value(Serie(nota.Chave("CODIGO_EMPRESA")))},
                        {"sequencial_nota_saida", db::Value(ChaveDaNota(nota))}});
        ExecutaNoBanco(banco, Sarvona_sql::GravaPedido,
                       {{"sequencial_pedido", db::Value(nota.Chave("SEQUENCIAL_PEDIDO"))}});
        t.Commit();
    };
    TFimRodada fim;
    ExecutaRodada(*rodada.job, r, fim);
    return fim.numeroJanela;
}

}  // namespace layouts::sarvona

void ImprimeNotaSaidaSarvona(TF_Nota_Faturada*& F_Nota_Faturada) {
    ui::PrintDialog PrintDialog1(F_Nota_Faturada);
    layouts::sarvona::TRodada r{F_Nota_Faturada->numero_nota_inicial, &F_Nota_Faturada->RDprint,
                                [&] { return PrintDialog1.Execute(); }};
    F_Nota_Faturada->numero_nota_inicial = layouts::sarvona::Imprime(r);
}
