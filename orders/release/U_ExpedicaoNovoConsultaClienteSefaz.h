#pragma once
// TF_ExpedicaoNovoConsultaClienteSefaz: consults the tax authority about the customers of a
// load list before it goes to expedition. The authority is reached through the lookup
// service installed with SetConsultaContribuinte; without one no customer is consulted.
#include <functional>
#include <string>

#include "orders/release/U_ExpedicaoNovoConsultaClienteSefaz.form.h"
#include "shell/forms/C_Form5.h"

namespace pedidos {
// The registration of a CNPJ in a state on behalf of a company: 0 enabled, 1 not
// enabled, -1 no answer.
using ConsultaContribuinte = std::function<int(const std::string& cnpj, const std::string& uf, double empresa)>;
void SetConsultaContribuinte(ConsultaContribuinte consulta);
}  // namespace pedidos

class TF_ExpedicaoNovoConsultaClienteSefaz : public TF_Single_Form5,
                                             public TF_ExpedicaoNovoConsultaClienteSefaz_Componentes {
    friend struct TF_ExpedicaoNovoConsultaClienteSefaz_Componentes;

public:
    explicit TF_ExpedicaoNovoConsultaClienteSefaz(ui::Component* AOwner);
    const char* ClassName() const override { return "TF_ExpedicaoNovoConsultaClienteSefaz"; }

    int bloqueado = 0;
    int qtdeNaoConsultado = 0;
    std::string sMsg;

    void gerenciaConsultaClienteSefaz(double romaneio);
    bool validarPedidosSemConsulta();
    // The consultation itself (what the window runs when it comes up).
    void Consulta();

private:
    double romaneio_ = 0;
    bool consultado_ = false;
    void FormActivate(ui::Component* Sender);
};
