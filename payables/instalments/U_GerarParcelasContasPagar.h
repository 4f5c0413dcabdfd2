#pragma once
// TF_GerarParcelasContasPagar ("Gerar Parcelas Contas Pagar"): the instalments of the title
// being edited. The editor creates it once, sets its count, value, start date and term
// before each show, and reads back `v_new_sequencial`, the last instalment written (0 when
// none). What it asks of the editor comes in its context: the title's key, the save of a
// title being edited and the completeness check of the title's allocation.
#include <cstdint>
#include <functional>
#include <optional>

#include "payables/TituloPagar.h"
#include "platform/db/DataSet.h"
#include "payables/instalments/U_GerarParcelasContasPagar.form.h"
#include "shell/forms/C_Form.h"

struct TContextoGerarParcelas {
    db::DataSet* titulo = nullptr;               // the list's record of the title being edited
    std::function<void()> gravaTitulo;           // saves it first when it is being edited
    std::function<std::optional<titulos::TRecusa>()> verificaRateio;
};

class TF_GerarParcelasContasPagar : public TF_Single_Form, public TF_GerarParcelasContasPagar_Componentes {
    friend struct TF_GerarParcelasContasPagar_Componentes;

public:
    TF_GerarParcelasContasPagar(ui::Component* AOwner, TContextoGerarParcelas contexto);
    const char* ClassName() const override { return "TF_GerarParcelasContasPagar"; }
    static TF_GerarParcelasContasPagar* Exemplo(ui::Component* AOwner);

    double v_new_sequencial = 0;

    void FormShow(ui::Component* Sender);
    void b_okClick(ui::Component* Sender);
    void edtParcelasExit(ui::Component* Sender);
    void rgPrazoClick(ui::Component* Sender);
    void rgOrigemClick(ui::Component* Sender);
    void edtLocalExit(ui::Component* Sender);
    void edtLocalKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);
    void b_localClick(ui::Component* Sender);

private:
    TContextoGerarParcelas contexto_;
};
