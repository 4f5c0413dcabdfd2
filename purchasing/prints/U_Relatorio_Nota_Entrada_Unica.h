#pragma once
// TF_Relatorio_Nota_Entrada_Unica ("Nota de Entrada"): one purchase invoice on an upright A4
// page without the logo: its number, companies, dates and totals, then its materials that
// enter a warehouse with today's average cost.
#include <cstdint>
#include <memory>
#include <string>

#include "shell/dialogs/U_Relatorio_Default.h"

namespace db {
class DataSet;
class Query;
}  // namespace db

// What the purchase-invoice list hands its prints: its invoice dataset, positioned on the
// invoice, and that invoice's key.
struct TContextoImpressaoNotaEntrada {
    db::DataSet* notaEntrada = nullptr;
    std::int64_t sequencialNotaEntrada = 0;
};

class TF_Relatorio_Nota_Entrada_Unica : public TF_Relatorio_Default {
public:
    explicit TF_Relatorio_Nota_Entrada_Unica(TContextoImpressaoNotaEntrada contexto);
    ~TF_Relatorio_Nota_Entrada_Unica() override;

    // The destination company typed on the parameter form.
    std::string EmpresaDestinoID;

    db::Query* Q_Item_Entrada() const { return itens_.get(); }

private:
    TContextoImpressaoNotaEntrada contexto_;
    std::unique_ptr<db::Query> query1_;
    std::unique_ptr<db::Query> itens_;
    print::report::Label *NotaEntradaID = nullptr, *EmpresaOrigemID = nullptr, *EmpresaDestinoLabel = nullptr,
                         *DataEntrada = nullptr, *DataEmissao = nullptr, *TotalItens = nullptr,
                         *TotalGeral = nullptr;
    void AntesDeImprimir();
};
