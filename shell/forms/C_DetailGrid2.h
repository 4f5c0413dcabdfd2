#pragma once
// TF_DetailGrid2: the first-generation record editor. It inserts, changes, shows or
// deletes the current row of the caller's cached-updates query; saving posts, applies
// and runs the descendant's commit procedure inside one transaction.
#include "shell/forms/DetailGridBase.h"

class TF_DetailGrid2 : public forms::DetailGridBase<TF_DetailGrid2> {
public:
    explicit TF_DetailGrid2(ui::Component* AOwner);
    const char* ClassName() const override { return "TF_DetailGrid2"; }

    virtual void Novo();
    virtual void Grava();
    void ExecutaOnExit();

    void ExcluiRegistro(db::Query* MTable);
    void ConsultaRegistro(db::Query* MTable);

    void FormCreate(ui::Component* Sender);
    void FormShow(ui::Component* Sender);
    void FormClose(ui::Component* Sender, ui::TCloseAction& Action);
    void B_NovoClick(ui::Component* Sender);
    void B_GravaClick(ui::Component* Sender);
};

extern template class forms::DetailGridBase<TF_DetailGrid2>;
