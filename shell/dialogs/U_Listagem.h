#pragma once
// TF_Listagem and TF_Listagem5: a listing of what a grid shows, built at run time
// on the default report frame (logo, title, footer with emission and page), so any
// browse grid prints as it is shown.
#include <string>

#include "platform/print/report/Listing.h"
#include "shell/forms/FiltroSeams.h"

namespace ui {
class DBGrid;
}

class TF_Listagem {
public:
    TF_Listagem();
    virtual ~TF_Listagem() = default;

    // Visible columns only; captions and texts take the column's alignment.
    virtual void CriaRelatorio(ui::DBGrid* Grid);

    print::report::Listing& Listagem() { return listing_; }
    print::report::Report& Relatorio() { return listing_.Report(); }
    print::report::Label* QRLabel1;

    // The page header's logo, loaded once per report; a missing one leaves it empty.
    void CarregaLogotipo();

protected:
    print::report::Listing listing_;
    bool logoCarregado_ = false;
};

class TF_Listagem5 : public TF_Listagem {
public:
    // A data grid gives every column, a table view every column, a banded view its
    // visible ones; numbers are right-aligned (in the views, texts and dates too).
    void CriaRelatorio(ui::DBGrid* Grid) override;
};

namespace dialogs {
// The browse windows' runner: built, titled, previewed and freed.
void ExecutaListagem(const forms::ListagemPedido& pedido);
}  // namespace dialogs
