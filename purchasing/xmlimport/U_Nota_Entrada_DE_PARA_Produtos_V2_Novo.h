#pragma once
// TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo ("Importação de XML CTe 2.00 e NFe 3.10"): the
// import window in its second version (see U_Nota_Entrada_DE_PARA_Produtos.h), under its own
// name: NF-e 3.10, CT-e 2.00 and the CT-e 4.00 of the company's load lists.
#include "purchasing/xmlimport/U_Nota_Entrada_DE_PARA_Produtos.h"

class TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo : public TF_Nota_Entrada_DE_PARA_Produtos {
public:
    // Lays out this version's own form on the window.
    explicit TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo(ui::Component* AOwner);
    const char* ClassName() const override { return "TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo"; }
};

extern TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo* F_Nota_Entrada_DE_PARA_Produtos_V2_Novo;
