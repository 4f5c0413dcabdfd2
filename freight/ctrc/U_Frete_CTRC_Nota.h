#pragma once
// TF_Frete_CTRC_Nota ("Frete CTRC - Notas Fiscais Transportadas"): one note a freight bill
// carries: an NF-e (the company's own, found by number, or another issuer's by access key) or
// a paper note of model 1A with its values; all notes of a bill share one model.
#include <cstdint>
#include <string>

#include "freight/ctrc/U_Frete_CTRC_Nota.form.h"
#include "shell/forms/C_DetailGrid2.h"

class TF_Fretes_CTRC_Detalhe;

namespace frete_ctrc {
// The refusal of a note of `modelo` on a bill whose first saved note has another model;
// empty when it may be saved.
std::string RecusaModelo(std::int64_t frete, const std::string& modelo);
}  // namespace frete_ctrc

class TF_Frete_CTRC_Nota : public TF_DetailGrid2, public TF_Frete_CTRC_Nota_Componentes {
    friend struct TF_Frete_CTRC_Nota_Componentes;

public:
    TF_Frete_CTRC_Nota(ui::Component* AOwner, TF_Fretes_CTRC_Detalhe* editor);
    const char* ClassName() const override { return "TF_Frete_CTRC_Nota"; }
    static TF_Frete_CTRC_Nota* Exemplo(ui::Component* AOwner);

    void FormShow(ui::Component* Sender);
    void rgModeloClick(ui::Component* Sender);
    void cbPropriaClick(ui::Component* Sender);
    void edNumeroExit(ui::Component* Sender);
    void Grava() override;

private:
    TF_Fretes_CTRC_Detalhe* editor_;
    void MostraPaineis();
};

extern TF_Frete_CTRC_Nota* F_Frete_CTRC_Nota;
