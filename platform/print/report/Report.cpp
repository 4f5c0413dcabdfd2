#include "platform/print/report/Report.h"

#include <algorithm>
#include <cmath>

#include "platform/core/DateTime.h"
#include "platform/core/Format.h"
#include "platform/db/DataSet.h"
#include "platform/print/Delivery.h"
#include "platform/print/PdfCanvas.h"
#include "platform/print/PrintSession.h"

namespace print::report {

namespace {

constexpr double kPt = 25.4 / 72.0;  // mm per point

db::Field* FieldOf(db::DataSet* ds, const std::string& name) {
    if (!ds || name.empty() || !ds->Active()) return nullptr;
    return ds->FieldByName(name);
}

}  // namespace

double TextWidthMm(const std::string& text, const PdfFont& font) { return TextWidthPt(text, font) * kPt; }

std::vector<std::string> WrapText(const std::string& text, const PdfFont& font, double widthMm) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        std::string paragraph = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!paragraph.empty() && paragraph.back() == '\r') paragraph.pop_back();
        std::string line;
        std::size_t i = 0;
        bool any = false;
        while (i < paragraph.size()) {
            std::size_t j = paragraph.find(' ', i);
            std::string word = paragraph.substr(i, j == std::string::npos ? std::string::npos : j - i);
            i = j == std::string::npos ? paragraph.size() : j + 1;
            std::string candidate = line.empty() ? word : line + " " + word;
            if (TextWidthMm(candidate, font) <= widthMm || (line.empty() && word.empty())) {
                line = candidate;
                continue;
            }
            if (!line.empty()) {
                lines.push_back(line);
                any = true;
            }
            // A word wider than the box is cut where it stops fitting.
            while (TextWidthMm(word, font) > widthMm && word.size() > 1) {
                std::size_t cut = word.size() - 1;
                while (cut > 1 && TextWidthMm(word.substr(0, cut), font) > widthMm) --cut;
                while (cut > 1 && (static_cast<unsigned char>(word[cut]) & 0xC0) == 0x80) --cut;  // whole UTF-8 letters
                lines.push_back(word.substr(0, cut));
                any = true;
                word = word.substr(cut);
            }
            line = word;
        }
        if (!line.empty() || !any) lines.push_back(line);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
}

// ---- elements ----

void TextElement::DrawText(const DrawContext& ctx, double x, double y, const std::string& whole) {
    if (whole.empty()) return;
    std::string text = whole;
    double w = TextWidthMm(text, font_);
    if (clipped_ && w > Width() + 1e-9) {
        // Drop whole characters from the end until the rest fits.
        while (!text.empty() && w > Width() + 1e-9) {
            std::size_t n = text.size() - 1;
            while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
            text.resize(n);
            w = TextWidthMm(text, font_);
        }
        if (text.empty()) return;
    }
    double tx = x;
    if (align_ == Align::Right) tx = x + Width() - w;
    else if (align_ == Align::Center) tx = x + (Width() - w) / 2;
    PageItem item;
    item.kind = PageItem::Kind::Text;
    item.x = tx;
    item.y = y;
    item.w = w;
    item.h = font_.size * kPt;
    item.text = std::move(text);
    item.font = font_;
    item.gray = gray_;
    item.anchor = align_ == Align::Right ? 1.0 : align_ == Align::Center ? 0.5 : 0.0;
    ctx.report.Emit(std::move(item));
}

std::string DBText::Text() const {
    std::string text;
    if (db::Field* f = FieldOf(dataSet_, dataField_)) {
        if (!displayFormat_.empty() && f->IsNumeric() && !f->IsNull())
            text = core::FormatFloat(displayFormat_, f->AsFloat());
        else if (!displayFormat_.empty() && f->IsDateTime() && !f->IsNull())
            text = core::FormatDateTime(displayFormat_, f->AsDateTime());
        else text = f->DisplayText();
    }
    return text;
}

std::string Memo::Source() const {
    if (db::Field* f = FieldOf(dataSet_, dataField_)) return f->AsString();
    return text_;
}

std::vector<std::string> Memo::WrappedLines(const DrawContext&) const { return WrapText(Source(), Font(), Width()); }

double Memo::MeasureHeight(const DrawContext& ctx) {
    if (!stretch_) return Height();
    return std::max(Height(), static_cast<double>(WrappedLines(ctx).size()) * LineHeight());
}

void Memo::Draw(const DrawContext& ctx, double x, double y) {
    std::vector<std::string> lines = WrappedLines(ctx);
    std::size_t fit =
        stretch_ ? lines.size() : static_cast<std::size_t>(std::max(0.0, std::floor(Height() / LineHeight() + 1e-9)));
    for (std::size_t i = 0; i < lines.size() && i < fit; ++i)
        DrawText(ctx, x, y + static_cast<double>(i) * LineHeight(), lines[i]);
}

void Shape::Draw(const DrawContext& ctx, double x, double y) {
    PageItem item;
    item.x = x;
    item.y = y;
    item.pen = pen_;
    switch (kind_) {
        case Kind::HorizontalLine:
            item.kind = PageItem::Kind::Line;
            item.w = Width();
            break;
        case Kind::VerticalLine:
            item.kind = PageItem::Kind::Line;
            item.h = Height();
            break;
        case Kind::Rectangle:
            item.kind = PageItem::Kind::Rect;
            item.w = Width();
            item.h = Height();
            break;
        case Kind::FilledRectangle:
            item.kind = PageItem::Kind::Fill;
            item.w = Width();
            item.h = Height();
            item.gray = gray_;
            break;
    }
    ctx.report.Emit(std::move(item));
}

void Image::Draw(const DrawContext& ctx, double x, double y) {
    std::string bytes = picture_;
    if (db::Field* f = FieldOf(dataSet_, dataField_)) {
        bytes.clear();
        if (!f->IsNull()) {
            db::Blob blob = f->AsBytes();
            bytes.assign(blob.begin(), blob.end());
        }
    }
    if (bytes.empty()) return;
    PageItem item;
    item.kind = PageItem::Kind::Image;
    item.x = x, item.y = y, item.w = Width(), item.h = Height();
    item.text = std::move(bytes);
    ctx.report.Emit(std::move(item));
}

void BarcodeElement::Draw(const DrawContext& ctx, double x, double y) {
    std::string data = data_;
    if (db::Field* f = FieldOf(dataSet_, dataField_)) data = f->AsString();
    if (data.empty()) return;
    PageItem item;
    item.kind = PageItem::Kind::Barcode;
    item.x = x, item.y = y, item.w = Width(), item.h = Height();
    item.text = std::move(data);
    item.symbology = symbology_;
    ctx.report.Emit(std::move(item));
}

void SystemData::Draw(const DrawContext& ctx, double x, double y) {
    switch (kind_) {
        case Kind::PageNumber: DrawText(ctx, x, y, prefix_ + std::to_string(ctx.page)); break;
        case Kind::PageOfPages: {
            // The total is known only when every page is laid out; the text is
            // finished then (right alignment is measured with a wide placeholder).
            DrawText(ctx, x, y, prefix_ + std::to_string(ctx.page) + "/" + "\x01");
            break;
        }
        case Kind::DateTime:
            DrawText(ctx, x, y, prefix_ + core::FormatDateTime("dd/mm/yyyy hh:nn:ss", ctx.report.PrintedAt()));
            break;
        case Kind::DetailCount: DrawText(ctx, x, y, prefix_ + std::to_string(ctx.report.DetailCount())); break;
    }
}

void DBCalc::Accumulate() {
    if (kind_ == Kind::Count) {
        value_ += 1;
        return;
    }
    if (db::Field* f = FieldOf(dataSet_, dataField_))
        if (!f->IsNull()) value_ += f->AsFloat();
}

void DBCalc::Draw(const DrawContext& ctx, double x, double y) {
    DrawText(ctx, x, y, core::FormatFloat(displayFormat_, value_));
}

// ---- bands ----

Element* Band::Find(const std::string& name) const {
    for (const auto& e : elements_)
        if (e->Name() == name) return e.get();
    return nullptr;
}

void Band::Remove(Element* element) {
    elements_.erase(
        std::remove_if(elements_.begin(), elements_.end(), [element](const auto& e) { return e.get() == element; }),
        elements_.end());
}

double Band::MeasureHeight(const DrawContext& ctx) {
    double h = height_;
    for (const auto& e : elements_)
        if (e->Visible()) h = std::max(h, e->Top() + e->MeasureHeight(ctx));
    return h;
}

void Band::Draw(const DrawContext& ctx, double y) {
    double x0 = ctx.report.Page().marginLeft;
    for (const auto& e : elements_)
        if (e->Visible()) e->Draw(ctx, x0 + e->Left(), y + e->Top());
}

void PageSetup::SetLandscape(bool v) {
    if (v != Landscape()) std::swap(width, height);
}

std::vector<std::string> LaidOutPage::Texts() const {
    std::vector<std::string> out;
    for (const PageItem& item : items)
        if (item.kind == PageItem::Kind::Text) out.push_back(item.text);
    return out;
}

// ---- the engine ----

namespace {

bool WaitsForPageCount(const PageItem& item) {
    return item.kind == PageItem::Kind::Text && item.text.find('\x01') != std::string::npos;
}

// The placeholder becomes the page count; the text grows from its anchor.
void FinishPageCount(PageItem& item, int total) {
    if (!WaitsForPageCount(item)) return;
    double before = TextWidthMm(item.text, item.font);
    item.text.replace(item.text.find('\x01'), 1, std::to_string(total));
    double after = TextWidthMm(item.text, item.font);
    item.w = after;
    item.x -= (after - before) * item.anchor;
}

void DrawItem(PdfCanvas& pdf, const PageItem& item) {
    auto pt = [](double mm) { return MmToPt(mm); };
    switch (item.kind) {
        case PageItem::Kind::Text: pdf.Text(pt(item.x), pt(item.y), item.text, item.font, 100, item.gray); break;
        case PageItem::Kind::Line:
            pdf.Line(pt(item.x), pt(item.y), pt(item.x + item.w), pt(item.y + item.h), item.pen);
            break;
        case PageItem::Kind::Rect: pdf.Rect(pt(item.x), pt(item.y), pt(item.w), pt(item.h), item.pen); break;
        case PageItem::Kind::Fill: pdf.FillRect(pt(item.x), pt(item.y), pt(item.w), pt(item.h), item.gray); break;
        case PageItem::Kind::Image: pdf.Image(pt(item.x), pt(item.y), pt(item.w), pt(item.h), item.text); break;
        case PageItem::Kind::Barcode:
            DrawBarcode(pdf, EncodeBarcode(item.symbology, item.text), pt(item.x), pt(item.y), pt(item.w), pt(item.h));
            break;
    }
}

}  // namespace

class Report::Engine {
public:
    explicit Engine(Report& r) : r_(r) {}

    void Run() {
        r_.pages_.clear();
        r_.detailCount_ = 0;
        r_.printedAt_ = core::Now();
        ResetSums(r_.summary);
        for (auto& g : r_.groups_) ResetSums(g->footer);
        db::DataSet* ds = r_.dataSet_;
        // The first page's header shows the first row, also when laid out again.
        if (ds && ds->Active()) ds->First();
        NewPage();
        PrintBand(r_.title);
        if (ds && ds->Active()) {
            ds->DisableControls();
            try {
                Walk(*ds);
            } catch (...) {
                ds->EnableControls();
                throw;
            }
            ds->EnableControls();
        }
        if (r_.summaryNewPage_) {
            EndPage();
            NewPage();
        }
        PrintBand(r_.summary);
        EndPage();
        FinishPageCounts();
    }

private:
    DrawContext Ctx() { return DrawContext{r_, static_cast<int>(r_.pages_.size()) - 1 + r_.firstPage_}; }

    double Bottom() {
        DrawContext ctx = Ctx();
        double footer = r_.pageFooter.Visible() ? r_.pageFooter.MeasureHeight(ctx) : 0;
        return r_.page_.height - r_.page_.marginBottom - footer;
    }

    void NewPage() {
        if (r_.stream_ && !r_.pages_.empty()) r_.DrawPage(r_.pages_.back());
        r_.pages_.emplace_back();
        y_ = r_.page_.marginTop;
        pageTop_ = y_;
        if (!r_.watermark_.text.empty()) {
            PageItem mark;
            mark.kind = PageItem::Kind::Text;
            mark.font.size = r_.watermark_.size;
            mark.text = r_.watermark_.text;
            mark.w = TextWidthMm(mark.text, mark.font);
            mark.x = (r_.page_.width - mark.w) / 2;
            mark.y = (r_.page_.height - mark.font.size * kPt) / 2;
            mark.gray = r_.watermark_.gray;
            r_.Emit(std::move(mark));
        }
        PrintBand(r_.pageHeader);
        PrintBand(r_.columnHeader);
        if (inGroups_)
            for (auto& g : r_.groups_)
                if (g->reprintHeader) PrintBand(g->header);
        pageTop_ = y_;
    }

    void EndPage() {
        if (r_.pageFooter.Visible()) {
            DrawContext ctx = Ctx();
            RunHook(r_.pageFooter.BeforePrint, r_.pageFooter);
            if (r_.pageFooter.Visible()) {
                double h = r_.pageFooter.MeasureHeight(ctx);
                r_.pageFooter.Draw(ctx, r_.page_.height - r_.page_.marginBottom - h);
            }
            r_.pageFooter.SetVisible(true);
        }
    }

    static void RunHook(const std::function<void(Band&)>& hook, Band& band) {
        if (hook) hook(band);
    }

    // Prints a band where the page has room, starting a page when it has not.
    // `collect`: the dataset whose row this band prints, for the sums.
    void PrintBand(Band& band, db::DataSet* collect = nullptr) {
        if (band.Empty() && band.Height() == 0 && !band.BeforePrint) return;
        bool wasVisible = band.Visible();
        RunHook(band.BeforePrint, band);
        if (band.Visible()) {
            double h = band.MeasureHeight(Ctx());
            if (y_ + h > Bottom() + 1e-9 && y_ > FirstBodyY() + 1e-9) {
                EndPage();
                NewPage();
            }
            band.Draw(Ctx(), y_);
            y_ += h;
            RunHook(band.AfterPrint, band);
        }
        if (collect) CollectSums(collect);
        band.SetVisible(wasVisible);
    }

    // Where the body of a page starts, so a band taller than a page still prints.
    double FirstBodyY() { return pageTop_; }

    bool Fits(double h) { return y_ + h <= Bottom() + 1e-9; }

    std::vector<std::string> Keys(db::DataSet&) {
        std::vector<std::string> keys;
        for (auto& g : r_.groups_) {
            if (g->key) keys.push_back(g->key());
            else keys.push_back(r_.dataSet_->FieldByName(g->keyField)->AsString());
        }
        return keys;
    }

    static std::size_t FirstChange(const std::vector<std::string>& a, const std::vector<std::string>& b) {
        for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
            if (a[i] != b[i]) return i;
        return std::min(a.size(), b.size());
    }

    void Walk(db::DataSet& ds) {
        ds.First();
        bool first = true;
        std::vector<std::string> keys;
        while (!ds.Eof()) {
            std::vector<std::string> now = Keys(ds);
            std::size_t from = first ? 0 : FirstChange(keys, now);
            for (std::size_t i = from; i < r_.groups_.size(); ++i) {
                Group& g = *r_.groups_[i];
                if (g.newPage && !first && i == from) {
                    EndPage();
                    NewPage();
                }
                if (g.keepTogether) {
                    DrawContext ctx = Ctx();
                    double need = g.header.MeasureHeight(ctx) + r_.detail.MeasureHeight(ctx);
                    if (!Fits(need) && y_ > pageTop_) {
                        EndPage();
                        NewPage();
                    }
                }
                PrintBand(g.header);
            }
            inGroups_ = !r_.groups_.empty();
            keys = now;
            first = false;

            ++r_.detailCount_;
            PrintBand(r_.detail, &ds);
            for (auto& sub : r_.subDetails_) PrintSubDetail(*sub);

            ds.Next();
            std::vector<std::string> next = ds.Eof() ? std::vector<std::string>{} : Keys(ds);
            std::size_t closeFrom = ds.Eof() ? 0 : FirstChange(keys, next);
            if (closeFrom < r_.groups_.size()) {
                // The footers belong to the rows just printed: step back while they print.
                if (!ds.Eof()) ds.Prior();
                for (std::size_t i = r_.groups_.size(); i-- > closeFrom;) {
                    Group& g = *r_.groups_[i];
                    inGroups_ = i > 0;
                    PrintBand(g.footer);
                    ResetSums(g.footer);
                }
                if (!ds.Eof()) ds.Next();
                else break;
            }
        }
        inGroups_ = false;
    }

    void PrintSubDetail(SubDetail& sub) {
        if (sub.BeforeOpen) sub.BeforeOpen(sub);
        if (!sub.dataSet || !sub.dataSet->Active()) return;
        sub.dataSet->First();
        if (sub.dataSet->Eof()) return;
        PrintBand(sub.header);
        while (!sub.dataSet->Eof()) {
            PrintBand(sub.detail, sub.dataSet);
            sub.dataSet->Next();
        }
        PrintBand(sub.footer);
        ResetSums(sub.footer);
    }

    void CollectSums(db::DataSet* advanced) {
        auto collect = [&](Band& b) {
            for (const auto& e : b.Elements())
                if (auto* calc = dynamic_cast<DBCalc*>(e.get())) {
                    db::DataSet* own = calc->DataSet() ? calc->DataSet() : r_.dataSet_;
                    if (own == advanced) calc->Accumulate();
                }
        };
        collect(r_.summary);
        for (auto& g : r_.groups_) collect(g->footer);
        for (auto& s : r_.subDetails_) collect(s->footer);
    }

    static void ResetSums(Band& b) {
        for (const auto& e : b.Elements())
            if (auto* calc = dynamic_cast<DBCalc*>(e.get())) calc->Reset();
    }

    void FinishPageCounts() {
        int total = static_cast<int>(r_.pages_.size()) + r_.firstPage_ - 1;
        for (LaidOutPage& page : r_.pages_)
            for (PageItem& item : page.items) FinishPageCount(item, total);
    }

    Report& r_;
    double y_ = 0;
    double pageTop_ = 0;
    bool inGroups_ = false;
};

Report::Report() = default;
Report::~Report() = default;

Group& Report::AddGroup(std::string keyField) {
    groups_.push_back(std::make_unique<Group>());
    groups_.back()->keyField = std::move(keyField);
    return *groups_.back();
}

SubDetail& Report::AddSubDetail(db::DataSet* dataSet) {
    subDetails_.push_back(std::make_unique<SubDetail>());
    subDetails_.back()->dataSet = dataSet;
    return *subDetails_.back();
}

void Report::Emit(PageItem item) {
    if (pages_.empty()) pages_.emplace_back();
    pages_.back().items.push_back(std::move(item));
}

const std::vector<LaidOutPage>& Report::Prepare() {
    Engine(*this).Run();
    return pages_;
}

void Report::DrawPage(LaidOutPage& page) {
    PdfCanvas& pdf = *stream_;
    pdf.AddPage(MmToPt(page_.width), MmToPt(page_.height));
    for (PageItem& item : page.items) {
        if (WaitsForPageCount(item)) {
            later_.push_back({pdf.Later(), std::move(item)});
            continue;
        }
        DrawItem(pdf, item);
    }
    std::vector<PageItem>().swap(page.items);  // drawn: only the count of pages stays
}

void Report::FinishLater(int total) {
    for (Later& later : later_) {
        FinishPageCount(later.item, total);
        stream_->BeginLater(later.mark);
        DrawItem(*stream_, later.item);
        stream_->EndLater();
    }
    later_.clear();
}

void Report::Render(PdfCanvas& pdf) {
    struct Streaming {
        Report& r;
        ~Streaming() {
            r.stream_ = nullptr;
            r.later_.clear();
        }
    } streaming{*this};
    stream_ = &pdf;
    later_.clear();
    Engine(*this).Run();
    DrawPage(pages_.back());
    FinishLater(static_cast<int>(pages_.size()) + firstPage_ - 1);
}

std::string Report::ToPdf() {
    PdfCanvas pdf;
    Render(pdf);
    return pdf.Bytes();
}

void Report::SaveToPdf(const std::string& path) {
    PdfCanvas pdf(path);
    Render(pdf);
    pdf.Commit();
}

bool Report::Preview(PrintPolicy* policy, PrintSink* sink) {
    std::string pdf = ToPdf();
    std::shared_ptr<PrintPolicy> held = policy ? nullptr : DefaultPolicy();
    PrintPolicy& p = policy ? *policy : *held;
    bool print = p.PreviewPdf(pdf, PreviewRequest{title_, TBotaoImprimir::Ativo});
    if (print) {
        std::shared_ptr<PrintSink> heldSink = sink ? nullptr : Session().Sink();
        (sink ? *sink : *heldSink).DeliverPdf(pdf, title_, {true, {}, printer_});
    }
    return print;
}

void Report::Print(PrintSink* sink) {
    std::string pdf = ToPdf();
    std::shared_ptr<PrintSink> held = sink ? nullptr : Session().Sink();
    (sink ? *sink : *held).DeliverPdf(pdf, title_, {true, {}, printer_});
}

}  // namespace print::report
