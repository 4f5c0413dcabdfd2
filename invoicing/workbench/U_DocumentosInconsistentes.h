#pragma once
// TF_DocumentosInconsistentes ("Documentos Inconsistentes"): the electronic documents of
// the company's outgoing invoices behind one counter of the workbench's dashboard. The
// dashboard switches the named blocks ("CRITERIO-...") of Q_DocumentosInconsistentes,
// binds CODIGO_EMPRESA and DATA_FATURAMENTO, opens it and shows the window; "Exibir Notas"
// hands the documents' load-list dates to the workbench through the callback it was given.
#include <functional>
#include <optional>

#include "invoicing/workbench/U_DocumentosInconsistentes.form.h"
#include "platform/core/DateTime.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/Grids.h"
#include "shell/forms/C_Consult_Form5.h"

// The first and last load-list dates of the documents listed.
struct TPeriodoDocumentos {
    core::TDateTime inicial = 0, final = 0;
};

class TF_DocumentosInconsistentes : public TF_Consult_Form5, public TF_DocumentosInconsistentes_Componentes {
    friend struct TF_DocumentosInconsistentes_Componentes;

public:
    // What "Exibir Notas" asks of the workbench: the period, none when nothing is listed.
    using ExibeNotas = std::function<void(std::optional<TPeriodoDocumentos>)>;
    explicit TF_DocumentosInconsistentes(ui::Component* AOwner, ExibeNotas exibeNotas = {});
    const char* ClassName() const override { return "TF_DocumentosInconsistentes"; }

    void B_LocalizaClick(ui::Component* Sender);

private:
    ExibeNotas exibeNotas_;
};

extern TF_DocumentosInconsistentes* F_DocumentosInconsistentes;
