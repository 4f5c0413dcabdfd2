#pragma once
// A tab of the item form built by a class of its own binds its data controls to the item's
// data source, as the form binds its own.
#include "platform/db/DataSource.h"
#include "platform/ui/DBCtrls.h"

namespace compras {

inline void LigaPaginaAoItem(ui::Control* c, db::DataSource* ds) {
    if (auto* e = dynamic_cast<ui::DBEdit*>(c)) e->SetDataSource(ds);
    else if (auto* t = dynamic_cast<ui::DBText*>(c)) t->SetDataSource(ds);
    else if (auto* m = dynamic_cast<ui::DBMemo*>(c)) m->SetDataSource(ds);
    else if (auto* b = dynamic_cast<ui::DBCheckBox*>(c)) b->SetDataSource(ds);
    else if (auto* l = dynamic_cast<ui::DBLookupComboBox*>(c)) l->SetDataSource(ds);
    else if (auto* r = dynamic_cast<ui::DBRadioGroup*>(c)) r->SetDataSource(ds);
    if (auto* w = dynamic_cast<ui::WinControl*>(c))
        for (ui::Control* filho : w->ChildControls()) LigaPaginaAoItem(filho, ds);
}

}  // namespace compras
