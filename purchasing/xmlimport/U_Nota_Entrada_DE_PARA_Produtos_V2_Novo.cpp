#include "purchasing/xmlimport/U_Nota_Entrada_DE_PARA_Produtos_V2_Novo.h"

#include "purchasing/xmlimport/U_Nota_Entrada_DE_PARA_Produtos_V2_Novo.form.h"

TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo* F_Nota_Entrada_DE_PARA_Produtos_V2_Novo = nullptr;

namespace {

// This version's form laid out on the window, whose members the components are.
struct ComponentesV2 : TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo_Componentes {
    static void Monta(TF_Nota_Entrada_DE_PARA_Produtos* w) { ComponentesV2().CriaComponentes(w); }
};

}  // namespace

TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo(ui::Component* AOwner)
    : TF_Nota_Entrada_DE_PARA_Produtos(AOwner, xmlimport::Geracao::Anterior, &ComponentesV2::Monta) {}
