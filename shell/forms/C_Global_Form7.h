#pragma once
// TCF_Global_Form7: the third-generation frame with Enter navigation and the two
// field-flag operations for datasets whose updates are generated.
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/db/DataSet.h"
#include "platform/ui/Application.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Form.h"
#include "platform/ui/StdCtrls.h"
#include "shell/forms/C_Global_Form7.form.h"
#include "shell/forms/FormFrame.h"

class TCF_Global_Form7 : public ui::Form, public TCF_Global_Form7_Componentes {
public:
    explicit TCF_Global_Form7(ui::Component* AOwner);
    const char* ClassName() const override { return "TCF_Global_Form7"; }

    ui::Panel* Panel_ToolBar;
    ui::Panel* Panel_TopToolBar;
    ui::ToolBar* ToolBar1;
    ui::Bevel* Bevel_Panel;

    void FormKeyPress(ui::Component* Sender, ui::Char& Key);
    // Each named field takes exactly `Flags` and stops being required.
    void SetFlagField(db::DataSet* DataSet, const std::vector<std::string>& Field, db::ProviderFlags Flags);
    // Key fields take update, where and key; every other field leaves the where clause.
    void SetFlagKey(db::DataSet* DataSet, const std::vector<std::string>& Keys);
};
