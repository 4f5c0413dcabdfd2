#pragma once
// TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo ("Importação de XML CTe 3.00 e NFe 4.00"): the
// import window in its current version (see U_Nota_Entrada_DE_PARA_Produtos.h), under its own
// name: NF-e 4.00, CT-e 3.00 and 4.00.
#include "purchasing/xmlimport/U_Nota_Entrada_DE_PARA_Produtos.h"

class TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo : public TF_Nota_Entrada_DE_PARA_Produtos {
public:
    // Lays out this version's own form on the window.
    explicit TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo(ui::Component* AOwner);
    const char* ClassName() const override { return "TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo"; }
};

extern TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo* F_Nota_Entrada_DE_PARA_Produtos_V3_Novo;
