#pragma once
// TF_GerarParcelasContasReceber ("Gerar Parcelas Contas Receber"): the title editor's
// instalments. After the question, the editor saves the title when it is being typed,
// then the instalments are made (titulos::GeraParcelas), each committed alone; the keys
// go to key list 33 and the last one to `v_new_sequencial`.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/core/DateTime.h"
#include "receivables/titles/U_GerarParcelasContasReceber.form.h"
#include "shell/forms/C_Form.h"

// What the title editor hands its instalment dialog.
struct TContextoParcelas {
    std::function<std::int64_t()> chave;               // the title's key
    std::function<bool()> emEdicao;                    // the title is being typed
    std::function<void()> grava;                       // the editor's save
    std::function<core::TDateTime()> vencimentoOriginal;  // the editor's "Vencimento Original"
};

class TF_GerarParcelasContasReceber : public TF_Single_Form, public TF_GerarParcelasContasReceber_Componentes {
    friend struct TF_GerarParcelasContasReceber_Componentes;

public:
    TF_GerarParcelasContasReceber(ui::Component* AOwner, TContextoParcelas contexto);
    static TF_GerarParcelasContasReceber* Exemplo(ui::Component* AOwner);
    const char* ClassName() const override { return "TF_GerarParcelasContasReceber"; }

    void FormShow(ui::Component* Sender);
    void RG_PrazoClick(ui::Component* Sender);
    void Edit1Exit(ui::Component* Sender);
    void B_OKClick(ui::Component* Sender);

    std::int64_t v_new_sequencial = 0;
    std::string v_numero_titulo;

private:
    TContextoParcelas contexto_;
};
