#pragma once
// The body of the standalone forms that keep goods and services apart (halvero, tobrina):
// the goods from their first row, a description of 27 characters and then pieces of 32 under
// it; the services below in pieces of 27, five a form, each with its income-tax withholding
// after its last piece; a form that goes on carries each area's amount ("A TRANSPORTAR"),
// fills its boxes, and the next starts with the header and the amounts brought ("DE
// TRANSPORTE"). The last goods line, held while many services are still to come, prints as
// soon as nothing else moves: every line prints once.
#include <functional>
#include <string>
#include <vector>

#include "layouts/kit/Transporte.h"
#include "layouts/nota_avulsa/Avulsa.h"

namespace layouts::avulsa {

struct TRegraAreas {
    int primeiraProduto = 0, primeiraServico = 0;  // the areas' first rows
    int colunaDescricao = 0;                       // the goods' description
    print::TTipoFonte fonteDescricao = print::normal;  // normal: the job's own pitch
    int colunaServico = 8;
    // A goods line's fields but its description, on its row.
    std::function<void(const TLinha& item, int linha)> produto;
    // The header, on every form of the invoice (`continuacao` from the second on).
    std::function<void(bool continuacao)> cabecalho;
    // The boxes of a form that goes on.
    std::function<void()> fecha;
};

class TAreas {
public:
    // `vazias`: rows of the goods area that stay empty after the goods (one per remark the
    // form prints below them).
    TAreas(TPaginaAvulsa& pagina, const TRegraAreas& regra, std::vector<TLinha> produtos, std::vector<TLinha> servicos,
           int vazias = 0);
    // The body from the first form's areas to the last line; the header is the caller's.
    void Imprime();
    int LinhaProduto() const { return linhaProduto_; }  // the row after the last goods line
    int Paginas() const { return paginas_; }
    bool TemServicos() const { return !servicos_.empty(); }

private:
    bool ProdutosFim() const { return produto_ >= produtos_.size() + static_cast<std::size_t>(vazias_); }
    bool ServicosFim() const { return servico_ >= servicos_.size(); }
    bool ImprimeServicos();
    void ImprimeProduto();
    void ImprimeDescricao(const std::string& pedaco);
    void QuebraPagina();

    TPaginaAvulsa& p_;
    const TRegraAreas& r_;
    TRegraTransporte regraProdutos_, regraServicos_;
    std::vector<TLinha> produtos_, servicos_;
    int vazias_;
    std::size_t produto_ = 0, servico_ = 0;
    int linhaProduto_, linhaServico_;
    int linhasProdutos_ = 0;  // goods lines on the form (the "DE TRANSPORTE" one included)
    int estimativa_ = 0, servicosRestantes_ = 0;
    int paginas_ = 1;
    TTransportador transporteProdutos_, transporteServicos_;  // their running totals
    double totalRetido_ = 0;
    std::string pendente_;  // what is left of the current service's description
    bool progresso_ = false;
};

}  // namespace layouts::avulsa
