#pragma once
// TF_Receituarios ("Receituarios"): the agronomic prescriptions issued for the notes the
// invoiced-note list put in key list 1; the clerk picks some and the list prints them
// (their keys in key list 0). It lives as long as the list.
#include <functional>

#include "invoicing/invoiced_notes/U_Receituarios.form.h"
#include "shell/forms/C_Form.h"

class TF_Receituarios : public TF_Single_Form, public TF_Receituarios_Componentes {
    friend struct TF_Receituarios_Componentes;

public:
    // `imprime` prints the prescriptions of key list 0 (the list's Imprime_Receituario).
    TF_Receituarios(ui::Component* AOwner, std::function<void()> imprime);
    const char* ClassName() const override { return "TF_Receituarios"; }
    static TF_Receituarios* Exemplo(ui::Component* AOwner);

    // Q_ReceituarioB over the notes of key list 1.
    void AbreReceituarios();
    void btSelecionaTodosClick(ui::Component* Sender);
    void b_imprimirClick(ui::Component* Sender);

private:
    std::function<void()> imprime_;
};

extern TF_Receituarios* F_Receituarios;
