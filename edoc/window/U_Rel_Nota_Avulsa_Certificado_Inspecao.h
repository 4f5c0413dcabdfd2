#pragma once
// TF_Rel_Nota_Avulsa_Certificado_Inspecao: the print window of a note's sanitary
// certificate or transit guide; for now a modal shell that names the note.
#include <string>

#include "edoc/window/U_Rel_Nota_Avulsa_Certificado_Inspecao.form.h"
#include "shell/forms/C_Form5.h"

class TF_Rel_Nota_Avulsa_Certificado_Inspecao : public TF_Single_Form5,
                                                public TF_Rel_Nota_Avulsa_Certificado_Inspecao_Componentes {
    friend struct TF_Rel_Nota_Avulsa_Certificado_Inspecao_Componentes;

public:
    TF_Rel_Nota_Avulsa_Certificado_Inspecao(ui::Component* AOwner, const std::string& numeroNota = {})
        : TF_Single_Form5(AOwner) {
        CriaComponentes(this);
        lblNumeroNota->SetCaption(numeroNota);
    }
    const char* ClassName() const override { return "TF_Rel_Nota_Avulsa_Certificado_Inspecao"; }
};

inline TF_Rel_Nota_Avulsa_Certificado_Inspecao* F_Rel_Nota_Avulsa_Certificado_Inspecao = nullptr;
