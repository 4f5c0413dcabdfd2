#pragma once
// TF_Titulo_Receber_Novo_Observacao_Instrucao ("Observação Instrução"): the remark of the
// instruction chosen on the title editor's "Instruções" page, read only.
#include <functional>

#include "receivables/titles/U_Titulo_Receber_Novo_Observacao_Instrucao.form.h"
#include "shell/forms/C_Filter.h"

namespace db {
class DataSource;
}

class TF_Titulo_Receber_Novo_Observacao_Instrucao : public TFilter,
                                                    public TF_Titulo_Receber_Novo_Observacao_Instrucao_Componentes {
    friend struct TF_Titulo_Receber_Novo_Observacao_Instrucao_Componentes;

public:
    TF_Titulo_Receber_Novo_Observacao_Instrucao(ui::Component* AOwner, db::DataSource* instrucoes);
    static TF_Titulo_Receber_Novo_Observacao_Instrucao* Exemplo(ui::Component* AOwner);
    const char* ClassName() const override { return "TF_Titulo_Receber_Novo_Observacao_Instrucao"; }
    // No scroll bar up to 500 characters, a vertical one beyond.
    void MostraObservacao();
    void B_OKClick(ui::Component* Sender);
};

