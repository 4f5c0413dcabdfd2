#pragma once
// TF_DevolucaoMercadoriaRoteiro: a stand-in of the returns window that shows the goods-return
// wizard (the window lies outside the system), for the scripted sessions, which open it by
// name. It fills the return from the returned order (its company, client, first invoice and
// every item as returned with the discount typed, or those of the one product typed, and the
// same items as the goods the new order of a re-invoicing takes; the order's open titles for
// the instruction window and the value typed as the return's total) and shows the wizard;
// afterwards it says what the wizard wrote back.
#include <memory>

#include "platform/db/MemoryTable.h"
#include "platform/ui/Form.h"
#include "returns/wizard/U_DevolucaoMercadoriaAssistente.h"
#include "returns/wizard/host/U_DevolucaoMercadoriaRoteiro.form.h"

class TF_DevolucaoMercadoriaRoteiro : public ui::Form, public TF_DevolucaoMercadoriaRoteiro_Componentes {
    friend struct TF_DevolucaoMercadoriaRoteiro_Componentes;

public:
    explicit TF_DevolucaoMercadoriaRoteiro(ui::Component* AOwner);
    const char* ClassName() const override { return "TF_DevolucaoMercadoriaRoteiro"; }
    static TF_DevolucaoMercadoriaRoteiro* Exemplo(ui::Component* AOwner) { return new TF_DevolucaoMercadoriaRoteiro(AOwner); }

    TContextoAssistente contexto;

private:
    std::unique_ptr<db::MemoryTable> itens_;
    void B_AssistenteClick(ui::Component* Sender);
    void B_FecharClick(ui::Component* Sender);
};
