#pragma once
// TF_eDocSetaChaveNFSe: the key of an NFS-e the town's system did not return, typed by the
// user and applied to the server's NFS-e database ("EdocNFSe") on "Ok".
#include <string>

#include "edoc/window/U_eDocSetaChaveNFSe.form.h"
#include "shell/forms/C_Form5.h"

namespace db {
class Database;
}

class TF_eDocSetaChaveNFSe : public TF_Single_Form5, public TF_eDocSetaChaveNFSe_Componentes {
    friend struct TF_eDocSetaChaveNFSe_Componentes;

public:
    // `banco`: the server's NFS-e database; `numero`: the RPS the dialog is about.
    TF_eDocSetaChaveNFSe(ui::Component* AOwner, db::Database* banco, const std::string& numero);
    const char* ClassName() const override { return "TF_eDocSetaChaveNFSe"; }
    static TF_eDocSetaChaveNFSe* Exemplo(ui::Component* AOwner) { return new TF_eDocSetaChaveNFSe(AOwner, nullptr, ""); }

    bool aplicada = false;

private:
    db::Database* banco_;
    void B_SairClick(ui::Component* Sender);
};

extern TF_eDocSetaChaveNFSe* F_eDocSetaChaveNFSe;
