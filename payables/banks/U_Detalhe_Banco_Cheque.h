#pragma once
// The position dialogs of the bank's cheque ("Detalhes do Valor...", "Detalhes do Ano..." ...):
// the line and column of one printed element, bound to the bank the editor is editing so
// that what is typed is saved with the bank. One window for the seven elements; each shows
// under its own class name.
#include "payables/banks/U_Detalhe_Banco_Cheque.form.h"
#include "shell/forms/C_Form.h"

namespace db {
class DataSet;
}

enum class TPosicaoCheque { Valor, Extenso, Extenso2, Nominal, Data, Ano, Vencimento };

class TF_Detalhe_Banco_Cheque : public TF_Single_Form, public TF_Detalhe_Banco_Cheque_Componentes {
    friend struct TF_Detalhe_Banco_Cheque_Componentes;

public:
    TF_Detalhe_Banco_Cheque(ui::Component* AOwner, TPosicaoCheque posicao, db::DataSet* banco);
    const char* ClassName() const override;
    static TF_Detalhe_Banco_Cheque* Exemplo(ui::Component* AOwner) {
        return new TF_Detalhe_Banco_Cheque(AOwner, TPosicaoCheque::Ano, nullptr);
    }

private:
    TPosicaoCheque posicao_;
    void FormShow(ui::Component* Sender);
};
