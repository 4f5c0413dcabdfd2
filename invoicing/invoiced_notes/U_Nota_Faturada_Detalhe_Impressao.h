#pragma once
// TF_Nota_Faturada_Detalhe_Impressao ("Detalhe Nota Faturada"): the bank-slip print window
// of the invoiced-note list's "&Boleto". It holds what the list hands it (the load list,
// the current note's company, whether the load list is a marchant's); its printing is not
// built yet, so it shows the load list and closes.
#include <cstdint>

#include "invoicing/invoiced_notes/U_Nota_Faturada_Detalhe_Impressao.form.h"
#include "platform/ui/StdCtrls.h"
#include "shell/forms/C_Filter.h"

struct TContextoBoletoNotas {
    std::int64_t romaneio = 0;
    std::int64_t Empresa = 0;
    bool marchant = false;
};

class TF_Nota_Faturada_Detalhe_Impressao : public TFilter, public TF_Nota_Faturada_Detalhe_Impressao_Componentes {
    friend struct TF_Nota_Faturada_Detalhe_Impressao_Componentes;

public:
    TF_Nota_Faturada_Detalhe_Impressao(ui::Component* AOwner, TContextoBoletoNotas contexto = {});
    const char* ClassName() const override { return "TF_Nota_Faturada_Detalhe_Impressao"; }

    const TContextoBoletoNotas contexto;
};
