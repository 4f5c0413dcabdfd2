#pragma once
// TF_Titulo_Pagar_Ocorrencia ("Observação"): the note of one occurrence, read only. Created
// at each use and released when it closes.
#include "payables/U_Titulo_Pagar_Ocorrencia.form.h"
#include "shell/forms/C_Form5.h"

class TF_Titulo_Pagar_Ocorrencia : public TF_Single_Form5, public TF_Titulo_Pagar_Ocorrencia_Componentes {
    friend struct TF_Titulo_Pagar_Ocorrencia_Componentes;

public:
    explicit TF_Titulo_Pagar_Ocorrencia(ui::Component* AOwner) : TF_Single_Form5(AOwner) { CriaComponentes(this); }
    const char* ClassName() const override { return "TF_Titulo_Pagar_Ocorrencia"; }
    static TF_Titulo_Pagar_Ocorrencia* Exemplo(ui::Component* AOwner) { return new TF_Titulo_Pagar_Ocorrencia(AOwner); }
    void FormCreate(ui::Component*) { Memo1->Clear(); }
};
