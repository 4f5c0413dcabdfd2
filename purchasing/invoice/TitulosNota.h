#pragma once
// The payable titles of a purchase invoice without the form: what is left to cover, the
// taxes withheld apart, the carrier's instalments written all or none, the due-date rows
// kept in step with the invoice's own titles, and the deletion of them all. The invoice
// form's due-date buttons run these around the payables windows.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/DateTime.h"

namespace compras {

// What the due dates of an invoice already cover (its withheld taxes' titles apart).
double ValorVinculadoNota(std::int64_t nota);
// The taxes withheld at source that are paid apart from the supplier's titles.
double ValorRetidoNota(std::int64_t nota);
// The local company of a new title: the company's finance parameter, else the user's
// collection place for the invoice's company, else the current company.
std::int64_t EmpresaLocalTitulo(std::int64_t empresaAtual, std::int64_t empresaNota);

// One instalment of a carrier's plan.
struct TParcelaPlano {
    int numero = 0;
    double percentual = 0;
    int dias = 0;
};
// The carrier's plan of the invoice: whether it makes the titles itself, its instalments in
// order and its approval criterion ('S': only the first of several is approved).
struct TPlanoFrete {
    bool automatico = false;
    std::vector<TParcelaPlano> parcelas;
    std::string criterio = "T";
};
TPlanoFrete PlanoFreteNota(std::int64_t nota);

// The value each instalment gets of `aPagar`: its share rounded to the cent, the last one
// what the others left, so they add up to `aPagar`.
std::vector<double> DivideParcelas(double aPagar, const std::vector<TParcelaPlano>& parcelas);

// What a title made by the plan needs of the invoice.
struct TNotaTitulos {
    std::int64_t nota = 0;
    std::int64_t empresa = 0;
    std::int64_t credor = 0;
    std::int64_t empresaLocal = 0;
    core::TDateTime entrada = 0;
    std::int64_t numeroComplemento = 0;  // 0: none
};
// The plan's titles of `aPagar` (the rest less the withheld taxes), each with its cost lines
// and, under criterion 'S', the first of several approved. All or none: an error undoes every
// instalment and goes on. Returns the keys made.
std::vector<std::int64_t> GeraParcelasFrete(const TNotaTitulos& nota, const TPlanoFrete& plano, double aPagar);

// The title number of the invoice's next title (the database's rule).
std::string NumeroTituloNota(std::int64_t nota, std::int64_t empresa, std::int64_t numeroComplemento);

// The invoice's own titles each with its due-date row of its value; rows of deleted titles go.
void SincronizaVencimentos(std::int64_t nota);
// Every title of the invoice: advances and contract titles unlinked, the others deleted.
void ExcluiTitulosNota(std::int64_t nota);
// An advance or contract title taken off the invoice.
void DesvinculaTitulo(std::int64_t nota, std::int64_t fornecedor, std::int64_t titulo);
// The withheld-tax titles' due dates after a title went (the database's rule; it commits).
void AtualizaImpostoTitulo(std::int64_t nota, std::int64_t tributacao, std::int64_t empresa);

// Refusals of adding a due date.
constexpr const char* kTotalZero = "Atenção! Não é possível adicionar título, pois o valor total da nota é igual a zero!";
constexpr const char* kTitulosAcimaTotal =
    "Atenção! Não é possível adicionar título, pois a somatória dos títulos é superior ao valor total da nota!";
constexpr const char* kClienteNaoFornecedor = "Atenção! Este cliente não é um fornecedor!";
constexpr const char* kEspecieNaoPermitidaFrete = "Espécie de Título não permitida para o usuário! Por favor, verifique!";
constexpr const char* kEspecieNaoPermitida = "Espécie de Título não permitida para o usuário! Verifique!";

}  // namespace compras

namespace compras {
// The warning of the withheld taxes of the invoice that make titles without title settings
// for its company ("" when every one has them).
std::string ImpostosRetidosSemConfiguracao(std::int64_t nota);
}  // namespace compras

namespace compras {
// The contract discount, in percent, the invoice's title gets (0: none): the company takes
// the agreements' discounts and the return bulletins' order items carry one whose amount on
// `valorTotal` is at least a cent.
double DescontoContratualNota(std::int64_t nota, std::int64_t empresa, double valorTotal);

// The sales orders of the invoice's return bulletins.
std::vector<std::int64_t> PedidosBoletinsNota(std::int64_t nota);
// Whether the invoice delivers purchase orders.
bool NotaTemOrdens(std::int64_t nota);
// The due date suggested from `referencia` (the invoice's issue date), as the database shows
// a date ("" when none): source 1 from the payment terms of the delivered orders' processes,
// else the company's minimum term; source 0 from the payment conditions of the sales orders
// under key 70 of KORVA.CLAUSULA_IN.
std::string SugestaoVencimento(int fonte, std::int64_t nota, std::int64_t empresa, core::TDateTime referencia);

// The cost line of a title stored at once, from the invoice's delivered orders, when the
// invoice is entered on or after the day invoices carry their cost and its total is above 0.
// Returns whether a line was written (not committed).
bool GeraCustoTituloOrdem(std::int64_t nota, std::int64_t titulo, core::TDateTime entrada, double valorTotal);
// The same line written in a transaction of its own (the caller's, when one runs).
bool GravaCustoTituloOrdem(std::int64_t nota, std::int64_t titulo, core::TDateTime entrada, double valorTotal);
}  // namespace compras
