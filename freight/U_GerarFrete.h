#pragma once
// TF_GerarFrete ("Gerar Frete"): generates freight-bill records for the notes selected in
// the invoiced-note list. Least form: a modal shell that shows the notes it was handed.
#include <cstdint>
#include <vector>

#include "freight/U_GerarFrete.form.h"
#include "shell/forms/C_Form5.h"

class TF_GerarFrete : public TF_Single_Form5, public TF_GerarFrete_Componentes {
public:
    TF_GerarFrete(ui::Component* AOwner, std::vector<std::int64_t> notas);
    const char* ClassName() const override { return "TF_GerarFrete"; }
    static TF_GerarFrete* Exemplo(ui::Component* AOwner);

    const std::vector<std::int64_t>& Notas() const { return notas_; }

private:
    std::vector<std::int64_t> notas_;
};

extern TF_GerarFrete* F_GerarFrete;
