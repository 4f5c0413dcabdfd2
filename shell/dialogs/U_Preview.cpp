#include "shell/dialogs/U_Preview.h"

#include "platform/core/Text.h"
#include "platform/ui/Application.h"
#include "shell/forms/FormFrame.h"

TF_Preview* F_Preview = nullptr;

using forms::Make;

TF_Preview::TF_Preview(ui::Component* AOwner) : ui::Form(AOwner) {
    SetName("F_Preview");
    SetCaption("Visualização");
    SetBounds(0, 0, 900, 640);
    SetWindowState(ui::TWindowState::wsMaximized);
    SetKeyPreview(false);

    Panel_ToolBar = Make<ui::Panel>(this, "Panel_ToolBar", this);
    Panel_ToolBar->SetAlign(ui::TAlign::alTop);
    Panel_ToolBar->SetHeight(54);
    Panel_ToolBar->SetColor(ui::clWhite);
    Panel_ToolBar->SetBevelOuter(ui::Panel::TBevelCut::bvNone);
    ToolBar1 = Make<ui::ToolBar>(this, "ToolBar1", Panel_ToolBar);
    ToolBar1->SetAlign(ui::TAlign::alClient);
    ToolBar1->SetColor(ui::clWhite);
    ToolBar1->SetButtonWidth(87);
    ToolBar1->SetButtonHeight(50);
    B_Sair = forms::ToolBarButton(this, "B_Sair", ToolBar1, "&Sair", "Fechar a janela", 87);
    B_Imprime = forms::ToolBarButton(this, "B_Imprime", ToolBar1, "&Imprime", "Imprimir o relatório", 87);
    ToolButton1 = forms::ToolBarDivider(this, "ToolButton1", ToolBar1);
    Label2 = Make<ui::Label>(this, "Label2", ToolBar1);
    Label2->SetCaption("Paginação");
    auto nav = [&](const char* nome, const char* glifo, const char* hint) {
        auto* b = forms::ToolBarButton(this, nome, ToolBar1, glifo, hint, 32);
        return b;
    };
    SpeedButton3 = nav("SpeedButton3", "|<", "Primeira página");
    SpeedButton4 = nav("SpeedButton4", "<", "Página anterior");
    NumEdit1 = Make<TNumEdit>(this, "NumEdit1", ToolBar1);
    NumEdit1->SetHint("Ir para a página ...");
    NumEdit1->SetShowHint(true);
    NumEdit1->SetAlignment(ui::TAlignment::taCenter);
    NumEdit1->SetDecimals(0);
    NumEdit1->SetShowSeparator(true);
    NumEdit1->SetValue(1);
    NumEdit1->SetWidth(56);
    NumEdit1->SetHeight(21);
    SpeedButton5 = nav("SpeedButton5", ">", "Próxima página");
    SpeedButton6 = nav("SpeedButton6", ">|", "Última página");
    Label3 = Make<ui::Label>(this, "Label3", ToolBar1);
    Label3->SetCaption("Zoom");
    ComboBox1 = Make<ui::ComboBox>(this, "ComboBox1", ToolBar1);
    ComboBox1->SetStyle(ui::TComboBoxStyle::csDropDownList);
    ComboBox1->SetHint("Zoom");
    ComboBox1->SetShowHint(true);
    ComboBox1->SetWidth(130);
    ComboBox1->SetHeight(21);
    for (const char* z : {"Largura da Página", "Página Inteira", "Tamanho Normal", "10%", "25%", "50%", "75%", "100%",
                          "150%"})
        ComboBox1->Items().Add(z);

    Panel1 = Make<ui::Panel>(this, "Panel1", this);
    Panel1->SetAlign(ui::TAlign::alBottom);
    Panel1->SetHeight(22);
    L_Status = Make<ui::Label>(this, "L_Status", Panel1);
    L_Status->SetBounds(6, 4, 400, 13);
    ppViewer1 = Make<ui::Memo>(this, "ppViewer1", this);
    ppViewer1->SetAlign(ui::TAlign::alClient);
    ppViewer1->SetReadOnly(true);
    ppViewer1->SetColor(ui::clWindow);
    ppViewer1->SetTabStop(false);
    ui::TFont fonte = ppViewer1->Font();
    fonte.Name = "Courier New";
    ppViewer1->SetFont(fonte);

    PopupMenu1 = forms::Popup(this, "PopupMenu1");
    Imprime1 = forms::MenuItem(this, PopupMenu1, "Imprime1", "Imprime", "Ctrl+P");
    Irparapgina1 = forms::MenuItem(this, PopupMenu1, "Irparapgina1", "Ir para página ...", "Ctrl+G");
    Zoom1 = forms::MenuItem(this, PopupMenu1, "Zoom1", "Zoom", "Ctrl+Z");
    Sair1 = forms::MenuItem(this, PopupMenu1, "Sair1", "Sair", "Esc");
    SetPopupMenu(PopupMenu1);

    B_Sair->OnClick = [this](ui::Component*) { Close(); };
    Sair1->OnClick = [this](ui::Component*) { Close(); };
    B_Imprime->OnClick = [this](ui::Component* s) { B_ImprimeClick(s); };
    Imprime1->OnClick = [this](ui::Component* s) { B_ImprimeClick(s); };
    Irparapgina1->OnClick = [this](ui::Component*) { NumEdit1->SetFocus(); };
    Zoom1->OnClick = [this](ui::Component*) { ComboBox1->SetFocus(); };
    SpeedButton3->OnClick = [this](ui::Component*) { VaiParaPagina(1); };
    SpeedButton4->OnClick = [this](ui::Component*) { VaiParaPagina(pagina_ - 1); };
    SpeedButton5->OnClick = [this](ui::Component*) { VaiParaPagina(pagina_ + 1); };
    SpeedButton6->OnClick = [this](ui::Component*) { VaiParaPagina(PageCount()); };
    NumEdit1->OnEnter = [this](ui::Component* s) { NumEdit1Enter(s); };
    NumEdit1->OnExit = [this](ui::Component* s) { NumEdit1Exit(s); };
    NumEdit1->OnKeyDown = [this](ui::Component* s, ui::Word& k, ui::ShiftState sh) { NumEdit1KeyDown(s, k, sh); };
    ComboBox1->OnChange = [this](ui::Component* s) { ZoomChange(s); };
    OnShow = [this](ui::Component* s) { FormShow(s); };
}

int TF_Preview::PageCount() const { return report_ ? report_->PageCount() : 0; }

void TF_Preview::Execute(print::report::Report* Report) {
    report_ = Report;
    ShowModal();
}

void TF_Preview::FormShow(ui::Component*) {
    Executed_ = false;
    ComboBox1->SetItemIndex(0);
    zoom_ = "Largura da Página";
    if (report_) report_->Prepare();
    pagina_ = 1;
    rolagem_ = rolagemX_ = 0;
    MostraPagina();
}

void TF_Preview::NumEdit1Enter(ui::Component*) {
    // The whole report is laid out the first time the page box is entered.
    if (!Executed_ && report_) {
        report_->Prepare();
        Executed_ = true;
    }
}

void TF_Preview::NumEdit1Exit(ui::Component*) { VaiParaPagina(int(NumEdit1->Value())); }

void TF_Preview::NumEdit1KeyDown(ui::Component*, ui::Word& Key, ui::ShiftState Shift) {
    const bool ctrl = Shift & ui::ssCtrl;
    switch (Key) {
        case ui::VK_RETURN: VaiParaPagina(int(NumEdit1->Value())); break;
        case ui::VK_PRIOR:
            if (rolagem_ > 0) {
                Rola(-10);
            } else if (pagina_ > 1) {
                VaiParaPagina(pagina_ - 1);
                rolagem_ = kIncrementos;
                MostraPagina();
            }
            break;
        case ui::VK_NEXT:
            if (rolagem_ < kIncrementos) {
                Rola(10);
            } else if (pagina_ < PageCount()) {
                VaiParaPagina(pagina_ + 1);
            }
            break;
        case ui::VK_END:
            if (ctrl) VaiParaPagina(PageCount());
            else Rola(kIncrementos);
            break;
        case ui::VK_HOME:
            if (ctrl) VaiParaPagina(1);
            else Rola(-kIncrementos);
            break;
        case ui::VK_UP: Rola(-1); break;
        case ui::VK_DOWN: Rola(1); break;
        case ui::VK_LEFT: rolagemX_ = std::max(0, rolagemX_ - 1); break;
        case ui::VK_RIGHT: ++rolagemX_; break;
        default: return;
    }
    Key = 0;
}

void TF_Preview::ZoomChange(ui::Component*) {
    zoom_ = ComboBox1->Text();
    if (zoom_ == "Tamanho Normal") zoomPct_ = 100;
    else if (core::EndsStr("%", zoom_)) zoomPct_ = std::stoi(zoom_.substr(0, zoom_.size() - 1));
    if (NumEdit1->CanFocus()) NumEdit1->SetFocus();
}

void TF_Preview::B_ImprimeClick(ui::Component*) {
    if (report_) report_->Print();
}

void TF_Preview::VaiParaPagina(int pagina) {
    const int n = PageCount();
    if (n == 0) return;
    pagina_ = std::clamp(pagina, 1, n);
    rolagem_ = 0;
    MostraPagina();
}

void TF_Preview::Rola(int incrementos) { rolagem_ = std::clamp(rolagem_ + incrementos, 0, kIncrementos); }

void TF_Preview::MostraPagina() {
    const int n = PageCount();
    NumEdit1->SetValue(n ? pagina_ : 0);
    L_Status->SetCaption(n ? "Página " + std::to_string(pagina_) + " de " + std::to_string(n) : "");
    std::string texto;
    if (n) {
        auto paginas = report_->Prepare();
        for (const std::string& t : paginas[size_t(pagina_ - 1)].Texts()) texto += t + "\n";
    }
    ppViewer1->SetText(texto);
}
