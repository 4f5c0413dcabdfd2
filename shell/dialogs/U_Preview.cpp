#include "shell/dialogs/U_Preview.h"

#include "platform/core/Text.h"
#include "platform/print/PrintError.h"
#include "platform/ui/Application.h"
#include "shell/forms/FormFrame.h"

TF_Preview* F_Preview = nullptr;

using ui::Make;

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
    // Labels do not size themselves: without a width the tool bar gives them no room.
    Label2->SetWidth(72);
    Label2->SetHeight(21);
    Label2->SetAlignment(ui::TAlignment::taCenter);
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
    Label3->SetWidth(48);
    Label3->SetHeight(21);
    Label3->SetAlignment(ui::TAlignment::taCenter);
    ComboBox1 = Make<ui::ComboBox>(this, "ComboBox1", ToolBar1);
    ComboBox1->SetStyle(ui::TComboBoxStyle::csDropDownList);
    ComboBox1->SetHint("Zoom");
    ComboBox1->SetShowHint(true);
    ComboBox1->SetWidth(130);
    ComboBox1->SetHeight(21);
    for (const char* z :
         {"Largura da Página", "Página Inteira", "Tamanho Normal", "10%", "25%", "50%", "75%", "100%", "150%"})
        ComboBox1->Items().Add(z);

    Panel1 = Make<ui::Panel>(this, "Panel1", this);
    Panel1->SetAlign(ui::TAlign::alBottom);
    Panel1->SetHeight(22);
    L_Status = Make<ui::Label>(this, "L_Status", Panel1, {6, 4, 400, 13});
    ppViewer1 = Make<ui::ReportViewer>(this, "ppViewer1", this);
    ppViewer1->SetAlign(ui::TAlign::alClient);
    ppViewer1->SetTabStop(false);
    ppViewer1->SetDeadSpace(30);
    ppViewer1->SetPageColor(ui::clWindow);
    ppViewer1->SetZoomPercentage(100);
    ppViewer1->SetZoomSetting(ui::TZoomSetting::zsPageWidth);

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
    SpeedButton3->OnClick = [this](ui::Component*) { ppViewer1->GotoPage(1); };
    SpeedButton4->OnClick = [this](ui::Component*) { ppViewer1->GotoPage(AbsolutePageNo() - 1); };
    SpeedButton5->OnClick = [this](ui::Component*) { ppViewer1->GotoPage(AbsolutePageNo() + 1); };
    SpeedButton6->OnClick = [this](ui::Component*) { ppViewer1->GotoPage(PageCount()); };
    ppViewer1->OnPageChange = [this](ui::Component*) { NumEdit1->SetValue(AbsolutePageNo()); };
    ppViewer1->OnStatusChange = [this](ui::Component*) { L_Status->SetCaption(ppViewer1->Status()); };
    NumEdit1->OnEnter = [this](ui::Component* s) { NumEdit1Enter(s); };
    NumEdit1->OnExit = [this](ui::Component* s) { NumEdit1Exit(s); };
    NumEdit1->OnKeyDown = [this](ui::Component* s, ui::Word& k, ui::ShiftState sh) { NumEdit1KeyDown(s, k, sh); };
    ComboBox1->OnChange = [this](ui::Component* s) { ZoomChange(s); };
    OnShow = [this](ui::Component* s) { FormShow(s); };
}

void TF_Preview::Execute(print::report::Report* Report) {
    report_ = Report;
    ShowModal();
}

void TF_Preview::FormShow(ui::Component*) {
    Executed_ = false;
    ComboBox1->SetItemIndex(0);
    ppViewer1->SetZoomSetting(ui::TZoomSetting::zsPageWidth);
    ppViewer1->SetPages({});  // each showing starts at the first page's top
    CarregaPaginas();
}

void TF_Preview::CarregaPaginas() {
    std::vector<ui::ReportPage> paginas;
    if (report_)
        for (const print::report::LaidOutPage& p : report_->Prepare())
            paginas.push_back(PaginaParaVisualizar(p, report_->Page()));
    // Laid out again, the report stays where the user is reading it.
    const int pagina = AbsolutePageNo(), rolagem = ScrollY(), rolagemX = ScrollX();
    ppViewer1->SetPages(std::move(paginas));
    if (pagina > 1) ppViewer1->GotoPage(pagina);
    ppViewer1->SetScrollY(rolagem);
    ppViewer1->SetScrollX(rolagemX);
}

void TF_Preview::NumEdit1Enter(ui::Component*) {
    // The whole report is laid out the first time the page box is entered.
    if (!Executed_ && report_) {
        CarregaPaginas();
        Executed_ = true;
    }
}

void TF_Preview::NumEdit1Exit(ui::Component*) { ppViewer1->GotoPage(int(NumEdit1->Value())); }

void TF_Preview::NumEdit1KeyDown(ui::Component*, ui::Word& Key, ui::ShiftState Shift) {
    const bool ctrl = Shift & ui::ssCtrl;
    const int pagina = AbsolutePageNo();
    switch (Key) {
        case ui::VK_RETURN: ppViewer1->GotoPage(int(NumEdit1->Value())); break;
        case ui::VK_PRIOR:
            if (ScrollY() > 0) {
                Rola(-10);
            } else if (pagina > 1) {
                ppViewer1->GotoPage(pagina - 1);
                ppViewer1->SetScrollY(MaxScrollY());
            }
            break;
        case ui::VK_NEXT:
            if (ScrollY() < MaxScrollY()) Rola(10);
            else if (pagina < PageCount()) ppViewer1->GotoPage(pagina + 1);
            break;
        case ui::VK_END:
            if (ctrl) ppViewer1->GotoPage(PageCount());
            else Rola(MaxScrollY());
            break;
        case ui::VK_HOME:
            if (ctrl) ppViewer1->GotoPage(1);
            else Rola(-MaxScrollY());
            break;
        case ui::VK_UP: Rola(-1); break;
        case ui::VK_DOWN: Rola(1); break;
        case ui::VK_LEFT: ppViewer1->SetScrollX(ScrollX() - 1); break;
        case ui::VK_RIGHT: ppViewer1->SetScrollX(ScrollX() + 1); break;
        default: return;
    }
    Key = 0;
}

void TF_Preview::ZoomChange(ui::Component*) {
    const std::string zoom = ComboBox1->Text();
    if (zoom == "Largura da Página") ppViewer1->SetZoomSetting(ui::TZoomSetting::zsPageWidth);
    else if (zoom == "Página Inteira") ppViewer1->SetZoomSetting(ui::TZoomSetting::zsWholePage);
    else if (zoom == "Tamanho Normal") ppViewer1->SetZoomPercentage(100);
    else if (core::EndsStr("%", zoom)) ppViewer1->SetZoomPercentage(std::stoi(zoom.substr(0, zoom.size() - 1)));
    if (NumEdit1->CanFocus()) NumEdit1->SetFocus();
}

void TF_Preview::B_ImprimeClick(ui::Component*) {
    if (report_) report_->Print();
}

void TF_Preview::Rola(int incrementos) { ppViewer1->SetScrollY(ScrollY() + incrementos); }

ui::ReportPage PaginaParaVisualizar(const print::report::LaidOutPage& pagina, const print::report::PageSetup& papel) {
    using print::report::PageItem;
    using Kind = ui::ReportDrawing::Kind;
    ui::ReportPage out;
    out.width = papel.width;
    out.height = papel.height;
    auto desenho = [&](Kind kind, double x, double y, double w, double h) -> ui::ReportDrawing& {
        ui::ReportDrawing& d = out.items.emplace_back();
        d.kind = kind;
        d.x = x, d.y = y, d.w = w, d.h = h;
        return d;
    };
    for (const PageItem& item : pagina.items) {
        switch (item.kind) {
            case PageItem::Kind::Text: {
                auto& d = desenho(Kind::Text, item.x, item.y, item.w, item.h);
                d.text = item.text;
                d.font = item.font;
                d.gray = item.gray;
                break;
            }
            case PageItem::Kind::Line: desenho(Kind::Line, item.x, item.y, item.w, item.h).pen = item.pen; break;
            case PageItem::Kind::Rect: desenho(Kind::Rect, item.x, item.y, item.w, item.h).pen = item.pen; break;
            case PageItem::Kind::Fill: desenho(Kind::Fill, item.x, item.y, item.w, item.h).gray = item.gray; break;
            case PageItem::Kind::Image: desenho(Kind::Image, item.x, item.y, item.w, item.h).text = item.text; break;
            case PageItem::Kind::Barcode: {
                print::Barcode codigo;
                try {
                    codigo = print::EncodeBarcode(item.symbology, item.text);
                } catch (const print::PrintError&) {
                    desenho(Kind::Rect, item.x, item.y, item.w, item.h);
                    auto& d = desenho(Kind::Text, item.x + 1, item.y + 1, item.w, item.h);
                    d.text = item.text;
                    d.font.size = 8;
                    break;
                }
                if (codigo.width <= 0 || codigo.height <= 0) break;
                const double sx = item.w / codigo.width, sy = item.h / codigo.height;
                for (const print::Barcode::Bar& b : codigo.bars)
                    desenho(Kind::Fill, item.x + b.x * sx, item.y + b.y * sy, b.width * sx, b.height * sy);
                break;
            }
        }
    }
    return out;
}
