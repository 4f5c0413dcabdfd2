#pragma once
// TF_eDocValidaNumeroNota: the number of the first note, typed by the clerk, must be the
// expected one (`v_numero_nota`) before the paper print starts; OK closes only then.
#include "edoc/reports/U_eDocValidaNumeroNota.form.h"
#include "shell/forms/C_Filter5.h"

class TF_eDocValidaNumeroNota : public TFilter5, public TF_eDocValidaNumeroNota_Componentes {
    friend struct TF_eDocValidaNumeroNota_Componentes;

public:
    explicit TF_eDocValidaNumeroNota(ui::Component* AOwner);
    const char* ClassName() const override { return "TF_eDocValidaNumeroNota"; }

    std::int64_t v_numero_nota = 0;

    // Whether the typed text is the expected number; shows why not.
    bool NumeroConfere();

private:
    void SpeedButton2Click(ui::Component* Sender);
};

extern TF_eDocValidaNumeroNota* F_eDocValidaNumeroNota;
