#pragma once
// TF_Preview: the report preview window, with page navigation, a go-to-page box,
// zoom choices and printing. The viewer paints the laid-out pages as they print.
#include <string>
#include <vector>

#include "platform/print/report/Report.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Form.h"
#include "platform/ui/Menus.h"
#include "platform/ui/ReportViewer.h"
#include "platform/ui/StdCtrls.h"
#include "shell/dialogs/U_Preview.form.h"
#include "shell/forms/NumEdit.h"

class TF_Preview : public ui::Form, public TF_Preview_Componentes {
public:
    explicit TF_Preview(ui::Component* AOwner);
    const char* ClassName() const override { return "TF_Preview"; }

    // Shows the report modally.
    void Execute(print::report::Report* Report);

    // The viewer's state, as the page box and the zoom list move it.
    int AbsolutePageNo() const { return ppViewer1->AbsolutePageNo(); }
    int PageCount() const { return ppViewer1->PageCount(); }
    int ScrollY() const { return ppViewer1->ScrollY(); }
    int ScrollX() const { return ppViewer1->ScrollX(); }
    int MaxScrollY() const { return ppViewer1->ScrollIncrements(); }
    ui::TZoomSetting ZoomSetting() const { return ppViewer1->ZoomSetting(); }
    int ZoomPercentage() const { return ppViewer1->ZoomPercentage(); }
    bool Executed() const { return Executed_; }
    // True once the report went to print from this showing.
    bool Imprimiu() const { return imprimiu_; }

    void FormShow(ui::Component* Sender);
    void NumEdit1Enter(ui::Component* Sender);
    void NumEdit1Exit(ui::Component* Sender);
    void NumEdit1KeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);
    void ZoomChange(ui::Component* Sender);
    void B_ImprimeClick(ui::Component* Sender);
    void B_SairClick(ui::Component* Sender);
    void Irparapgina1Click(ui::Component* Sender);
    void Zoom1Click(ui::Component* Sender);
    void SpeedButton3Click(ui::Component* Sender);
    void SpeedButton4Click(ui::Component* Sender);
    void SpeedButton5Click(ui::Component* Sender);
    void SpeedButton6Click(ui::Component* Sender);
    void ppViewer1PageChange(ui::Component* Sender);
    void ppViewer1StatusChange(ui::Component* Sender);

private:
    void CarregaPaginas();
    void Rola(int incrementos);
    print::report::Report* report_ = nullptr;
    bool Executed_ = false;
    bool imprimiu_ = false;
};

extern TF_Preview* F_Preview;

// Shows the report in a preview window made for the call (the form variable F_Preview)
// and released when it closes, also after an error.
void MostraPreview(print::report::Report* report);

// A laid-out page as the viewer draws it: barcodes become their bars (a box with the
// data in it when the data cannot be encoded, so the rest of the report still shows).
ui::ReportPage PaginaParaVisualizar(const print::report::LaidOutPage& pagina, const print::report::PageSetup& papel);
