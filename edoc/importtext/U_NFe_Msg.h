#pragma once
// TF_NFe_Msg: the notes an NF-e import text run was asked for and did not write.
#include <array>
#include <string>
#include <vector>

#include "edoc/importtext/U_NFe_Msg.form.h"
#include "platform/ui/Form.h"

// One row per note not written: key, "Nota: ...", "Série: ...", "Destinatário: ...".
using TMnota = std::vector<std::array<std::string, 4>>;

class TF_NFe_Msg : public ui::Form, public TF_NFe_Msg_Componentes {
    friend struct TF_NFe_Msg_Componentes;

public:
    explicit TF_NFe_Msg(ui::Component* AOwner);
    const char* ClassName() const override { return "TF_NFe_Msg"; }

    // The grid gets the first `mtx_linha` rows, without their keys.
    void preencher_grid(const TMnota& mtx_nota, int mtx_linha);

private:
    void FormShow(ui::Component* Sender);
    void BitBtn_DicaClick(ui::Component* Sender);
    void BitBtn_OkClick(ui::Component* Sender);
};

extern TF_NFe_Msg* F_NFe_Msg;
