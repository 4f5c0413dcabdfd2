#pragma once
// TF_Banco_Detalhe_Extrato_Bancario ("Banco Extrato Bancário"): one description of a bank's
// statement on the bank editor's statement-history list, with the company's credit and
// debit bank histories it stands for when the statement is reconciled.
#include <cstdint>
#include <functional>

#include "payables/banks/U_Banco_Detalhe_Extrato_Bancario.form.h"
#include "shell/forms/C_DetailGrid2.h"

class TF_Banco_Detalhe_Extrato_Bancario : public TF_DetailGrid2, public TF_Banco_Detalhe_Extrato_Bancario_Componentes {
    friend struct TF_Banco_Detalhe_Extrato_Bancario_Componentes;

public:
    // `banco` gives the bank a new row belongs to.
    TF_Banco_Detalhe_Extrato_Bancario(ui::Component* AOwner, db::Query* historicos, std::function<std::int64_t()> banco);
    const char* ClassName() const override { return "TF_Banco_Detalhe_Extrato_Bancario"; }
    static TF_Banco_Detalhe_Extrato_Bancario* Exemplo(ui::Component* AOwner) {
        return new TF_Banco_Detalhe_Extrato_Bancario(AOwner, nullptr, [] { return std::int64_t(0); });
    }

    void HistoricoExit(ui::Component* Sender);
    void HistoricoKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);
    void PesquisaHistoricoClick(ui::Component* Sender);

private:
    std::function<std::int64_t()> banco_;
    void FormShow(ui::Component* Sender);
};
