#pragma once
// TF_MotivoDevolucaoDetalhe ("Motivo Devolução Detalhe"): the editor of one return reason,
// bound to the reasons list's data source. "Quebra de Peso" stays as saved once a reason
// has it; the list reopens when the editor closes.
#include <functional>

#include "returns/orders/U_MotivoDevolucaoDetalhe.form.h"
#include "shell/forms/C_DetailGrid2.h"

namespace db {
class DataSource;
}

class TF_MotivoDevolucaoDetalhe : public TF_DetailGrid2, public TF_MotivoDevolucaoDetalhe_Componentes {
    friend struct TF_MotivoDevolucaoDetalhe_Componentes;

public:
    // `fechou` runs after the close (the list reopens its situation).
    TF_MotivoDevolucaoDetalhe(ui::Component* AOwner, db::DataSource* motivos, std::function<void()> fechou);
    const char* ClassName() const override { return "TF_MotivoDevolucaoDetalhe"; }
    static TF_MotivoDevolucaoDetalhe* Exemplo(ui::Component* AOwner);

private:
    std::function<void()> fechou_;
    void FormShow(ui::Component* Sender);
    void FormClose(ui::Component* Sender, ui::TCloseAction& Action);
};

extern TF_MotivoDevolucaoDetalhe* F_MotivoDevolucaoDetalhe;
