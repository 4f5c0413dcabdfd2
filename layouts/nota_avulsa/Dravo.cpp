// The dravo standalone invoices (Dravo.h): the frame's run with the form's own body of
// products and services, carried over further forms with "A TRANSPORTAR" / "DE TRANSPORTE".
#include "layouts/nota_avulsa/Dravo.h"

#include "layouts/kit/Campos.h"
#include "layouts/kit/Transporte.h"

#include "platform/core/Decimal.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "shell/GlobalSessao.h"
#include "shell/GlobalTexto.h"

namespace layouts::avulsa::dravo {
namespace {

const char* const kMoedaDravo = "###,###,##0.00";

// The exit time prints on continued pages only (Cabecalho).
const TMapaCabecalho kCabecalho{.xx = {7, 102}, .numero = {5, 100}, .natureza = {12, 12},
                                .codigoNatureza = {12, 58}, .cliente = {15, 12}, .documento = {15, 110},
                                .emissao = {15, 144}, .endereco = {17, 12}, .bairro = {17, 86}, .cep = {17, 120},
                                .saida = {17, 144}, .cidade = {19, 12}, .fone = {19, 80}, .uf = {19, 97},
                                .inscricao = {19, 104}, .naturezaComp17 = false, .fonteNumero = print::expandido};
const TMapaTransporteAvulsa kTransporte{.razao = {71, 12}, .tipoFrete = {71, 93}, .placa = {71, 98},
                                        .cgc = {71, 130}, .endereco = {73, 12}, .cidade = {73, 87},
                                        .uf = {73, 114}, .inscricao = {73, 133}, .volumes = {75, 15},
                                        .especie = {75, 30}, .bruto = {75, 116}, .liquido = {75, 141},
                                        .mascaraPeso = "###.000", .placaComp12 = false};

// The carry-over of the goods above and of the services below: each area's amount, only
// once there is one, carried on the area's row and brought on the next form's first row.
TRegraTransporte RegraDravo(int colunaTrazido, int linhaContinuacao) {
    TRegraTransporte r;
    r.aTransportar = {28, "A TRANSPORTAR....    ", "##,###,##0.00"};
    r.deTransporte = {colunaTrazido, "DE TRANSPORTE ..... ", kMoedaDravo};
    r.soComTotal = true;
    r.linhaContinuacao = linhaContinuacao;
    return r;
}
const TRegraTransporte kTransporteProdutos = RegraDravo(8, 25);
const TRegraTransporte kTransporteServicos = RegraDravo(2, 51);

// The working state of one invoice (from its first page to its last).
struct TDravo {
    explicit TDravo(TPaginaAvulsa& pagina)
        : p(pagina), transporteProdutos(kTransporteProdutos, 0, &pagina.job),
          transporteServicos(kTransporteServicos, 0, &pagina.job) {}
    TPaginaAvulsa& p;
    std::vector<TLinha> produtos, servicos;
    std::size_t produto = 0, servico = 0;
    int linhaProduto = 30, linhaServico = 52;
    int linhasPagina = 0;  // product lines on the page (the "DE TRANSPORTE" one included)
    int estimativa = 0, contadorServicos = 0;
    TTransportador transporteProdutos, transporteServicos;  // their totals
    double totalRetido = 0;
    std::string pendente;  // what is left of the current service's description
    bool progresso = false;
    bool ProdutosFim() const { return produto >= produtos.size(); }
    bool ServicosFim() const { return servico >= servicos.size(); }
};

std::string Codigo(const TLinha& item) {
    return CodigoProduto("#####", item.Texto("CODIGO_PRODUTO"));
}

void Cabecalho(TDravo& d, bool continuacao) {
    print::TRDprint& j = d.p.job;
    ImprimeCabecalho(j, kCabecalho, d.p.nota, d.p.numero);
    if (continuacao) j.Imp(19, 114, core::FormatDateTime("hh:nn:ss", DataHoraServidor()));
}

// The totals boxes (and the ISS boxes of an invoice with services) of a page that goes on
// are filled so that nothing can be written in them afterwards, and the number goes on
// every page. They stay clear of the item and service rows printed above them.
void Asteriscos(TDravo& d) {
    print::TRDprint& j = d.p.job;
    auto fila = [&](int linha, int coluna) { j.Imp(linha, coluna, ReplicaCaractere(U'*', 10)); };
    for (int linha : {66, 68})
        for (int coluna : {23, 52, 83, 111, 141}) fila(linha, coluna);
    if (!d.servicos.empty())
        for (int linha : {56, 59, 62}) fila(linha, 144);
    j.ImpF(69, 71, NumeroFormulario(d.p.numero), print::expandido);
}

void QuebraPagina(TDravo& d) {
    print::TRDprint& j = d.p.job;
    d.transporteProdutos.Carrega(d.linhaProduto);
    d.transporteServicos.Carrega(d.linhaServico);
    Asteriscos(d);
    j.Novapagina();
    Cabecalho(d, true);
    d.linhaProduto = kTransporteProdutos.linhaContinuacao + 1;
    d.linhaServico = kTransporteServicos.linhaContinuacao + 1;
    d.linhasPagina = 0;
    if (d.transporteProdutos.Traz(d.linhaProduto)) {
        d.linhaProduto++;
        d.linhasPagina = 1;
    }
    if (d.transporteServicos.Traz(d.linhaServico)) d.linhaServico++;
    d.progresso = true;
}

// Up to five passes of the service rows once the products are done or fill their area;
// then the page goes on when anything is left. True when it did.
bool ImprimeServicosQuebraPagina(TDravo& d) {
    if (!d.ProdutosFim() && d.linhasPagina < 10) return false;
    print::TRDprint& j = d.p.job;
    int passes = 0;
    while (!d.ServicosFim() && passes <= 4) {
        if (!d.ProdutosFim() && d.contadorServicos == 1) break;
        passes++;
        const TLinha& s = d.servicos[d.servico];
        if (d.pendente.empty()) {
            d.transporteServicos.Conta(0, s.Numero("VALOR_TOTAL"));
            j.Imp(d.linhaServico, 8, PreencheEsquerdaKit(Mascara("00#.###", s.Numero("QUANTIDADE")), 7));
            j.Imp(d.linhaServico, 108, PreencheEsquerdaKit(Mascara(kMoedaDravo, s.Numero("VALOR_UNITARIO")), 9));
            j.Imp(d.linhaServico, 125, PreencheEsquerdaKit(Mascara(kMoedaDravo, s.Numero("VALOR_TOTAL")), 10));
            d.pendente = Descricao(s);
        }
        j.Imp(d.linhaServico, 20, core::Copy(d.pendente, 1, 80));
        d.pendente = core::Copy(d.pendente, 81, core::Length(d.pendente));
        d.progresso = true;
        if (core::Length(d.pendente) >= 2) {
            if (passes == 5) break;
            d.linhaServico++;
            passes++;
            j.Imp(d.linhaServico, 20, RemoveAcentosLetras(core::Copy(d.pendente, 1, 80)));
            d.pendente = core::Copy(d.pendente, 81, core::Length(d.pendente));
        }
        if (d.pendente.empty() && s.Numero("IRRF") > 0) {
            d.linhaServico++;
            d.totalRetido = core::DecimalValue(d.totalRetido + s.Numero("IRRF") / 100 * s.Numero("VALOR_TOTAL"));
            j.ImpF(d.linhaServico, 8,
                   "Imposto de Renda Retido na Fonte " + Mascara("#0", s.Numero("IRRF")) +
                       "% : " + Mascara(kMoedaDravo, d.totalRetido),
                   print::comp12);
        }
        if (d.pendente.empty()) d.servico++;
        d.linhaServico++;
        d.contadorServicos--;
    }
    if (d.ProdutosFim() && d.ServicosFim() && d.pendente.empty()) return false;
    QuebraPagina(d);
    return true;
}

// The product line's columns; a description's further pieces of 45 go under its first.
struct TProdutoDravo {
    int codigo, descricao, quantidade, classificacao, situacao, unidade, peso, unitario, total, icms, ipi;
};
const TProdutoDravo kProdutoDravo{.codigo = 7,
                                  .descricao = 16,
                                  .quantidade = 64,
                                  .classificacao = 73,
                                  .situacao = 78,
                                  .unidade = 84,
                                  .peso = 91,
                                  .unitario = 104,
                                  .total = 125,
                                  .icms = 139,
                                  .ipi = 144};

void ImprimeProduto(TDravo& d) {
    const TProdutoDravo& m = kProdutoDravo;
    print::TRDprint& j = d.p.job;
    const TLinha& item = d.produtos[d.produto];
    const int l = d.linhaProduto;
    d.transporteProdutos.Conta(0, item.Numero("VALOR_TOTAL"));
    if (!item.Nulo("CODIGO_PRODUTO")) j.Imp(l, m.codigo, PreencheEsquerdaKit(Codigo(item), 7));
    const std::string descricao = Descricao(item);
    j.Imp(l, m.descricao, core::Copy(descricao, 1, 45));
    j.Imp(l, m.quantidade, PreencheEsquerdaKit(Mascara("00#.###", item.Numero("QUANTIDADE")), 7));
    j.Imp(l, m.classificacao, Corta(item.Texto("CODIGO_CLASSIFICACAO"), 4));
    j.Imp(l, m.situacao, item.Texto("CODIGO_SITUACAO_TRIBUTARIA"));
    j.Imp(l, m.unidade, Corta(item.Texto("CODIGO_UNIDADE_MEDIDA"), 3));
    j.Imp(l, m.peso, PreencheEsquerdaKit(Mascara("#####.00", item.Numero("PESO")), 6));
    j.Imp(l, m.unitario, PreencheEsquerdaKit(Mascara(kMoedaDravo, item.Numero("VALOR_UNITARIO")), 9));
    j.Imp(l, m.total, PreencheEsquerdaKit(Mascara(kMoedaDravo, item.Numero("VALOR_TOTAL")), 10));
    j.Imp(l, m.icms, Mascara("#0", item.Numero("ICMS")));
    j.Imp(l, m.ipi, Mascara("#0.0", item.Numero("IPI")));
    d.linhasPagina++;
    for (int k = 1; k <= 3; ++k) {
        const std::string pedaco = core::Copy(descricao, 1 + 45 * k, 45);
        if (pedaco.empty()) break;
        d.linhaProduto++;
        d.linhasPagina++;
        // A piece that opens a new page is one of its lines.
        if (ImprimeServicosQuebraPagina(d)) d.linhasPagina++;
        j.Imp(d.linhaProduto, m.descricao, pedaco);
    }
    d.produto++;
    d.linhaProduto++;
    d.estimativa--;
    d.progresso = true;
}

void Corpo(TDravo& d) {
    while (!d.ProdutosFim() || !d.ServicosFim()) {
        d.progresso = false;
        // The last product line waits while many services are still to come...
        if (!d.ProdutosFim() && (d.estimativa > 1 || (d.estimativa == 1 && d.contadorServicos <= 12)))
            ImprimeProduto(d);
        ImprimeServicosQuebraPagina(d);
        // ...but not while nothing else moves: then it prints.
        if (!d.progresso && !d.ProdutosFim()) ImprimeProduto(d);
        if (!d.progresso) throw core::Exception("A nota " + NumeroFormulario(d.p.numero) + " não pôde ser paginada.");
    }
}

void TitulosDravo(TDravo& d) {
    print::TRDprint& j = d.p.job;
    const int colunas[] = {59, 85, 113, 139};
    const std::vector<TLinha> titulos =
        avulsa::Titulos(d.p.nota.Chave("SEQUENCIAL_NOTA_SAIDA"), d.p.numero);
    for (std::size_t k = 0; k < titulos.size() && k < 4; ++k) {
        j.Imp(26, colunas[k], AlinhaDireita(titulos[k].Texto("NUMERO_TITULO"), 20));
        j.Imp(28, colunas[k], AlinhaDireita(titulos[k].Texto("DATA_VENCIMENTO"), 20));
        j.Imp(29, colunas[k], AlinhaDireita(Mascara(kMoedaDravo, titulos[k].Numero("VALOR")), 20));
    }
}

// The body remarks below the items, 133 characters a row; the guard counts them.
void Observacoes(TDravo& d) {
    TPaginaAvulsa& p = d.p;
    d.linhaProduto++;
    int linhas = 0;
    auto imprime = [&](const std::string& pedaco) {
        p.job.Imp(d.linhaProduto, 16, pedaco);
        d.linhaProduto++;
        linhas++;
    };
    for (const std::string& pedaco : Pedacos(JuntaLinhas(p.nota.Texto("OBSERVACOES_CORPO")), 133, 2)) imprime(pedaco);
    for (const std::string& o : ObservacoesIcms(p.nota.Chave("SEQUENCIAL_NOTA_SAIDA")))
        for (const std::string& pedaco : Pedacos(JuntaLinhas(o), 133, 3)) imprime(pedaco);
    p.linha = d.linhaProduto;
    p.linhasCorpo = linhas;
    VerificaCorpo({p.job, p.linha, p.linhasCorpo}, 20);
}

// The ICMS breakdown below its heading's row 80: the first line above it, the others
// from the row after it.
struct TResumoDravo {
    int linhaCabecalho, colunaCabecalho;
    int primeiraLinha;  // the first line's, above the heading
    int natureza, base, observacao, imposto, aliquota;
};
const TResumoDravo kResumoDravo{.linhaCabecalho = 80,
                                .colunaCabecalho = 92,
                                .primeiraLinha = 79,
                                .natureza = 93,
                                .base = 97,
                                .observacao = 111,
                                .imposto = 129,
                                .aliquota = 146};

void ResumoDravo(print::TRDprint& j, std::int64_t nota) {
    const TResumoDravo& m = kResumoDravo;
    const std::vector<TLinha> linhas = layouts::Resumo(nota);
    if (linhas.empty()) return;
    j.Imp(m.linhaCabecalho, m.colunaCabecalho, "Nat. Op. Base Calc. ICMS             Valor do ICMS  Aliquota");
    int linha = m.primeiraLinha - 1;
    for (const TLinha& r : linhas) {
        linha++;
        if (linha == m.linhaCabecalho) linha++;
        j.Imp(linha, m.natureza, AlinhaDireita(r.Texto("CODIGO_NATUREZA_OPERACAO"), 7));
        j.Imp(linha, m.base, AlinhaDireita(Mascara("#,###,##0.00", r.Numero("BASE_CALCULO")), 12));
        j.Imp(linha, m.observacao, AlinhaEsquerda(r.Texto("OBSERVACAO"), 22));
        j.Imp(linha, m.imposto, AlinhaDireita(Mascara("#,###,##0.00", r.Numero("IMPOSTO_DEBITADO")), 12));
        j.Imp(linha, m.aliquota, Mascara("##0.00", r.Numero("ALIQUOTA")));
    }
}

int Pecas45(const std::string& texto) { return (core::Length(texto) + 44) / 45; }

// The body-line estimate of the counting pass: a product 1 plus, past 45 characters, its
// pieces of 45 (at most 4); a service past 45 characters its pieces of 45.
int EstimativaCorpo(const std::vector<TLinha>& produtos, const std::vector<TLinha>& servicos) {
    int e = 0;
    for (const TLinha& p : produtos) {
        const std::string d = p.Texto("DESCRICAO");
        e += 1 + (core::Length(d) > 45 ? std::min(Pecas45(d), 4) : 0);
    }
    for (const TLinha& s : servicos) {
        const std::string d = s.Texto("DESCRICAO");
        if (core::Length(d) > 45) e += Pecas45(d);
    }
    return e;
}


void Nota(TPaginaAvulsa& p) {
    const TLinha& n = p.nota;
    const std::int64_t chave = n.Chave("SEQUENCIAL_NOTA_SAIDA");
    print::TRDprint& j = p.job;
    TDravo d{p};
    d.produtos = ItensDoTipo(chave, "P");
    d.servicos = ItensDoTipo(chave, "S");
    d.estimativa = EstimativaCorpo(d.produtos, d.servicos);
    d.contadorServicos = static_cast<int>(d.servicos.size());
    Cabecalho(d, false);
    TitulosDravo(d);
    Corpo(d);
    Observacoes(d);
    if (!d.servicos.empty()) {
        const TIss iss = Iss(chave);
        j.Imp(56, 144, PreencheEsquerdaKit(Mascara("#0.0", iss.aliquota), 10));
        j.Imp(59, 144, PreencheEsquerdaKit(Mascara(kMoedaDravo, iss.valor), 10));
        j.Imp(62, 144, PreencheEsquerdaKit(Mascara(kMoedaDravo, iss.totalServicos), 10));
    }
    ImprimeTotais(j, {.linha1 = 66, .linha2 = 68, .colunas = {23, 52, 83, 111, 141}, .substituicao = false}, n,
                  n.Texto("TIPO_FRETE") == "2" ? Mascara(kMoedaDravo, n.Numero("FRETE")) : "0,00");
    ImprimeTransporteAvulsa(j, kTransporte, n);
    if (!n.Nulo("OBSERVACOES_ADICIONAIS")) {
        int linha = 78;
        for (const std::string& pedaco : Pedacos(JuntaLinhas(n.Texto("OBSERVACOES_ADICIONAIS")), 70, 6))
            j.Imp(linha++, 12, pedaco);
    }
    ResumoDravo(j, chave);
    ImprimeClassificacoesAvulsa(j, chave, {85, 86}, {91, 107, 123, 139});
}

const TGeometria kDravo{.linhas = 100,
                        .colunas = 165,
                        .lpp = print::TTamanhoQteLPP::Oito,
                        .fonte = print::TFonteTamanhoPadrao::S20cpp,
                        .gerenciador = true};

}  // namespace

TLayoutAvulsa Layout() {
    TLayoutAvulsa l;
    l.nome = "ImprimeNotaAvulsaDravo";
    l.campos = CamposCabecalho(kCabecalho);
    const std::vector<TCampo> transporte = CamposTransporteAvulsa(kTransporte);
    l.campos.insert(l.campos.end(), transporte.begin(), transporte.end());
    l.geometria = kDravo;
    l.setup = false;
    l.confirma = true;
    l.previa = true;
    l.semEmpresa = true;
    l.imprime = &Nota;
    return l;
}

}  // namespace layouts::avulsa::dravo

void ImprimeNotaAvulsaDravo(ui::Component* AOwner, print::TRDprint* RDprint) {
    using namespace layouts::avulsa;
    ImprimeAvulsas(LeJanela(AOwner, RDprint, true), dravo::Layout());
}
