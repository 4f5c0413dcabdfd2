#include "purchasing/xmlimport/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"

#include "purchasing/xmlimport/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.form.h"

TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo* F_Nota_Entrada_DE_PARA_Produtos_V3_Novo = nullptr;

namespace {

// This version's form laid out on the window, whose members the components are.
struct ComponentesV3 : TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo_Componentes {
    static void Monta(TF_Nota_Entrada_DE_PARA_Produtos* w) { ComponentesV3().CriaComponentes(w); }
};

}  // namespace

TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo(ui::Component* AOwner)
    : TF_Nota_Entrada_DE_PARA_Produtos(AOwner, xmlimport::Geracao::Atual, &ComponentesV3::Monta) {}
