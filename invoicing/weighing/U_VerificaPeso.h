#pragma once
// TF_VerificaPeso: the truck weighing against the load lists loaded on it, shown by the
// invoice run when the difference is beyond the tolerance and nobody released it. Its
// data are the run's weighing queries, handed over open; closing the window closes them.
// Modal result OK: the divergence was released.
#include <functional>

#include "invoicing/weighing/U_VerificaPeso.form.h"
#include "shell/forms/C_Form5.h"

// The tolerances of a weighing in kg, below and above the loaded weight.
struct TToleranciaPesagem {
    double menor = 0, maior = 0;
};

// What the invoice run hands the window.
struct TContextoVerificaPeso {
    db::Query* pesagem = nullptr;        // the load list's weighing and loaded weights
    db::Query* pesoRomaneios = nullptr;  // sums over every load list of that weighing
    db::Query* pesoTipoFrota = nullptr;  // the tolerances of the weighed vehicle's fleet type
    // The tolerances in force once pesoTipoFrota is open on the weighing.
    std::function<TToleranciaPesagem()> tolerancia;
};

class TF_VerificaPeso : public TF_Single_Form5, public TF_VerificaPeso_Componentes {
    friend struct TF_VerificaPeso_Componentes;

public:
    TF_VerificaPeso(ui::Component* AOwner, TContextoVerificaPeso contexto);
    const char* ClassName() const override { return "TF_VerificaPeso"; }
    // The window over empty queries of its own, for the tests that open every window.
    static TF_VerificaPeso* Exemplo(ui::Component* AOwner);

    // Net weight of the weighing less the gross weight of its load lists, as shown.
    double diferenca = 0;

private:
    TContextoVerificaPeso contexto_;

    void FormShow(ui::Component* Sender);
    void FormClose(ui::Component* Sender, ui::TCloseAction& Action);
    void btnLiberarDivergenciaClick(ui::Component* Sender);
};

extern TF_VerificaPeso* F_VerificaPeso;
