#pragma once
// TF_Titulo_Pagar_Detalhe_Anexos ("Título Pagar Detalhe Anexos"): one file attached to a
// title. The file is chosen, never typed; its path is remembered from the choice until its
// bytes are stored, and forgotten on each show, so a choice left behind by a cancelled
// opening is never stored by the next one. "&Grava" checks and writes the attachment with its
// bytes in one transaction (Anexos.h) and closes.
#include <cstdint>
#include <string>

#include "platform/ui/Dialogs.h"
#include "payables/U_Titulo_Pagar_Detalhe_Anexos.form.h"
#include "shell/forms/C_Form5.h"

class TF_Titulo_Pagar_Detalhe_Anexos : public TF_Single_Form5, public TF_Titulo_Pagar_Detalhe_Anexos_Componentes {
    friend struct TF_Titulo_Pagar_Detalhe_Anexos_Componentes;

public:
    explicit TF_Titulo_Pagar_Detalhe_Anexos(ui::Component* AOwner);
    const char* ClassName() const override { return "TF_Titulo_Pagar_Detalhe_Anexos"; }
    static TF_Titulo_Pagar_Detalhe_Anexos* Exemplo(ui::Component* AOwner) { return new TF_Titulo_Pagar_Detalhe_Anexos(AOwner); }

    // Set by the editor before each show: the title, and the attachment changed (0: a new one).
    std::int64_t titulo = 0;
    std::int64_t id = 0;
    std::string descricao;
    std::string nomeArquivo;
    int gravados = 0;

    void FormShow(ui::Component* Sender);
    void B_AnexoClick(ui::Component* Sender);
    void edtArquivoKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);
    void B_GravaClick(ui::Component* Sender);
    void B_NovoClick(ui::Component* Sender);

private:
    std::string caminho_;  // the chosen file, until its bytes are stored
    bool Grava();
};
