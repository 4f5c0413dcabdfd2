#pragma once
// TF_TipoCodBar ("Tipo de CodBar"): one barcode type of a bank on the bank editor's type list,
// with the grid of its fields grouped by layout kind and their editor. At most one type of
// a bank is its default: a second one is refused before the post.
#include "payables/banks/RegrasBanco.h"
#include "payables/banks/U_TipoCodBar.form.h"
#include <string>
#include <vector>

#include "shell/Variant.h"
#include "shell/forms/C_DetailGrid2.h"

class TF_Config_Boleto;

class TF_TipoCodBar : public TF_DetailGrid2, public TF_TipoCodBar_Componentes {
    friend struct TF_TipoCodBar_Componentes;

public:
    TF_TipoCodBar(ui::Component* AOwner, db::Query* tipos);
    const char* ClassName() const override { return "TF_TipoCodBar"; }
    static TF_TipoCodBar* Exemplo(ui::Component* AOwner) { return new TF_TipoCodBar(AOwner, nullptr); }

    TF_Config_Boleto* EditorCampo() const { return campo_; }
    void FormShow(ui::Component* Sender);
    void ChamaCadastroConfigBoleto(ui::Component* Sender);

private:
    TF_Config_Boleto* campo_ = nullptr;
    void AbreCampos();
    std::int64_t IdTipo() const;
};
