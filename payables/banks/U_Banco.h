#pragma once
// TF_Banco ("Banco"): the bank register, one row per bank by its code, with new, change and
// delete through the bank editor it creates with itself. The modality window opens it from
// its "Cadastrar Bancos" buttons; what is registered there is then typed or searched there.
#include <string>
#include <vector>

#include "payables/banks/RegrasBanco.h"
#include "payables/banks/U_Banco.form.h"
#include "shell/forms/C_EntryGrid2.h"

class TF_Banco_Detalhe;

class TF_Banco : public TF_EntryGrid2, public TF_Banco_Componentes {
    friend struct TF_Banco_Componentes;

public:
    explicit TF_Banco(ui::Component* AOwner);
    ~TF_Banco() override;
    const char* ClassName() const override { return "TF_Banco"; }
    static TF_Banco* Exemplo(ui::Component* AOwner) { return new TF_Banco(AOwner); }

    TF_Banco_Detalhe* Editor() const { return editor_; }

private:
    TF_Banco_Detalhe* editor_ = nullptr;
    void FormShow(ui::Component* Sender);
    void GridBancosDblClick(ui::Component* Sender);
    void B_NovoClick(ui::Component* Sender);
    void B_AlteraClick(ui::Component* Sender);
    void B_ExcluiClick(ui::Component* Sender);
    void B_PrintClick(ui::Component* Sender);
    void BeforePost(db::DataSet* d);
};

extern TF_Banco* F_Banco;
