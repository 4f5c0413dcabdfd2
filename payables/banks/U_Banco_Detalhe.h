#pragma once
// TF_Banco_Detalhe ("Detalhes do Banco"): the bank of the register's current row, with its
// electronic payment remittance and its cheque form. A bank whose boletos are homologated on
// one of its accounts keeps its code, name and correspondent flag.
#include "payables/banks/U_Banco_Detalhe.form.h"
#include "shell/forms/C_DetailGrid2.h"

namespace db {
class Query;
}

class TF_Banco_Detalhe : public TF_DetailGrid2, public TF_Banco_Detalhe_Componentes {
    friend struct TF_Banco_Detalhe_Componentes;

public:
    TF_Banco_Detalhe(ui::Component* AOwner, db::Query* bancos);
    const char* ClassName() const override { return "TF_Banco_Detalhe"; }
    static TF_Banco_Detalhe* Exemplo(ui::Component* AOwner) { return new TF_Banco_Detalhe(AOwner, nullptr); }

private:
    void FormShow(ui::Component* Sender);
    void edtCodigoBancoExit(ui::Component* Sender);
    void edtCodigoIspbKeyPress(ui::Component* Sender, ui::Char& Key);
};

extern TF_Banco_Detalhe* F_Banco_Detalhe;
