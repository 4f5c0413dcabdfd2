// Tomazela's service invoice on the firm's pre-printed form (64 lines at 8 lpi, 165
// columns at 20 cpi): the invoices already carry their numbers; all of them in one job,
// the items from row 22 to 45 with the header again on a further form, descriptions in
// up to four lines of 84, the body remarks from row 47 and the service tax on row 54. An
// invoice's fiscal document is made available only after the job printed.
#include "layouts/nota_saida/Tomazela.h"

#include <cstdint>
#include <string>
#include <vector>

#include "layouts/kit/Blocos.h"
#include "layouts/nota_saida/Comum.h"
#include "layouts/nota_saida/Tomazela.sql.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/print/RDprint.h"
#include "platform/ui/Component.h"
#include "shell/GlobalSessao.h"
#include "shell/GlobalTexto.h"

namespace layouts::tomazela {
namespace {

const char* const kQuantidade = "00#.###";
const int kUltimaLinhaItens = 45;
const int kLarguraDescricao = 84;

// The form's places: the header, an item line, the remarks' and the tax's rows.
struct TMapaTomazela {
    TPos natureza, codigoNatureza, emissao, numero, cliente, endereco, cidade, uf, documento, inscricao;
    int primeiraLinha;  // the items' first row
    int codigo, quantidade, descricao, unitario, total;
    int linhaObservacoes, colunaObservacoes, linhaTributos;
    int base, aliquota, imposto, valorTotal;
};
const TMapaTomazela kTomazela{.natureza = {13, 2},
                              .codigoNatureza = {13, 42},
                              .emissao = {13, 60},
                              .numero = {13, 140},
                              .cliente = {16, 13},
                              .endereco = {17, 13},
                              .cidade = {17, 100},
                              .uf = {17, 150},
                              .documento = {18, 13},
                              .inscricao = {18, 75},
                              .primeiraLinha = 22,
                              .codigo = 1,
                              .quantidade = 20,
                              .descricao = 31,
                              .unitario = 124,
                              .total = 150,
                              .linhaObservacoes = 47,
                              .colunaObservacoes = 2,
                              .linhaTributos = 54,
                              .base = 30,
                              .aliquota = 48,
                              .imposto = 79,
                              .valorTotal = 150};

db::Query& ConsultaTomazela(ui::Component& janela, const char* nome) {
    auto* q = janela.FindObject<db::Query>(nome);
    if (!q) throw core::Exception("A janela " + janela.Name() + " não tem a consulta " + nome + ".");
    return *q;
}

double Moeda(db::DataSet& q, const char* coluna) { return q.FieldByName(coluna)->AsCurrency().ToDouble(); }

struct TRodadaTomazela {
    print::TRDprint& j;
    db::Query& notas;
    int linha = 0;
    bool continuando = false;
};

std::string DocumentoTomazela(db::DataSet& n) {
    const std::string c = n.FieldByName("CNPJ_CLIENTE")->AsString();
    auto d = [&](int de, int k) { return core::Copy(c, de, k); };
    if (n.FieldByName("TIPO_PESSOA")->AsString() == "J")
        return d(1, 2) + "." + d(3, 3) + "." + d(6, 3) + "/" + d(9, 4) + "-" + d(13, 2);
    return d(1, 3) + "." + d(4, 3) + "." + d(7, 3) + "-" + d(10, 2);
}

// The header on the current form, or on a fresh one once the invoice's first is printed;
// only when the row has passed the items' area.
void ImprimeCabecalhoServico(TRodadaTomazela& r) {
    if (r.linha <= kUltimaLinhaItens) return;
    if (!r.notas.Eof() && r.continuando) r.j.Novapagina();
    db::DataSet& n = r.notas;
    auto texto = [&](const char* c) { return n.FieldByName(c)->AsString(); };
    const TMapaTomazela& m = kTomazela;
    auto em = [&](const TPos& p, const std::string& t) { r.j.Imp(p.linha, p.coluna, t); };
    em(m.natureza, AlinhaEsquerda(texto("DESCRICAO_NATUREZA_OPERACAO"), 30));
    em(m.codigoNatureza, texto("CODIGO_NATUREZA_OPERACAO"));
    em(m.emissao, core::FormatDateTime("dd/mm/yyyy", n.FieldByName("DATA_EMISSAO")->AsDateTime()));
    r.j.ImpF(m.numero.linha, m.numero.coluna, texto("NOTA_SAIDA"), print::comp17);
    em(m.cliente, texto("NOME_CLIENTE"));
    em(m.endereco, texto("ENDERECO_CLIENTE"));
    em(m.cidade, texto("CIDADE_CLIENTE"));
    em(m.uf, texto("UF_CLIENTE"));
    em(m.documento, DocumentoTomazela(n));
    em(m.inscricao, texto("INSCRICAO_ESTADUAL_CLIENTE"));
    r.linha = m.primeiraLinha;
}

// A remark at column 2: whole on the row when it has no carriage return, else a row per
// line and the rest on the row it ends on.
void ImprimeTextoCorpoServico(TRodadaTomazela& r, const std::string& texto) {
    if (texto.find('\r') == std::string::npos) {
        r.j.Imp(r.linha, kTomazela.colunaObservacoes, RemoveAcentos(texto));
        return;
    }
    std::string resto = SubstituiTexto(RemoveAcentos(texto), "\n", "");
    for (std::size_t cr; (cr = resto.find('\r')) != std::string::npos;) {
        r.j.Imp(r.linha, kTomazela.colunaObservacoes, resto.substr(0, cr));
        r.linha++;
        resto = resto.substr(cr + 1);
    }
    if (!resto.empty()) r.j.Imp(r.linha, kTomazela.colunaObservacoes, resto);
}

void Item(TRodadaTomazela& r, db::DataSet& i) {
    const TMapaTomazela& m = kTomazela;
    print::TRDprint& j = r.j;
    const std::string descricao = JuntaLinhas(RemoveAcentos(i.FieldByName("DESCRICAO")->AsString()));
    j.Imp(r.linha, m.codigo, AlinhaDireita(i.FieldByName("CODIGO_PRODUTO")->AsString(), 7));
    const double quantidade = i.FieldByName("QUANTIDADE")->AsFloat();
    if (quantidade != 0) j.Imp(r.linha, m.quantidade, AlinhaDireita(Mascara(kQuantidade, quantidade), 7));
    j.Imp(r.linha, m.descricao, AlinhaEsquerda(core::Copy(descricao, 1, kLarguraDescricao), kLarguraDescricao));
    // The further lines, at most four in all: the rest is not printed.
    for (int k = 1; k < 4 && core::Length(descricao) > k * kLarguraDescricao; ++k) {
        r.linha++;
        ImprimeCabecalhoServico(r);
        j.Imp(r.linha, m.descricao, core::Copy(descricao, 1 + k * kLarguraDescricao, kLarguraDescricao));
    }
    j.Imp(r.linha, m.unitario, AlinhaDireita(Mascara(kMoeda, Moeda(i, "VALOR_UNITARIO")), 10));
    j.Imp(r.linha, m.total, AlinhaDireita(Mascara(kMoeda, Moeda(i, "VALOR_TOTAL")), 10));
    r.linha++;
    ImprimeCabecalhoServico(r);
}

void NotaTomazela(TRodadaTomazela& r, db::Query& itens, db::Query& tributacao) {
    const TMapaTomazela& m = kTomazela;
    print::TRDprint& j = r.j;
    db::DataSet& n = r.notas;
    const std::int64_t chave = n.FieldByName("SEQUENCIAL_NOTA_SAIDA")->AsInteger();
    r.continuando = false;
    r.linha = 55;
    ImprimeCabecalhoServico(r);
    r.continuando = true;
    itens.Close();
    itens.ParamByName("sequencial_nota_saida")->SetAsInteger(chave);
    itens.Open();
    r.linha = m.primeiraLinha;
    for (itens.First(); !itens.Eof(); itens.Next()) Item(r, itens);
    itens.Close();
    if (r.linha < m.linhaObservacoes) r.linha = m.linhaObservacoes;
    if (!n.FieldByName("OBSERVACOES_CORPO")->IsNull()) {
        const std::string o = n.FieldByName("OBSERVACOES_CORPO")->AsString();
        bool primeira = true;
        for (int de : {1, 141, 281}) {
            const std::string pedaco = core::Copy(o, de, 140);
            if (pedaco.empty()) continue;
            if (!primeira) r.linha++;
            primeira = false;
            ImprimeTextoCorpoServico(r, pedaco);
        }
    }
    if (r.linha < m.linhaTributos) r.linha = m.linhaTributos;
    tributacao.Close();
    tributacao.ParamByName("sequencial_nota_saida")->SetAsInteger(chave);
    tributacao.Open();
    // Only the first service-tax row; without one the fields print zero.
    const bool tem = !tributacao.IsEmpty();
    auto valor = [&](const char* c) { return tem ? tributacao.FieldByName(c)->AsFloat() : 0.0; };
    j.Imp(r.linha, m.base, AlinhaDireita(Mascara(kMoeda, valor("BASE_CALCULO")), 7));
    j.Imp(r.linha, m.aliquota, AlinhaDireita(Mascara(kQuantidade, valor("ALIQUOTA")), 7));
    j.Imp(r.linha, m.imposto, AlinhaDireita(Mascara(kMoeda, valor("IMPOSTO_DEBITADO")), 10));
    tributacao.Close();
    j.Imp(r.linha, m.valorTotal, AlinhaDireita(Mascara(kMoeda, Moeda(n, "VALOR_TOTAL")), 10));
}

}  // namespace
}  // namespace layouts::tomazela

void ImprimeNotaSaidaAvulsaServicoTomazela(ui::Component* Janela, print::TRDprint* RDprint) {
    using namespace layouts;
    using namespace layouts::tomazela;
    if (!Janela) throw core::Exception("A impressão da nota de serviço não recebeu a janela das notas avulsas.");
    if (!RDprint) throw core::Exception("A impressão da nota de serviço não recebeu o componente de impressão.");
    // Every dataset before anything opens, so a window without one prints nothing.
    db::Query& notas = ConsultaTomazela(*Janela, "Q_NotaSaida");
    db::Query& itens = ConsultaTomazela(*Janela, "Q_Itens");
    db::Query& tributacao = ConsultaTomazela(*Janela, "Q_Tributacao");
    print::TRDprint& j = *RDprint;
    std::vector<std::int64_t> chaves;
    TRodadaImpressao rodada;
    rodada.jobs = TJobs::Unico;
    rodada.setup = TSetup::SemResposta;
    rodada.geometria = [](print::TRDprint& job) {
        AplicaGeometria(job, {.linhas = 64,
                              .colunas = 165,
                              .lpp = print::TTamanhoQteLPP::Oito,
                              .fonte = print::TFonteTamanhoPadrao::S20cpp,
                              .gerenciador = true});
    };
    rodada.documentos = [&] {
        notas.Close();
        notas.Open();
        for (notas.First(); !notas.Eof(); notas.Next()) chaves.push_back(notas.FieldByName("SEQUENCIAL_NOTA_SAIDA")->AsInteger());
        notas.First();
        return static_cast<int>(chaves.size());
    };
    rodada.documento = [](int, bool) { return TDocumento{}; };
    // The run takes the invoices in the window's order: each is the query's current row,
    // the row counter going on from one to the next.
    TRodadaTomazela r{j, notas};
    rodada.imprime = [&](int, std::int64_t) {
        NotaTomazela(r, itens, tributacao);
        notas.Next();
    };
    // The printed invoices' fiscal documents are made available together.
    rodada.gravaJuntos = true;
    rodada.grava = [&](db::Database& banco, int i, std::int64_t) {
        layouts::ExecutaNoBanco(banco, Tomazela_sql::LiberaNotaFiscal,
                                {{"sequencial_nota_saida", db::Value(chaves[static_cast<std::size_t>(i)])}});
    };
    TFimRodada fim;
    layouts::ExecutaRodada(j, rodada, fim);
    notas.Close();
}
