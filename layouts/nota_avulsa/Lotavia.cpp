// Lotavia's standalone invoices (Lotavia.h); statements in AvulsaLotavia.sql.
#include "layouts/nota_avulsa/Lotavia.h"

#include "layouts/kit/Blocos.h"
#include "layouts/kit/Campos.h"
#include "layouts/kit/Execucao.h"
#include "layouts/kit/Transporte.h"
#include "layouts/nota_avulsa/AvulsaLotavia.sql.h"
#include "layouts/kit/NotaSaida.sql.h"
#include "layouts/nota_avulsa/NotaAvulsa.sql.h"
#include "layouts/nota_avulsa/Transportada.sql.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "shell/GlobalSessao.h"
#include "shell/GlobalTexto.h"
#include "shell/Variant.h"

namespace layouts::avulsa::lotavia {
namespace {

const char* const kMoeda = "###,###,##0.00";

// The customer as the form prints it: its own data, or the run's rural property's.
struct TCliente {
    std::string endereco, bairro, inscricao, cidade, cep, uf, cgc;
};

TCliente Cliente(const TLinha& nota, const TLinha* propriedade) {
    TCliente c{nota.Texto("ENDERECO_CLIENTE"),  nota.Texto("BAIRRO_CLIENTE"), nota.Texto("INSCRICAO_ESTADUAL_CLIENTE"),
               nota.Texto("CIDADE_CLIENTE"),    nota.Texto("CEP_CLIENTE"),    nota.Texto("UF_CLIENTE"),
               nota.Texto("CGC_CLIENTE")};
    if (!propriedade) return c;
    const TLinha& p = *propriedade;
    c = {p.Texto("ENDERECO"), p.Texto("BAIRRO"), p.Texto("INSCRICAO_PRODUTOR"), p.Texto("CIDADE"), p.Texto("CEP"),
         p.Texto("UF"), c.cgc};
    if (nota.Chave("ESTRANGEIRO") == 1) c.cgc = "";
    else if (!p.Texto("CNPJ").empty()) c.cgc = p.Texto("CNPJ");
    return c;
}

// The item line of each form: a field's column; the rates' masks.
struct TMapaItem {
    int codigo, descricao, situacao, unidade, quantidade, unitario, total, icms, larguraIcms;
    const char* mascaraIcmsNula;
    int ipi, ipiValor;  // 0: the form has none
};
constexpr TMapaItem kPrimeiro{.codigo = 24, .descricao = 33, .situacao = 89, .unidade = 93, .quantidade = 95,
                              .unitario = 105, .total = 120, .icms = 133, .larguraIcms = 5, .mascaraIcmsNula = "###%",
                              .ipi = 0, .ipiValor = 0};
constexpr TMapaItem kNovo{.codigo = 24, .descricao = 33, .situacao = 80, .unidade = 88, .quantidade = 88,
                          .unitario = 96, .total = 111, .icms = 123, .larguraIcms = 3, .mascaraIcmsNula = "##%",
                          .ipi = 127, .ipiValor = 129};

TRegraTransporte Regra() {
    TRegraTransporte r;
    r.porPagina = 14;
    r.paginasPor = 1;  // no count of forms ahead: as many as the body takes
    r.aTransportar = {32, "A TRANSPORTAR....    ", "##,###,##0.00"};
    r.deTransporte = {32, "DE TRANSPORTE .....  ", "###,###,##0.00"};
    r.trazNegativo = true;
    r.linhaContinuacao = 18;
    auto em = [&](int l, int c, std::string t) { r.marcas.push_back({l, c, std::move(t)}); };
    for (int c : {24, 52, 72, 94, 115}) em(41, c, "******");
    for (int c : {24, 52, 94, 115}) em(43, c, "******");
    em(46, 24, std::string(16, '*')), em(46, 95, "***"), em(46, 114, std::string(8, '*'));
    em(48, 24, std::string(16, '*')), em(48, 81, std::string(7, '*')), em(48, 114, std::string(9, '*'));
    em(50, 30, "***"), em(50, 46, "*****"), em(50, 64, "DIVERSAS");
    for (int c : {83, 102, 119}) em(50, c, std::string(7, '*'));
    em(53, 78, "CODIGO DO POSTO FISCAL: 384-7");
    return r;
}
const TRegraTransporte kRegra = Regra();

struct TNotaLotavia {
    print::TRDprint& job;
    const TLinha& nota;
    const TCliente cliente;
    std::int64_t numero;
};

void Cabecalho(const TNotaLotavia& n, bool continuacao) {
    print::TRDprint& j = n.job;
    const TLinha& nota = n.nota;
    j.Imp(3, 130, NumeroLotavia(n.numero));
    j.Imp(3, 104, "X");
    j.Imp(8, 24, Corta(nota.Texto("DESCRICAO_NATUREZA_OPERACAO"), 25));
    j.Imp(8, 50, nota.Texto("CODIGO_NATUREZA_OPERACAO"));
    j.Imp(11, 24, nota.Texto("CODIGO_CLIENTE") + "- " + nota.Texto("RAZAO_SOCIAL_CLIENTE"));
    j.Imp(11, 101, n.cliente.cgc);
    j.Imp(11, 126, nota.Texto("DATA_EMISSAO"));
    j.Imp(13, 24, n.cliente.endereco);
    j.Imp(13, 81, n.cliente.bairro);
    const std::string& cep = n.cliente.cep;
    j.Imp(13, 109, continuacao ? core::Copy(cep, 1, 5) + "-" + core::Copy(cep, 6, 3) : cep);
    j.Imp(13, 126, core::Copy(nota.Texto("DATA_SAIDA"), 1, 10));
    j.Imp(15, 24, n.cliente.cidade);
    j.Imp(15, 75, nota.Texto("FONE_CLIENTE"));
    j.Imp(15, 92, n.cliente.uf);
    j.Imp(15, 102, n.cliente.inscricao);
    j.Imp(15, 126, core::Copy(nota.Texto("DATA_SAIDA"), 11, 20));
}

// The first title: "Titulo : number-suffix  VENC : date Valor : value".
std::string LinhaTitulo(const TNotaLotavia& n) {
    const std::vector<TLinha> t = Consulta(AvulsaLotavia_sql::Q_Titulo_Lotavia,
                                           {{"SEQUENCIAL_NOTA_SAIDA", db::Value(n.nota.Chave("SEQUENCIAL_NOTA_SAIDA"))}});
    if (t.empty()) return "";
    const std::string titulo = t.front().Texto("NUMERO_TITULO");
    const std::size_t traco = titulo.find('-');
    return "Titulo : " + std::to_string(n.numero) + "-" + (traco == std::string::npos ? titulo : titulo.substr(traco + 1)) +
           "  VENC : " + t.front().Texto("DATA_VENCIMENTO") + " Valor : " + core::FloatToStr(t.front().Numero("VALOR"));
}

std::string Taxa(const TLinha& i, const char* coluna, const char* mascaraNula, int largura) {
    return AlinhaDireita(Mascara(i.Nulo(coluna) ? mascaraNula : "0%", i.Numero(coluna)), largura);
}

void Produto(const TNotaLotavia& n, int l, const TLinha& i, const TMapaItem& m) {
    print::TRDprint& j = n.job;
    j.Imp(l, m.codigo, AlinhaDireita(i.Texto("CODIGO_PRODUTO"), 7));
    j.Imp(l, m.situacao, i.Texto("CODIGO_SITUACAO_TRIBUTARIA"));
    j.Imp(l, m.unidade, i.Texto("CODIGO_UNIDADE_MEDIDA"));
    j.Imp(l, m.quantidade, AlinhaDireita(Mascara(",0.00", i.Numero("QUANTIDADE")), 10));
    j.Imp(l, m.unitario, AlinhaDireita(Mascara("#,##0.00####", i.Numero("VALOR_UNITARIO")), 12));
    j.Imp(l, m.total, AlinhaDireita(Mascara(kMoeda, i.Numero("VALOR_TOTAL_PRODUTO")), 11));
    j.Imp(l, m.icms, Taxa(i, "ALIQUOTA_ICMS", m.mascaraIcmsNula, m.larguraIcms));
    if (m.ipi) {
        j.Imp(l, m.ipi, Taxa(i, "ALIQUOTA_IPI", "##%", 3));
        j.Imp(l, m.ipiValor, AlinhaDireita(Mascara("###,##0.00", i.Numero("VALOR_IPI")), 9));
    }
}

// The products, then the ICMS remarks, from row 19; a full form of a longer body goes on.
void Corpo(const TNotaLotavia& n, const TMapaItem& m) {
    print::TRDprint& j = n.job;
    const std::int64_t chave = n.nota.Chave("SEQUENCIAL_NOTA_SAIDA");
    const std::vector<TLinha> itens = Consulta(AvulsaLotavia_sql::Q_Itens_Lotavia, {{"sequencial_nota", db::Value(chave)}});
    const std::vector<std::string> observacoes = ObservacoesIcms(chave);
    int corpo = static_cast<int>(itens.size());  // the lines counted ahead, and every further one printed
    for (const std::string& o : observacoes) corpo += core::Length(o) > 55 ? 2 : 1;
    TTransportador tr(kRegra, corpo, &j);
    int linha = 19;
    auto avanca = [&] {
        tr.FechaSeCheia(linha, corpo > kRegra.porPagina, [&](int, int) {
            j.Imp(64, 124, NumeroLotavia(n.numero));
            j.Novapagina();
            Cabecalho(n, true);
        });
        // The amount brought on the row the counter stands on.
        linha--;
        tr.AbreLinha(linha);
    };
    for (const TLinha& i : itens) {
        tr.Conta(1, 0);
        Produto(n, linha, i, m);
        tr.Conta(0, i.Numero("VALOR_TOTAL_PRODUTO"));
        const std::string d = JuntaLinhas(RemoveAcentos(i.Texto("NOME_PRODUTO")));
        j.Imp(linha, m.descricao, core::Copy(d, 1, 40));
        for (int c = 1; c <= 4 && core::Length(d) > 40 * c; ++c) {
            linha++;
            tr.Conta(1, 0);
            corpo++;
            avanca();
            j.Imp(linha, m.descricao, core::Copy(d, 40 * c + 1, 40));
        }
        linha++;
        avanca();
    }
    // Each remark line after an empty row, in 17 cpi.
    for (const std::string& o : observacoes) {
        tr.Conta(1, 0);
        linha++;
        const int n55 = core::Length(o) > 55 ? 2 : 1;
        for (int k = 0; k < n55; ++k) {
            tr.Conta(1, 0);
            avanca();
            j.ImpF(linha, 24, k == 0 ? core::Copy(o, 1, 55) : core::Copy(o, 56, 100), print::comp17);
            linha++;
        }
        avanca();
    }
}

void Fecho(const TNotaLotavia& n) {
    print::TRDprint& j = n.job;
    const TLinha& nota = n.nota;
    const std::string corpo = JuntaLinhas(nota.Texto("OBSERVACOES_CORPO"));
    for (int k = 0; k < 4; ++k) j.Imp(35 + k, 33, core::Copy(corpo, 1 + 80 * k, 80));
    auto dinheiro = [&](const char* coluna, int largura) { return AlinhaDireita(Mascara(kMoeda, nota.Numero(coluna)), largura); };
    j.Imp(41, 24, dinheiro("BASE_ICMS", 15));
    j.Imp(41, 41, dinheiro("IMPOSTO_ICMS", 15));
    j.Imp(41, 72, dinheiro("BASE_ICMS_SUBSTITUICAO", 15));
    j.Imp(41, 102, dinheiro("IMPOSTO_ICMS_SUBSTITUICAO", 15));
    j.Imp(41, 105, dinheiro("TOTAL_PRODUTOS", 21));
    j.Imp(43, 24, dinheiro("FRETE", 15));
    j.Imp(43, 52, "0,00");
    j.Imp(43, 94, dinheiro("VALOR_IPI", 12));
    j.Imp(43, 105, dinheiro("VALOR_TOTAL", 21));
    j.Imp(46, 24, nota.Texto("RAZAO_SOCIAL_TRANSPORTADORA"));
    j.Imp(46, 91, nota.Texto("TIPO_FRETE"));
    j.Imp(46, 95, nota.Texto("PLACA_VEICULO"));
    j.Imp(46, 109, nota.Texto("UF_TRANSPORTADORA"));
    j.Imp(46, 114, nota.Texto("CGC_TRANSPORTADORA"));
    j.Imp(48, 24, nota.Texto("ENDERECO_TRANSPORTADORA"));
    j.Imp(48, 81, nota.Texto("CIDADE_TRANSPORTADORA"));
    j.Imp(48, 114, nota.Texto("INSCRICAO_ESTADUAL_TRANSP"));
    j.Imp(50, 30, nota.Texto("QUANTIDADE_VOLUMES"));
    j.Imp(50, 46, nota.Texto("ESPECIE_VOLUMES"));
    j.Imp(50, 64, "DIVERSAS");
    j.Imp(50, 102, AlinhaDireita(Mascara("#,##0.000", nota.Numero("PESO_BRUTO")), 9));
    j.Imp(50, 119, AlinhaDireita(Mascara("#,##0.000", nota.Numero("PESO_LIQUIDO")), 9));
    j.Imp(53, 78, "CODIGO DO POSTO FISCAL: 384-7");
    j.Imp(64, 124, NumeroLotavia(n.numero));
}

// A number drawn from the sequence never moves it back: another station may have drawn and
// recorded a later one meanwhile. A kept number sets the series at it, as the standalone
// forms do.
void Grava(db::Database& banco, const TLinha& nota, std::int64_t numero, bool sorteado) {
    const std::int64_t chave = nota.Chave("SEQUENCIAL_NOTA_SAIDA");
    db::Transaction t(banco);
    ExecutaNoBanco(banco, Transportada_sql::GravaNumeroTransportada,
                   {{"nota", db::Value(numero)}, {"sequencial_nota_saida", db::Value(chave)}});
    ExecutaNoBanco(banco, NotaAvulsa_sql::RenumeraTitulos,
                   {{"nota", db::Value(std::to_string(numero))}, {"sequencial_nota_saida", db::Value(chave)}});
    ExecutaNoBanco(banco, sorteado ? NotaSaida_sql::GravaSequencia : NotaAvulsa_sql::GravaSequenciaAvulsa,
                   {{"nota", db::Value(numero)}, {"empresa", db::Value(nota.Chave("CODIGO_EMPRESA"))}});
    t.Commit();
}

const std::vector<TCampo> kCampos{
    {"natureza", "DESCRICAO_NATUREZA_OPERACAO", 8, 24, 25}, {"codigoNatureza", "CODIGO_NATUREZA_OPERACAO", 8, 50},
    {"codigoCliente", "CODIGO_CLIENTE", 11, 24},           {"cliente", "RAZAO_SOCIAL_CLIENTE", 11, 24},
    {"documento", "CGC_CLIENTE", 11, 101},                 {"emissao", "DATA_EMISSAO", 11, 126, 10},
    {"endereco", "ENDERECO_CLIENTE", 13, 24},              {"bairro", "BAIRRO_CLIENTE", 13, 81},
    {"cep", "CEP_CLIENTE", 13, 109, 9},                    {"saida", "DATA_SAIDA", 13, 126, 10},
    {"cidade", "CIDADE_CLIENTE", 15, 24},                  {"fone", "FONE_CLIENTE", 15, 75},
    {"uf", "UF_CLIENTE", 15, 92},                          {"inscricao", "INSCRICAO_ESTADUAL_CLIENTE", 15, 102},
    {"observacoes", "OBSERVACOES_CORPO", 35, 33, 80},      {"totalProdutos", "TOTAL_PRODUTOS", 41, 105, 21},
    {"valorTotal", "VALOR_TOTAL", 43, 105, 21},            {"ipi", "VALOR_IPI", 43, 94, 12},
    {"transportadora", "RAZAO_SOCIAL_TRANSPORTADORA", 46, 24}, {"cgcTransportadora", "CGC_TRANSPORTADORA", 46, 114},
    {"pesoLiquido", "PESO_LIQUIDO", 50, 119, 9},           {"postoFiscal", nullptr, 53, 78, 29},
    {"numeroRodape", nullptr, 64, 124, 6}};

const TGeometria kGeometria{.linhas = 68, .colunas = 137, .lpp = print::TTamanhoQteLPP::Oito,
                            .fonte = print::TFonteTamanhoPadrao::S17cpp};

}  // namespace

const std::vector<TCampo>& Campos() { return kCampos; }
const TGeometria& Geometria() { return kGeometria; }

std::string NumeroLotavia(std::int64_t numero) {
    const std::string t = std::to_string(numero);
    return t.size() > 6 ? t.substr(t.size() - 6) : t;
}

void Imprime(ui::Component* owner, print::TRDprint* job, bool novo) {
    if (!job) throw core::Exception("A impressão da nota avulsa não recebeu o componente de impressão.");
    const std::string nome = novo ? "ImprimeNotaAvulsaLotaviaNovo" : "ImprimeNotaAvulsaLotavia";
    const auto* lista = dynamic_cast<const IPropriedadeAvulsa*>(owner);
    const std::vector<TLinha> propriedade =
        Consulta(AvulsaLotavia_sql::Q_PropriedadeLotavia,
                 {{"propriedade", db::Value(std::int64_t(lista ? lista->vIdPropriedadeRural() : 0))}});
    const Variant controla = LeConfiguracao("controla_formulario");
    const bool sequencia = !controla.IsNull() && !controla.IsEmpty() && controla.AsFloat() == 0;
    std::vector<TLinha> notas;
    TRodadaImpressao r;
    r.jobs = TJobs::Unico;
    r.setup = TSetup::Nenhum;
    // The columns cover the map, which reaches column 137.
    r.geometria = [&](print::TRDprint& j) {
        j.SetTamanhoQteLinhas(kGeometria.linhas);
        j.SetTamanhoQteColunas(kGeometria.colunas);
        j.SetTamanhoQteLPP(kGeometria.lpp);
        j.SetFonteTamanhoPadrao(kGeometria.fonte);
    };
    r.numeracao.origem = sequencia ? TNumeracao::Origem::Sequencia : TNumeracao::Origem::Proprio;
    r.numeracao.pulaZeros = true;
    r.documentos = [&] {
        notas = Consulta(AvulsaLotavia_sql::Q_Nota_Lotavia, {});
        if (!notas.empty()) VerificaCampos(nome, kGeometria, kCampos, notas.front().Colunas());
        return static_cast<int>(notas.size());
    };
    // With the form counter on, the invoices print under their own numbers and nothing is
    // written.
    r.documento = [&](int i, bool) {
        const TLinha& n = notas[static_cast<std::size_t>(i)];
        const bool novoNumero = sequencia && SeraGravada(n);
        return TDocumento{n.Chave("CODIGO_EMPRESA"), n.Chave("NOTA_SAIDA"), novoNumero, novoNumero};
    };
    r.imprime = [&](int i, std::int64_t numero) {
        const TLinha& nota = notas[static_cast<std::size_t>(i)];
        const TNotaLotavia n{*job, nota, Cliente(nota, propriedade.empty() ? nullptr : &propriedade.front()), numero};
        Cabecalho(n, false);
        const std::string titulo = LinhaTitulo(n);
        if (!titulo.empty()) job->Imp(16, 45, titulo);
        Corpo(n, novo ? kNovo : kPrimeiro);
        Fecho(n);
    };
    r.grava = [&](db::Database& banco, int i, std::int64_t numero) {
        // Only a number drawn is recorded.
        Grava(banco, notas[static_cast<std::size_t>(i)], numero, true);
    };
    TFimRodada fim;
    ExecutaRodada(*job, r, fim);
}

}  // namespace layouts::avulsa::lotavia

void ImprimeNotaAvulsaLotavia(ui::Component* AOwner, print::TRDprint* RDprint) {
    layouts::avulsa::lotavia::Imprime(AOwner, RDprint, false);
}

void ImprimeNotaAvulsaLotaviaNovo(ui::Component* AOwner, print::TRDprint* RDprint) {
    layouts::avulsa::lotavia::Imprime(AOwner, RDprint, true);
}
