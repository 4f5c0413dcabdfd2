#pragma once
// Containers and the other non-edit controls: panels, group boxes, bevels, shapes,
// images, page controls with tab sheets, tool bars, progress bars, string grids
// and timers.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/ui/Control.h"

namespace ui {

class Panel : public WinControl {
public:
    explicit Panel(Component* owner) : WinControl(owner) { SetTabStop(false); }
    const char* ClassName() const override { return "TPanel"; }
    enum class TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };
    TBevelCut BevelOuter() const { return bevelOuter_; }
    void SetBevelOuter(TBevelCut b) {
        bevelOuter_ = b;
        Changed(Prop::Style);
    }
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment a) {
        alignment_ = a;
        Changed(Prop::Other);
    }

private:
    TBevelCut bevelOuter_ = TBevelCut::bvRaised;
    TAlignment alignment_ = TAlignment::taCenter;
};

class GroupBox : public WinControl {
public:
    explicit GroupBox(Component* owner) : WinControl(owner) { SetTabStop(false); }
    const char* ClassName() const override { return "TGroupBox"; }
};

class ScrollBox : public WinControl {
public:
    explicit ScrollBox(Component* owner) : WinControl(owner) { SetTabStop(false); }
    const char* ClassName() const override { return "TScrollBox"; }
};

class Bevel : public Control {
public:
    using Control::Control;
    const char* ClassName() const override { return "TBevel"; }
};

class Shape : public Control {
public:
    using Control::Control;
    const char* ClassName() const override { return "TShape"; }
    TColor BrushColor() const { return brush_; }
    void SetBrushColor(TColor c) {
        brush_ = c;
        Changed(Prop::Color);
    }

private:
    TColor brush_ = clWhite;
};

class Image : public Control {
public:
    using Control::Control;
    const char* ClassName() const override { return "TImage"; }
    // The picture is a resource name, a file path or the image's own bytes (PNG, JPEG,
    // BMP, GIF); the renderer loads it.
    const std::string& Picture() const { return picture_; }
    void SetPicture(std::string p) {
        picture_ = std::move(p);
        Changed(Prop::Glyph);
    }
    bool Stretch() const { return stretch_; }
    void SetStretch(bool v) { stretch_ = v; }

private:
    std::string picture_;
    bool stretch_ = false;
};

class PageControl;

class TabSheet : public WinControl {
public:
    explicit TabSheet(Component* owner);
    ~TabSheet() override;
    const char* ClassName() const override { return "TTabSheet"; }
    PageControl* GetPageControl() const { return pageControl_; }
    void SetPageControl(PageControl* pc);
    int PageIndex() const;
    bool TabVisible() const { return tabVisible_; }
    void SetTabVisible(bool v);
    NotifyEvent OnShow;
    NotifyEvent OnHide;

private:
    friend class PageControl;
    PageControl* pageControl_ = nullptr;
    bool tabVisible_ = true;
};

using TabChangingEvent = std::function<void(Component* sender, bool& allowChange)>;

// Only the active sheet is visible, so controls on other sheets cannot take the focus.
class PageControl : public WinControl {
public:
    explicit PageControl(Component* owner) : WinControl(owner) {}
    ~PageControl() override;
    const char* ClassName() const override { return "TPageControl"; }
    int PageCount() const { return int(pages_.size()); }
    TabSheet* Pages(int i) const { return pages_.at(size_t(i)); }
    TabSheet* ActivePage() const { return active_; }
    // From code: sheet OnHide/OnShow run, OnChanging/OnChange do not.
    void SetActivePage(TabSheet* page);
    int ActivePageIndex() const;
    void SetActivePageIndex(int i) { SetActivePage(i >= 0 && i < PageCount() ? pages_[size_t(i)] : nullptr); }
    // The user clicks a tab: OnChanging may refuse, then OnChange.
    void UserSelectPage(TabSheet* page);
    // Ctrl+Tab order: the next sheet whose tab is visible.
    TabSheet* FindNextPage(TabSheet* current, bool forward) const;

    NotifyEvent OnChange;
    TabChangingEvent OnChanging;

private:
    friend class TabSheet;
    void InsertPage(TabSheet* p);
    void RemovePage(TabSheet* p);
    std::vector<TabSheet*> pages_;
    TabSheet* active_ = nullptr;
};

enum class TToolButtonStyle { tbsButton, tbsCheck, tbsDropDown, tbsSeparator, tbsDivider };

// A tool bar lays its visible children out from the left in their order, as the
// classic one did; code that moves a child (sets its Left) moves it to that place
// in the order. Hidden children keep their place but take no room.
class ToolBar : public WinControl {
public:
    explicit ToolBar(Component* owner) : WinControl(owner) { SetTabStop(false); }
    const char* ClassName() const override { return "TToolBar"; }
    // The children in the order they are laid out: the order they came in, except that a
    // child placed by code goes before the one standing where it was put.
    const std::vector<Control*>& ButtonOrder() const { return order_; }
    // The button that closes the row (the inherited Sair of a base window): children that
    // come later go before it, until code places it somewhere else.
    Control* ClosingButton() const { return closing_; }
    void SetClosingButton(Control* c);
    // A child placed at its own Left (the form gives one): it stands there, leaving a gap after
    // the buttons before it, and every Left code gives it later is its place again. It goes in
    // the row before the first button at or right of that place and never over the buttons
    // before it; those after it follow it. Unplaced children flow as before.
    void KeepOwnLeft(Control* c, int left);
    // The Left a child keeps (-1: none, it flows).
    int OwnLeft(const Control* c) const;
    int ButtonWidth() const { return buttonWidth_; }
    void SetButtonWidth(int w) {
        buttonWidth_ = w;
        Changed(Prop::Other);
    }
    int ButtonHeight() const { return buttonHeight_; }
    void SetButtonHeight(int h) {
        buttonHeight_ = h;
        Changed(Prop::Other);
    }
    bool Flat() const { return flat_; }
    void SetFlat(bool v) {
        flat_ = v;
        Changed(Prop::Style);
    }
    bool ShowCaptions() const { return showCaptions_; }
    void SetShowCaptions(bool v) { showCaptions_ = v; }

protected:
    void ChildChanged(Control& child, ChildChange change) override;

private:
    void ArrangeButtons();
    void PutAt(Control& child, int left);
    int buttonWidth_ = 23, buttonHeight_ = 22;
    std::map<const Control*, int> ownLeft_;
    bool flat_ = true, showCaptions_ = true;
    std::vector<Control*> order_;
    Control* closing_ = nullptr;
    bool arranging_ = false;
};

class ToolButton : public Control {
public:
    using Control::Control;
    const char* ClassName() const override { return "TToolButton"; }
    TToolButtonStyle Style() const { return style_; }
    void SetStyle(TToolButtonStyle s) {
        style_ = s;
        Changed(Prop::Style);
    }
    bool Down() const { return down_; }
    void SetDown(bool v) {
        down_ = v;
        Changed(Prop::Checked);
    }
    void Click() override {
        if (style_ == TToolButtonStyle::tbsSeparator || style_ == TToolButtonStyle::tbsDivider) return;
        Control::Click();
    }

private:
    TToolButtonStyle style_ = TToolButtonStyle::tbsButton;
    bool down_ = false;
};

class ProgressBar : public WinControl {
public:
    explicit ProgressBar(Component* owner) : WinControl(owner) { SetTabStop(false); }
    const char* ClassName() const override { return "TProgressBar"; }
    int Min() const { return min_; }
    void SetMin(int v) {
        min_ = v;
        Changed(Prop::Min);
    }
    int Max() const { return max_; }
    void SetMax(int v) {
        max_ = v;
        Changed(Prop::Max);
    }
    int Position() const { return position_; }
    void SetPosition(int v);
    int Step() const { return step_; }
    void SetStep(int v) { step_ = v; }
    void StepIt() { SetPosition(position_ + step_ > max_ ? min_ : position_ + step_); }
    void StepBy(int d) { SetPosition(position_ + d); }

private:
    int min_ = 0, max_ = 100, position_ = 0, step_ = 10;
};

// A plain grid of texts.
class StringGrid : public WinControl {
public:
    explicit StringGrid(Component* owner) : WinControl(owner) { SetColor(clWindow); }
    const char* ClassName() const override { return "TStringGrid"; }
    int ColCount() const { return cols_; }
    void SetColCount(int n);
    int RowCount() const { return rows_; }
    void SetRowCount(int n);
    int FixedRows() const { return fixedRows_; }
    void SetFixedRows(int n) {
        fixedRows_ = n;
        Changed(Prop::Style);
    }
    int FixedCols() const { return fixedCols_; }
    void SetFixedCols(int n) {
        fixedCols_ = n;
        Changed(Prop::Style);
    }
    const std::string& Cells(int col, int row) const;
    void SetCells(int col, int row, std::string text);
    int Row() const { return row_; }
    void SetRow(int r);
    int Col() const { return col_; }
    void SetCol(int c) {
        col_ = c;
        Changed(Prop::FocusedRow);
    }
    bool RowSelect() const { return rowSelect_; }
    void SetRowSelect(bool v) {
        rowSelect_ = v;
        Changed(Prop::Style);
    }
    int ColWidths(int c) const;
    void SetColWidths(int c, int w);
    bool WantsArrows() const override { return true; }
    void DefaultKeyDown(Word& key, ShiftState shift) override;

private:
    void Resize();
    int cols_ = 5, rows_ = 5, fixedRows_ = 1, fixedCols_ = 1, row_ = 1, col_ = 1;
    bool rowSelect_ = false;
    std::vector<std::vector<std::string>> cells_;
    std::vector<int> widths_;
};

// A timer on the application's clock. OnTimer runs through the dispatcher, so an
// error in it goes to the error window and the timer keeps running.
class Timer : public Component {
public:
    explicit Timer(Component* owner);
    ~Timer() override;
    const char* ClassName() const override { return "TTimer"; }
    int Interval() const { return interval_; }
    void SetInterval(int ms);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool v);
    NotifyEvent OnTimer;
    // The clock calls this when the interval has passed.
    void Fire();

private:
    void Restart();
    int interval_ = 1000;
    bool enabled_ = true;
    bool running_ = false;
};

}  // namespace ui
