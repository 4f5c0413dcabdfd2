// The goods and services areas of the standalone forms that keep them apart (Areas.h).
#include "layouts/nota_avulsa/Areas.h"

#include <algorithm>

#include "platform/core/Decimal.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Text.h"
#include "shell/GlobalTexto.h"

namespace layouts::avulsa {
namespace {

const char* const kMoeda = "###,###,##0.00";
const int kProdutosPorPagina = 10, kServicosPorPagina = 5;

// Each area's amount, only once there is one, carried on the area's row and brought on the
// next form's first row.
TRegraTransporte Regra(int colunaTrazido, int linhaContinuacao) {
    TRegraTransporte r;
    r.aTransportar = {28, "A TRANSPORTAR....    ", "##,###,##0.00"};
    r.deTransporte = {colunaTrazido, "DE TRANSPORTE ..... ", kMoeda};
    r.soComTotal = true;
    r.linhaContinuacao = linhaContinuacao;
    return r;
}

int Pecas27(const std::string& texto) { return (core::Length(texto) + 26) / 27; }

}  // namespace

TAreas::TAreas(TPaginaAvulsa& pagina, const TRegraAreas& regra, std::vector<TLinha> produtos,
               std::vector<TLinha> servicos, int vazias)
    : p_(pagina), r_(regra), regraProdutos_(Regra(8, regra.primeiraProduto - 1)),
      regraServicos_(Regra(2, regra.primeiraServico - 1)), produtos_(std::move(produtos)),
      servicos_(std::move(servicos)), vazias_(vazias), linhaProduto_(regra.primeiraProduto),
      linhaServico_(regra.primeiraServico), transporteProdutos_(regraProdutos_, 0, &pagina.job),
      transporteServicos_(regraServicos_, 0, &pagina.job) {
    // The line estimate: a goods row 1 plus, past 27 characters, its pieces of 27 (at most
    // 4); a service past 27 characters its pieces of 27.
    for (const TLinha& p : produtos_) {
        const std::string d = p.Texto("DESCRICAO");
        estimativa_ += 1 + (core::Length(d) > 27 ? std::min(Pecas27(d), 4) : 0);
    }
    estimativa_ += vazias_;
    for (const TLinha& s : servicos_) {
        const std::string d = s.Texto("DESCRICAO");
        if (core::Length(d) > 27) estimativa_ += Pecas27(d);
    }
    servicosRestantes_ = static_cast<int>(servicos_.size());
}

void TAreas::QuebraPagina() {
    transporteProdutos_.Carrega(linhaProduto_);
    transporteServicos_.Carrega(linhaServico_);
    r_.fecha();
    p_.job.Novapagina();
    paginas_++;
    r_.cabecalho(true);
    linhaProduto_ = r_.primeiraProduto;
    linhaServico_ = r_.primeiraServico;
    linhasProdutos_ = 0;
    if (transporteProdutos_.Traz(linhaProduto_)) {
        linhaProduto_++;
        linhasProdutos_ = 1;
    }
    if (transporteServicos_.Traz(linhaServico_)) linhaServico_++;
    progresso_ = true;
}

// Once the goods are done or fill their area: up to five description lines, each service's
// withholding after its last; then the page goes on when anything is left. True when it did.
bool TAreas::ImprimeServicos() {
    if (!ProdutosFim() && linhasProdutos_ < kProdutosPorPagina) return false;
    print::TRDprint& j = p_.job;
    int linhas = 0;
    while (!ServicosFim() && linhas < kServicosPorPagina) {
        if (!ProdutosFim() && servicosRestantes_ == 1) break;
        linhas++;
        const TLinha& s = servicos_[servico_];
        if (pendente_.empty()) {
            transporteServicos_.Conta(0, s.Numero("VALOR_TOTAL"));
            pendente_ = Descricao(s);
        }
        j.ImpF(linhaServico_, r_.colunaServico, core::Copy(pendente_, 1, 27), print::comp12);
        pendente_ = core::Copy(pendente_, 28, core::Length(pendente_));
        progresso_ = true;
        if (core::Length(pendente_) > 1) {
            if (linhas == kServicosPorPagina) break;
            linhaServico_++;
            linhas++;
            j.ImpF(linhaServico_, r_.colunaServico, RemoveAcentosLetras(core::Copy(pendente_, 1, 27)), print::comp12);
            pendente_ = core::Copy(pendente_, 28, core::Length(pendente_));
        }
        if (pendente_.empty() && s.Numero("IRRF") > 0) {
            linhaServico_++;
            totalRetido_ = core::DecimalValue(totalRetido_ + s.Numero("IRRF") / 100 * s.Numero("VALOR_TOTAL"));
            j.ImpF(linhaServico_, r_.colunaServico,
                   "Imposto de Renda Retido na Fonte " + Mascara(kMoeda, totalRetido_), print::comp12);
        }
        if (pendente_.empty()) servico_++;
        linhaServico_++;
        servicosRestantes_--;
    }
    if (ProdutosFim() && ServicosFim() && pendente_.empty()) return false;
    QuebraPagina();
    return true;
}

void TAreas::ImprimeDescricao(const std::string& pedaco) {
    if (r_.fonteDescricao == print::normal) p_.job.Imp(linhaProduto_, r_.colunaDescricao, pedaco);
    else p_.job.ImpF(linhaProduto_, r_.colunaDescricao, pedaco, r_.fonteDescricao);
}

void TAreas::ImprimeProduto() {
    if (produto_ < produtos_.size()) {
        const TLinha& item = produtos_[produto_];
        transporteProdutos_.Conta(0, item.Numero("VALOR_TOTAL"));
        r_.produto(item, linhaProduto_);
        linhasProdutos_++;
        const std::string descricao = Descricao(item);
        ImprimeDescricao(core::Copy(descricao, 1, 27));
        // Up to six pieces of 32 more; what lies past the 219th character is not printed.
        for (int inicio = 28; inicio <= 188 && core::Length(descricao) > inicio - 1; inicio += 32) {
            linhaProduto_++;
            linhasProdutos_++;
            // A piece that opens a new page is one of its lines.
            if (ImprimeServicos()) linhasProdutos_++;
            ImprimeDescricao(core::Copy(descricao, inicio, 32));
        }
    }
    produto_++;
    linhaProduto_++;
    estimativa_--;
    progresso_ = true;
}

void TAreas::Imprime() {
    while (!ProdutosFim() || !ServicosFim()) {
        progresso_ = false;
        // The last goods line waits while many services are still to come...
        if (!ProdutosFim() && (estimativa_ > 1 || (estimativa_ == 1 && servicosRestantes_ <= 12))) ImprimeProduto();
        ImprimeServicos();
        // ...but not while nothing else moves: then it prints.
        if (!progresso_ && !ProdutosFim()) ImprimeProduto();
        if (!progresso_) throw core::Exception("A nota " + NumeroFormulario(p_.numero) + " não pôde ser paginada.");
    }
}

}  // namespace layouts::avulsa
