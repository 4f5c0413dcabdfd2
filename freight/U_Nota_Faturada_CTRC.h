#pragma once
// TF_Nota_Faturada_CTRC ("Opções"): "Editar CTRC" opens the freight bills of the load
// list (the transport-management window), "Gerar CTRC" the freight generation for the
// selected notes. The invoiced-note list creates it per click with both.
#include <cstdint>
#include <vector>

#include "freight/U_Nota_Faturada_CTRC.form.h"
#include "shell/forms/C_Form5.h"

struct TContextoCTRC {
    std::int64_t romaneio = 0;
    std::vector<std::int64_t> notas;
};

class TF_Nota_Faturada_CTRC : public TF_Single_Form5, public TF_Nota_Faturada_CTRC_Componentes {
    friend struct TF_Nota_Faturada_CTRC_Componentes;

public:
    TF_Nota_Faturada_CTRC(ui::Component* AOwner, TContextoCTRC contexto);
    const char* ClassName() const override { return "TF_Nota_Faturada_CTRC"; }
    static TF_Nota_Faturada_CTRC* Exemplo(ui::Component* AOwner);

    void b_editarClick(ui::Component* Sender);
    void b_gerarClick(ui::Component* Sender);

private:
    TContextoCTRC contexto_;
};

extern TF_Nota_Faturada_CTRC* F_Nota_Faturada_CTRC;
