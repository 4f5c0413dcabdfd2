/*
 * Implements the container and utility controls: a tool bar that lays its children out in a row,
 * tab sheets with their page control, a progress bar, a string grid and a timer. The tool bar
 * rebuilds its layout from an ordered list whenever a child changes. Sheets and page control point
 * at each other, and both destructors break that link so either may go first. The timer registers
 * with the application's timer service only while it is enabled with a positive interval.
 */
#include "platform/ui/ExtCtrls.h"

#include <algorithm>

#include "platform/core/Exceptions.h"
#include "platform/ui/Application.h"

namespace ui {

// ---- tool bars ---------------------------------------------------------------------------

void ToolBar::ChildChanged(Control& child, ChildChange change) {
    // ArrangeButtons moves children, which can report back here; without this test that would
    // reorder the list while it is being walked.
    if (arranging_) return;
    switch (change) {
        case ChildChange::Added:
            // New buttons go in front of the closing button so that it stays last.
            order_.insert(closing_ ? std::find(order_.begin(), order_.end(), closing_) : order_.end(), &child);
            break;
        case ChildChange::Removed:
            std::erase(order_, &child);
            ownLeft_.erase(&child);
            if (&child == closing_) closing_ = nullptr;
            break;
        case ChildChange::Moved:
            // A button with a kept position takes the new one as its own, otherwise the next
            // layout would push it back towards the old place.
            if (auto own = ownLeft_.find(&child); own != ownLeft_.end()) own->second = child.Left();
            PutAt(child, child.Left());
            break;
        // Size and visibility leave the order alone. A hidden button keeps its place in the list
        // but takes no room in the row.
        case ChildChange::Resized:
        case ChildChange::Shown: break;
    }
    ArrangeButtons();
}

// Placed by code: it goes before the first button at or right of where it was put.
void ToolBar::PutAt(Control& child, int left) {
    // Placing the closing button explicitly ends its special role.
    if (&child == closing_) closing_ = nullptr;
    // Removed first so that the search cannot match the child itself. Hidden buttons are passed
    // over because their Left may be stale.
    std::erase(order_, &child);
    auto at = std::find_if(order_.begin(), order_.end(), [&](Control* c) { return c->Visible() && c->Left() >= left; });
    order_.insert(at, &child);
}

// The position is a minimum, not a fixed place: a button kept at 80 leaves a gap if the row so far
// ends at 50, but starts at 100 if the row ends there.
void ToolBar::KeepOwnLeft(Control* c, int left) {
    if (!c || std::find(order_.begin(), order_.end(), c) == order_.end()) return;
    ownLeft_[c] = left;
    PutAt(*c, left);
    ArrangeButtons();
}

// Gives -1 when no position is kept for the control.
int ToolBar::OwnLeft(const Control* c) const {
    auto it = ownLeft_.find(c);
    return it == ownLeft_.end() ? -1 : it->second;
}

// Null or a control not in this bar just clears the role, leaving the order as it is.
void ToolBar::SetClosingButton(Control* c) {
    closing_ = nullptr;
    if (!c || std::find(order_.begin(), order_.end(), c) == order_.end()) return;
    std::erase(order_, c);
    order_.push_back(c);
    closing_ = c;
    ArrangeButtons();
}

void ToolBar::ArrangeButtons() {
    arranging_ = true;
    int x = 0;
    try {
        for (Control* c : order_) {
            if (!c->Visible()) continue;
            if (auto own = ownLeft_.find(c); own != ownLeft_.end()) x = std::max(x, own->second);
            if (c->Left() != x || c->Top() != 0) c->SetBounds(x, 0, c->Width(), c->Height());
            x += c->Width();
        }
    } catch (...) {
        // The flag must be dropped on failure too, or ChildChanged would ignore every later
        // change.
        arranging_ = false;
        throw;
    }
    arranging_ = false;
}

// ---- tab sheets ------------------------------------------------------------------------

TabSheet::TabSheet(Component* owner) : WinControl(owner) {
    SetTabStop(false);
    // Sheets start hidden; SetActivePage shows the one in use.
    SetVisibleFlag(false);
}

TabSheet::~TabSheet() {
    // Takes the sheet out of the list so that the page control holds no dangling pointer.
    if (pageControl_) pageControl_->RemovePage(this);
}

void TabSheet::SetPageControl(PageControl* pc) {
    if (pc == pageControl_) return;
    if (pageControl_) pageControl_->RemovePage(this);
    // The parent is set before insertion because InsertPage may activate and show the sheet at
    // once.
    SetParent(pc);
    if (pc) pc->InsertPage(this);
}

// Counts sheets with hidden tabs too; -1 means no page control.
int TabSheet::PageIndex() const {
    if (!pageControl_) return -1;
    auto& v = pageControl_->pages_;
    return int(std::find(v.begin(), v.end(), this) - v.begin());
}

// If the active tab is hidden and no other is visible, the page control ends up with no active
// page. Showing a tab does not activate it.
void TabSheet::SetTabVisible(bool v) {
    if (v == tabVisible_) return;
    tabVisible_ = v;
    Changed(Prop::TabVisible);
    // Hiding the active tab moves to the next visible one.
    if (!v && pageControl_ && pageControl_->ActivePage() == this)
        pageControl_->SetActivePage(pageControl_->FindNextPage(this, true));
}

PageControl::~PageControl() {
    // Sheets that outlive the control must not call back into it from their destructors.
    for (TabSheet* p : pages_) p->pageControl_ = nullptr;
}

void PageControl::InsertPage(TabSheet* p) {
    pages_.push_back(p);
    // Set before activation, since SetActivePage throws for a sheet that does not point back here.
    p->pageControl_ = this;
    if (!active_) SetActivePage(p);
    Changed(Prop::Items);
}

void PageControl::RemovePage(TabSheet* p) {
    std::erase(pages_, p);
    p->pageControl_ = nullptr;
    if (active_ == p) {
        // Cleared first so that SetActivePage sees no old page and leaves the departing sheet
        // alone, which may already be in its destructor.
        active_ = nullptr;
        for (TabSheet* s : pages_)
            if (s->TabVisible()) {
                SetActivePage(s);
                break;
            }
    }
    Changed(Prop::Items);
}

int PageControl::ActivePageIndex() const {
    if (!active_) return -1;
    return int(std::find(pages_.begin(), pages_.end(), active_) - pages_.begin());
}

void PageControl::SetActivePage(TabSheet* page) {
    if (page == active_) return;
    if (page && page->pageControl_ != this) throw core::Exception("The sheet does not belong to this page control");
    TabSheet* old = active_;
    // Updated before the handlers run, so OnHide and OnShow already see the new page as active.
    // OnChanging and OnChange are not raised here; they belong to UserSelectPage.
    active_ = page;
    if (old) {
        old->SetVisible(false);
        if (old->OnHide) old->OnHide(old);
    }
    if (page) {
        page->SetVisible(true);
        if (page->OnShow) page->OnShow(page);
    }
    Changed(Prop::ActivePage);
}

void PageControl::UserSelectPage(TabSheet* page) {
    if (!page || page == active_ || !page->TabVisible() || !page->Enabled()) return;
    bool allow = true;
    // The handler can veto the switch by setting allow to false.
    if (OnChanging) OnChanging(this, allow);
    if (!allow) return;
    SetActivePage(page);
    if (OnChange) OnChange(this);
}

TabSheet* PageControl::FindNextPage(TabSheet* current, bool forward) const {
    const int n = PageCount();
    if (n == 0) return nullptr;
    auto it = std::find(pages_.begin(), pages_.end(), current);
    // For an unknown sheet the start is chosen so that the first step lands on page 0 going
    // forward or on the last page going back.
    int start = it == pages_.end() ? (forward ? n - 1 : 0) : int(it - pages_.begin());
    int i = start;
    for (int k = 0; k < n; ++k) {
        // Wraps around: with three pages, forward from index 2 tries 0, then 1. Null means no
        // other tab is visible.
        i = forward ? (i + 1) % n : (i + n - 1) % n;
        if (pages_[size_t(i)]->TabVisible() && pages_[size_t(i)] != current) return pages_[size_t(i)];
    }
    return nullptr;
}

// ---- progress bar -------------------------------------------------------------------------

void ProgressBar::SetPosition(int v) {
    // The upper bound is never below the lower one, as std::clamp requires; with a maximum under
    // the minimum the position is the minimum.
    v = std::clamp(v, min_, std::max(min_, max_));
    if (v == position_) return;
    position_ = v;
    Changed(Prop::Position);
}

// ---- string grid ---------------------------------------------------------------------------

void StringGrid::Resize() {
    cells_.resize(size_t(rows_));
    for (auto& r : cells_) r.resize(size_t(cols_));
    widths_.resize(size_t(cols_), 64);
}

void StringGrid::SetColCount(int n) {
    cols_ = std::max(1, n);
    Resize();
    Changed(Prop::Columns);
}

void StringGrid::SetRowCount(int n) {
    rows_ = std::max(1, n);
    Resize();
    // The selection moves to the last row when its own row is cut off.
    if (row_ >= rows_) row_ = rows_ - 1;
    Changed(Prop::Rows);
}

// Reading outside the grid gives an empty string, while SetCells throws there. The static string
// keeps the returned reference valid.
const std::string& StringGrid::Cells(int col, int row) const {
    static const std::string empty;
    if (row < 0 || row >= int(cells_.size()) || col < 0 || col >= int(cells_[size_t(row)].size())) return empty;
    return cells_[size_t(row)][size_t(col)];
}

void StringGrid::SetCells(int col, int row, std::string text) {
    if (row < 0 || col < 0) throw core::EListError("Grid index out of range");
    // Storage may lag behind the counts, so it is brought up to size here. This does not add rows
    // or columns, so an index past the counts still throws below.
    if (row >= rows_ || col >= cols_ || cells_.size() < size_t(rows_)) Resize();
    if (row >= rows_ || col >= cols_) throw core::EListError("Grid index out of range");
    cells_[size_t(row)][size_t(col)] = std::move(text);
    Changed(Prop::Rows);
}

void StringGrid::SetRow(int r) {
    // Fixed rows cannot be selected: with one fixed row out of five the range is 1 to 4.
    row_ = std::clamp(r, fixedRows_, std::max(fixedRows_, rows_ - 1));
    Changed(Prop::FocusedRow);
}

int StringGrid::ColWidths(int c) const { return c >= 0 && c < int(widths_.size()) ? widths_[size_t(c)] : 64; }

void StringGrid::SetColWidths(int c, int w) {
    if (c < 0) return;
    // A width may be set before its column exists, and is still there when SetColCount grows to
    // include it.
    if (c >= int(widths_.size())) widths_.resize(size_t(c + 1), 64);
    widths_[size_t(c)] = w;
    Changed(Prop::Columns);
}

void StringGrid::DefaultKeyDown(Word& key, ShiftState) {
    if (key == VK_DOWN) SetRow(row_ + 1);
    else if (key == VK_UP) SetRow(row_ - 1);
}

// ---- timer -------------------------------------------------------------------------------------

Timer::Timer(Component* owner) : Component(owner) { Restart(); }

Timer::~Timer() {
    // The service must not keep a timer that is being destroyed.
    if (running_) Application->Timers().Stop(*this);
}

void Timer::Restart() {
    // Stopped before starting again, so a changed interval takes effect through a fresh
    // registration.
    if (running_) Application->Timers().Stop(*this);
    running_ = enabled_ && interval_ > 0 && !Destroying();
    if (running_) Application->Timers().Start(*this);
}

void Timer::SetInterval(int ms) {
    if (ms == interval_) return;
    interval_ = ms;
    Restart();
}

void Timer::SetEnabled(bool v) {
    // Enabling again is skipped only if the timer is really running; one enabled but idle gets
    // another try.
    if (v == enabled_ && (running_ || !v)) return;
    enabled_ = v;
    Restart();
}

void Timer::Fire() {
    // A tick that arrives after the timer was stopped is ignored.
    if (!running_ || !OnTimer) return;
    Application->Dispatch(this, [this] { OnTimer(this); });
}

}  // namespace ui
