#pragma once
// TF_MsgRegraNaoLocalizada ("ATENÇÃO"): the item form's report of the entry-tax rules it did
// not find for an item, with the header's and the item's data the rules are looked up by.
// The item form makes it for one report and frees it.
#include "platform/db/DataSource.h"
#include "platform/ui/Form.h"
#include "purchasing/items/U_MsgRegraNaoLocalizada.form.h"

class TF_MsgRegraNaoLocalizada : public ui::Form, public TF_MsgRegraNaoLocalizada_Componentes {
    friend struct TF_MsgRegraNaoLocalizada_Componentes;

public:
    // `nota` the header's data source, `item` the invoice form's item data source.
    TF_MsgRegraNaoLocalizada(ui::Component* AOwner, db::DataSource* nota, db::DataSource* item);
    const char* ClassName() const override { return "TF_MsgRegraNaoLocalizada"; }
    static TF_MsgRegraNaoLocalizada* Exemplo(ui::Component* AOwner);

    // Shows the groups of the missing rules, stacked from the top, and waits for "OK".
    void ChamaTela(bool FaltaICMS, bool FaltaIPI, bool FaltaPISCOFINS);

    void cxButton1Click(ui::Component* Sender);
    void FormCanResize(ui::Component* Sender, int& NewWidth, int& NewHeight, bool& Resize);
    void FormClose(ui::Component* Sender, ui::TCloseAction& Action);

private:
    db::DataSource* nota_;
};

extern TF_MsgRegraNaoLocalizada* F_MsgRegraNaoLocalizada;
