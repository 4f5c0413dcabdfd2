/*
 * Shows a report in a modal window and turns its laid-out pages into drawings for the viewer.
 * Execute stores the report and shows the form; FormShow resets the viewer and CarregaPaginas lays
 * the report out, converting each page with PaginaParaVisualizar. Buttons, page box and keys then
 * move the viewer, which reports page changes back to the box. The report is borrowed, so it must
 * outlive the showing.
 */
#include "shell/dialogs/U_Preview.h"

#include "platform/core/Text.h"
#include "platform/print/PrintError.h"
#include "platform/ui/Application.h"

TF_Preview* F_Preview = nullptr;

void MostraPreview(print::report::Report* report) {
    ui::CreateForm<TF_Preview>(ui::Application, F_Preview);
    // The destructor of this local frees the form and clears F_Preview on return and also when
    // Execute throws.
    struct Libera {
        ~Libera() { ui::FreeAndNil(F_Preview); }
    } libera;
    F_Preview->Execute(report);
}

TF_Preview::TF_Preview(ui::Component* AOwner) : ui::Form(AOwner) {
    CriaComponentes(this);
}

void TF_Preview::B_SairClick(ui::Component*) { Close(); }
void TF_Preview::Irparapgina1Click(ui::Component*) { NumEdit1->SetFocus(); }
void TF_Preview::Zoom1Click(ui::Component*) { ComboBox1->SetFocus(); }
void TF_Preview::SpeedButton3Click(ui::Component*) { ppViewer1->GotoPage(1); }
void TF_Preview::SpeedButton4Click(ui::Component*) { ppViewer1->GotoPage(AbsolutePageNo() - 1); }
void TF_Preview::SpeedButton5Click(ui::Component*) { ppViewer1->GotoPage(AbsolutePageNo() + 1); }
void TF_Preview::SpeedButton6Click(ui::Component*) { ppViewer1->GotoPage(PageCount()); }
// Keeps the box on the page being shown; otherwise leaving it, which calls GotoPage with its
// value, would jump to an old number.
void TF_Preview::ppViewer1PageChange(ui::Component*) { NumEdit1->SetValue(AbsolutePageNo()); }
void TF_Preview::ppViewer1StatusChange(ui::Component*) { L_Status->SetCaption(ppViewer1->Status()); }

void TF_Preview::Execute(print::report::Report* Report) {
    // Both fields are set before ShowModal, since FormShow reads report_ during that call and it
    // returns only when the window closes.
    report_ = Report;
    imprimiu_ = false;
    ShowModal();
}

void TF_Preview::FormShow(ui::Component*) {
    Executed_ = false;
    ComboBox1->SetItemIndex(0);
    // The list's first entry and this zoom are set separately, so a change to either default has
    // to be matched in the other.
    ppViewer1->SetZoomSetting(ui::TZoomSetting::zsPageWidth);
    ppViewer1->SetPages({});  // each showing starts at the first page's top
    CarregaPaginas();
}

void TF_Preview::CarregaPaginas() {
    // Without a report the list stays empty and the viewer is simply cleared.
    std::vector<ui::ReportPage> paginas;
    if (report_)
        for (const print::report::LaidOutPage& p : report_->Prepare())
            paginas.push_back(PaginaParaVisualizar(p, report_->Page()));
    // Laid out again, the report stays where the user is reading it.
    const int pagina = AbsolutePageNo(), rolagem = ScrollY(), rolagemX = ScrollX();
    // The position was read above because this call replaces the pages. The page is restored
    // before the scroll, whose values belong to the page on show.
    ppViewer1->SetPages(std::move(paginas));
    if (pagina > 1) ppViewer1->GotoPage(pagina);
    ppViewer1->SetScrollY(rolagem);
    ppViewer1->SetScrollX(rolagemX);
}

void TF_Preview::NumEdit1Enter(ui::Component*) {
    // The whole report is laid out the first time the page box is entered.
    if (!Executed_ && report_) {
        CarregaPaginas();
        // Set only after the layout succeeds, so if it throws, the next entry into the box tries
        // again.
        Executed_ = true;
    }
}

// The conversion drops any fraction: 2.7 goes to page 2.
void TF_Preview::NumEdit1Exit(ui::Component*) { ppViewer1->GotoPage(int(NumEdit1->Value())); }

// Lets the user read the report from the page box: the navigation keys scroll the viewer while the
// box keeps the focus.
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
                // Going back lands at the bottom of the previous page, so reading continues
                // upwards. MaxScrollY is asked after GotoPage, so it describes the new page.
                ppViewer1->SetScrollY(MaxScrollY());
            }
            break;
        case ui::VK_NEXT:
            // Page Down scrolls by 10 until the page's end and only then moves on; on the last
            // page it does nothing more.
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
    // Clearing the key marks it as handled, so the edit box does not act on it too. Other keys,
    // digits among them, returned above and reach the box untouched.
    Key = 0;
}

// Chooses by the text of the list entry, so renaming an entry needs the same change here. A
// percentage is read from its digits, "75%" giving 75, and a text that fits no case leaves the
// zoom as it was.
void TF_Preview::ZoomChange(ui::Component*) {
    const std::string zoom = ComboBox1->Text();
    if (zoom == "Largura da Página") ppViewer1->SetZoomSetting(ui::TZoomSetting::zsPageWidth);
    else if (zoom == "Página Inteira") ppViewer1->SetZoomSetting(ui::TZoomSetting::zsWholePage);
    else if (zoom == "Tamanho Normal") ppViewer1->SetZoomPercentage(100);
    else if (core::EndsStr("%", zoom)) ppViewer1->SetZoomPercentage(std::stoi(zoom.substr(0, zoom.size() - 1)));
    // Focus returns to the page box because the scrolling keys are handled there.
    if (NumEdit1->CanFocus()) NumEdit1->SetFocus();
}

void TF_Preview::B_ImprimeClick(ui::Component*) {
    if (report_) {
        report_->Print();
        // Reached only if Print returns, so a print that throws does not count as done.
        imprimiu_ = true;
    }
}

void TF_Preview::Rola(int incrementos) { ppViewer1->SetScrollY(ScrollY() + incrementos); }

ui::ReportPage PaginaParaVisualizar(const print::report::LaidOutPage& pagina, const print::report::PageSetup& papel) {
    using print::report::PageItem;
    using Kind = ui::ReportDrawing::Kind;
    ui::ReportPage out;
    out.width = papel.width;
    out.height = papel.height;
    // Appends a drawing and returns a reference to it. The next append may move the items, so a
    // reference has to be finished with before another is requested.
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
            // An image carries its data in the text field, so it is copied from there.
            case PageItem::Kind::Image: desenho(Kind::Image, item.x, item.y, item.w, item.h).text = item.text; break;
            case PageItem::Kind::Barcode: {
                print::Barcode codigo;
                try {
                    codigo = print::EncodeBarcode(item.symbology, item.text);
                } catch (const print::PrintError&) {
                    // Data that cannot be encoded becomes a box with the text set 1 unit inside
                    // it. The break leaves this item's case only, and the remaining items are
                    // still drawn.
                    desenho(Kind::Rect, item.x, item.y, item.w, item.h);
                    auto& d = desenho(Kind::Text, item.x + 1, item.y + 1, item.w, item.h);
                    d.text = item.text;
                    d.font.size = 8;
                    break;
                }
                // A symbol without size has nothing to draw and would make the scale below divide
                // by zero.
                if (codigo.width <= 0 || codigo.height <= 0) break;
                // Bars come in the symbol's own units and are stretched to the item's box: a
                // symbol 120 wide in a box of 60 gives 0.5, so a bar at 10 with width 2 lands 5
                // from the left with width 1.
                const double sx = item.w / codigo.width, sy = item.h / codigo.height;
                for (const print::Barcode::Bar& b : codigo.bars)
                    desenho(Kind::Fill, item.x + b.x * sx, item.y + b.y * sy, b.width * sx, b.height * sy);
                break;
            }
        }
    }
    return out;
}
