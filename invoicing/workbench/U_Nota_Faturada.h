#pragma once
// TF_Nota_Faturada ("Notas Faturadas"): the invoiced-note window. The workbench
// creates it hidden for its own lifetime; shown, it lists the outgoing invoices of the
// workbench's current load list with their count and total value, its caption naming
// the load list. The workbench hands it how to read that load list's key.
#include <cstdint>
#include <functional>
#include <optional>

#include "invoicing/workbench/U_Nota_Faturada.form.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/Grids.h"
#include "platform/ui/StdCtrls.h"
#include "shell/forms/C_Form.h"

class TF_Nota_Faturada : public TF_Single_Form, public TF_Nota_Faturada_Componentes {
    friend struct TF_Nota_Faturada_Componentes;

public:
    // The key of the load list in hand, none when there is none.
    using RomaneioAtual = std::function<std::optional<std::int64_t>()>;
    explicit TF_Nota_Faturada(ui::Component* AOwner, RomaneioAtual romaneioAtual = {});
    const char* ClassName() const override { return "TF_Nota_Faturada"; }

    void FormShow(ui::Component* Sender);

private:
    RomaneioAtual romaneioAtual_;
};

extern TF_Nota_Faturada* F_Nota_Faturada;
