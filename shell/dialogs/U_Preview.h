#pragma once
// TF_Preview: the report preview window, with page navigation, a go-to-page box,
// zoom choices and printing. The page shows as the texts laid out on it.
#include <string>

#include "platform/print/report/Report.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Form.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"
#include "shell/forms/NumEdit.h"

class TF_Preview : public ui::Form {
public:
    explicit TF_Preview(ui::Component* AOwner);
    const char* ClassName() const override { return "TF_Preview"; }

    ui::Panel* Panel_ToolBar;
    ui::ToolBar* ToolBar1;
    ui::SpeedButton* B_Sair;
    ui::SpeedButton* B_Imprime;
    ui::ToolButton* ToolButton1;
    ui::Label* Label2;
    ui::SpeedButton* SpeedButton3;
    ui::SpeedButton* SpeedButton4;
    ui::SpeedButton* SpeedButton5;
    ui::SpeedButton* SpeedButton6;
    TNumEdit* NumEdit1;
    ui::Label* Label3;
    ui::ComboBox* ComboBox1;  // the zoom list
    ui::Panel* Panel1;
    ui::Label* L_Status;
    ui::Memo* ppViewer1;
    ui::PopupMenu* PopupMenu1;
    ui::MenuItem* Imprime1;
    ui::MenuItem* Irparapgina1;
    ui::MenuItem* Zoom1;
    ui::MenuItem* Sair1;

    // Shows the report modally.
    void Execute(print::report::Report* Report);

    // The viewer's state, as the page box and the zoom list move it.
    int AbsolutePageNo() const { return pagina_; }
    int PageCount() const;
    int ScrollY() const { return rolagem_; }
    int ScrollX() const { return rolagemX_; }
    int MaxScrollY() const { return kIncrementos; }
    const std::string& ZoomSetting() const { return zoom_; }
    int ZoomPercentage() const { return zoomPct_; }
    bool Executed() const { return Executed_; }

    void FormShow(ui::Component* Sender);
    void NumEdit1Enter(ui::Component* Sender);
    void NumEdit1Exit(ui::Component* Sender);
    void NumEdit1KeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);
    void ZoomChange(ui::Component* Sender);
    void B_ImprimeClick(ui::Component* Sender);

private:
    static constexpr int kIncrementos = 20;  // scroll increments from a page's top to its bottom
    void VaiParaPagina(int pagina);
    void Rola(int incrementos);
    void MostraPagina();
    print::report::Report* report_ = nullptr;
    int pagina_ = 1;
    int rolagem_ = 0, rolagemX_ = 0;
    std::string zoom_ = "Largura da Página";
    int zoomPct_ = 100;
    bool Executed_ = false;
};

extern TF_Preview* F_Preview;
