#pragma once
// ppRDivergencia ("RELATÓRIO DE DIVERGENCIAS DA IMPORTAÇÃO DO XML DA NFe - ENTRADA"): the
// divergences found in the supplier XML a company imported on one day, one line per
// divergence with its document, issuer and the tax authority's text; the company's logo in
// the header and the user who printed it in the footer.
#include <cstdint>
#include <memory>

#include "platform/core/DateTime.h"
#include "shell/dialogs/U_Relatorio_Default.h"

namespace db {
class Query;
}

class TRelatorioDivergenciaXml : public TF_Relatorio_Default {
public:
    TRelatorioDivergenciaXml();
    ~TRelatorioDivergenciaXml() override;

    // Q_Divergencia for the company and the day; false when the day has none.
    bool Abre(std::int64_t empresa, core::TDateTime dia);
    // Before printing: the user who prints it.
    void ppRDivergenciaBeforePrint();

    db::Query* Q_Divergencia = nullptr;
    print::report::Label* ppLabel2 = nullptr;

private:
    std::unique_ptr<db::Query> divergencia_;
};

// The report's title.
inline constexpr const char* kTituloDivergencia = "RELATÓRIO DE DIVERGENCIAS DA IMPORTAÇÃO DO XML DA NFe - ENTRADA";
