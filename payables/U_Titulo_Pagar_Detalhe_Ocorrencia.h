#pragma once
// TF_Titulo_Pagar_Detalhe_Ocorrencia ("Detalhes Ocorrências"): registers occurrences of one
// title. The type's complement follows the type (Ocorrencias.h); "&Grava" checks and writes
// the occurrence in one transaction and closes, "&Novo" writes it and starts the next one in
// the same opening. The editor creates it with itself and reloads the title once it closes.
#include <cstdint>

#include "payables/U_Titulo_Pagar_Detalhe_Ocorrencia.form.h"
#include "shell/forms/C_Form5.h"

namespace db {
class DataSet;
}

class TF_Titulo_Pagar_Detalhe_Ocorrencia : public TF_Single_Form5, public TF_Titulo_Pagar_Detalhe_Ocorrencia_Componentes {
    friend struct TF_Titulo_Pagar_Detalhe_Ocorrencia_Componentes;

public:
    explicit TF_Titulo_Pagar_Detalhe_Ocorrencia(ui::Component* AOwner);
    const char* ClassName() const override { return "TF_Titulo_Pagar_Detalhe_Ocorrencia"; }
    static TF_Titulo_Pagar_Detalhe_Ocorrencia* Exemplo(ui::Component* AOwner) {
        return new TF_Titulo_Pagar_Detalhe_Ocorrencia(AOwner);
    }

    // The title the occurrences are registered against (its numbers fill some complements).
    db::DataSet* titulo = nullptr;
    // How many occurrences this opening wrote.
    int gravadas = 0;

    void FormShow(ui::Component* Sender);
    void b_ocorrenciaClick(ui::Component* Sender);
    void DBEdit1KeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);
    void DBEdit1Exit(ui::Component* Sender);
    void edtComplementoChange(ui::Component* Sender);
    void B_GravaClick(ui::Component* Sender);
    void B_NovoClick(ui::Component* Sender);

private:
    std::string complemento_;
    void Limpa();
    // Checks and writes the occurrence; false (with the message shown) when refused.
    bool Grava();
};
