#pragma once
// The error window: every exception that escapes an event handler of the library
// ends in Translate, which shows the database's text for it (or, for a failed
// online accounting posting, the list of what could not be posted).
#include <exception>
#include <string>

#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Form.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"
#include "shell/forms/U_Erro.form.h"

class TF_Erro : public ui::Form, public TF_Erro_Componentes {
public:
    explicit TF_Erro(ui::Component* AOwner);
    const char* ClassName() const override { return "TF_Erro"; }

    // The application's exception handler. It never raises: a handler that fails
    // while showing an error would take the host program down with it.
    void Translate(ui::Component* Sender, const std::exception& E);

    void SpeedButton1Click(ui::Component* Sender);
    void Copiarinformaestcnicas1Click(ui::Component* Sender);


    // The raw text of the last error shown.
    std::string sMensagemTecnica;

private:
    void MostraMensagem(const std::string& mensagem);
    void ProcessaInconsistenciaContabil();
    bool mostrando_ = false;
};

extern TF_Erro* F_Erro;
