#pragma once
// The average unit cost of an item an import wrote, over the chain of complement invoices
// (price or tax complements naming an earlier invoice by number and series): the cost of the
// item's material in every invoice of the chain, divided by the quantity of the chain's first
// invoice. The item's DIFAL and its asset's depreciation base follow on the way. It works on
// the header and item rows it is given, exactly, rounding where the older item routine did.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/Currency.h"
#include "platform/core/DateTime.h"

namespace db {
class DataSet;
}

namespace xmlimport {

// The invoice header row (`Q_NotaCusto`).
struct NotaCusto {
    std::int64_t sequencial = 0, empresa = 0, categoria = 0, cliente = 0, fornecedor = 0;
    core::Currency totalProdutos, descontos, despesas, frete;
    // What the DIFAL rules read.
    std::int64_t naturezaEstabelecimento = 0, enquadramento = 0;
    core::TDateTime dataEntrada = 0;
    std::string ufEmpresa, ufCliFor;
    bool controlePatrimonial = false;
};

// One item row with its invoice's totals (`Q_NF_Item`).
struct ItemCusto {
    std::int64_t sequencialItem = 0, material = 0, classificacaoFiscal = 0, cfop = 0;
    std::string situacaoIcms, formaDifal;
    core::Currency quantidade, mercadoria, descontoItem, frete, valorIpi, valorIpiNfe, ipi, reducaoIcms, icms, pis, cofins, st,
        stRetido;
    bool creditaIpi = false, creditaIcms = false, creditaPis = false, creditaCofins = false, creditaSt = false;
    core::Currency totalProdutosNota, descontosNota, despesasNota, freteNota;
    // The DIFAL: its inputs and what it gives.
    core::Currency baseIcms, diferencial, aliquotaOrigem, aliquotaInterna, baseDifal, valorDifal;
    // The asset: the unit cost, the depreciation base (none while unset) and the CIAP base.
    core::Currency valorUnitario, baseCiap;
    std::optional<core::Currency> baseDepreciacao;
};

NotaCusto NotaCustoDaLinha(const db::DataSet& linha);
ItemCusto ItemCustoDaLinha(const db::DataSet& linha);

// int(x) + trunc((x − int(x)) · 100 + 0.0001) / 100 of x = a · 100 / b, worked exactly.
core::Currency ArredondaCentesimos(core::Currency a, core::Currency b);

// The cost of one item row in its invoice; recomputes the row's DIFAL (for `nota`'s rules)
// first, as the cost counts it.
core::Currency CustoItemNota(ItemCusto& item, const NotaCusto& nota);

// The average cost of `item` of `nota` over the chain: sets `valorUnitario` (the whole cost
// when the first invoice's quantity is 0) and, for an asset category, the depreciation base.
// The walk ends at an invoice already met, so complements that name each other end.
void ValorUnitario(const NotaCusto& nota, ItemCusto& item);

// Every item of the invoice, as the import does after its commit: each item's average cost,
// DIFAL and depreciation base written back. Returns the items updated.
int AtualizaDadosCustoMedioUnitario(std::int64_t sequencialNota);

}  // namespace xmlimport
