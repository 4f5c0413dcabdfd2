#pragma once
// TF_IntegracaoMonitoramentoViagens: the trip-monitoring window of a load list. Least
// form: a modal shell showing the load list and the company's provider layout.
#include <cstdint>
#include <string>

#include "integrations/U_IntegracaoMonitoramentoViagens.form.h"
#include "shell/forms/C_Form5.h"

class TF_IntegracaoMonitoramentoViagens : public TF_Single_Form5, public TF_IntegracaoMonitoramentoViagens_Componentes {
public:
    explicit TF_IntegracaoMonitoramentoViagens(ui::Component* AOwner);
    const char* ClassName() const override { return "TF_IntegracaoMonitoramentoViagens"; }

    int vCodigoEmpresa = 0;
    std::int64_t vSequencialRomaneio = 0;
    std::string vForm;


    void FormShow(ui::Component* Sender);
};

extern TF_IntegracaoMonitoramentoViagens* F_IntegracaoMonitoramentoViagens;
