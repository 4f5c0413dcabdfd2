#pragma once
// TF_Recebimento_Titulo_Conversao_Detalhe: one destination title of a conversion, proposed
// with the next number, species "NPR" when it exists and the value still to convert.
#include <optional>
#include <string>

#include "receivables/settlement/Liquidacao.h"
#include "receivables/settlement/U_Recebimento_Titulo_Conversao_Detalhe.form.h"
#include "shell/forms/C_Filter.h"

class TF_Recebimento_Titulo_Conversao_Detalhe : public TFilter,
                                                public TF_Recebimento_Titulo_Conversao_Detalhe_Componentes {
    friend struct TF_Recebimento_Titulo_Conversao_Detalhe_Componentes;

public:
    explicit TF_Recebimento_Titulo_Conversao_Detalhe(ui::Component* AOwner);
    static TF_Recebimento_Titulo_Conversao_Detalhe* Exemplo(ui::Component* AOwner);
    const char* ClassName() const override { return "TF_Recebimento_Titulo_Conversao_Detalhe"; }

    // The destination typed from `base`, or none when the clerk leaves.
    std::optional<liquidacao::TituloDestino> Novo(const liquidacao::TituloDestino& base, const std::string& cliente);

    void FormShow(ui::Component* Sender);
    void Edit_EspecieExit(ui::Component* Sender);
    void OKClick(ui::Component* Sender);

private:
    liquidacao::TituloDestino titulo_;
    bool confirmado_ = false;
};
extern TF_Recebimento_Titulo_Conversao_Detalhe* F_Recebimento_Titulo_Conversao_Detalhe;
