#pragma once
// A small banded report engine for the windows' reports and the run-time
// listings. A report walks its dataset and prints bands (title, page header,
// column header, group header/footer, detail, sub-details, summary, page
// footer) holding elements (labels, data texts, memos, lines and boxes, images,
// barcodes, page numbers, sums). Positions are in millimetres from the band's
// top left. Before-print hooks are where the windows' band events go.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/print/Barcode.h"
#include "platform/print/PdfCanvas.h"
#include "platform/print/PrintPolicy.h"

namespace db {
class DataSet;
}

namespace print::report {

enum class Align { Left, Center, Right };

class Report;
class Band;

// Where an element is drawn and what it needs to know while drawing.
struct DrawContext {
    Report& report;
    int page;  // 1-based
};

class Element {
public:
    virtual ~Element() = default;
    const std::string& Name() const { return name_; }
    void SetName(std::string v) { name_ = std::move(v); }
    double Left() const { return left_; }
    void SetLeft(double v) { left_ = v; }
    double Top() const { return top_; }
    void SetTop(double v) { top_ = v; }
    double Width() const { return width_; }
    void SetWidth(double v) { width_ = v; }
    double Height() const { return height_; }
    void SetHeight(double v) { height_ = v; }
    bool Visible() const { return visible_; }
    void SetVisible(bool v) { visible_ = v; }
    void SetBounds(double left, double top, double width, double height) {
        left_ = left, top_ = top, width_ = width, height_ = height;
    }

    // The height the element needs (memos grow with their text).
    virtual double MeasureHeight(const DrawContext&) { return height_; }
    virtual void Draw(const DrawContext& ctx, double x, double y) = 0;
    // Called once per printed band, before drawing (sums collect their values).
    virtual void Collect() {}

private:
    std::string name_;
    double left_ = 0, top_ = 0, width_ = 30, height_ = 5;
    bool visible_ = true;
};

class TextElement : public Element {
public:
    const PdfFont& Font() const { return font_; }
    PdfFont& Font() { return font_; }
    void SetFont(PdfFont v) { font_ = v; }
    Align Alignment() const { return align_; }
    void SetAlignment(Align v) { align_ = v; }
    double Gray() const { return gray_; }
    void SetGray(double v) { gray_ = v; }  // 0 black .. 1 white
    // A clipped text keeps to the element's width: characters that would run
    // over the next element are left out.
    bool Clipped() const { return clipped_; }
    void SetClipped(bool v) { clipped_ = v; }

protected:
    void DrawText(const DrawContext& ctx, double x, double y, const std::string& text);

private:
    PdfFont font_;
    Align align_ = Align::Left;
    double gray_ = 0;
    bool clipped_ = false;
};

class Label : public TextElement {
public:
    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string v) { caption_ = std::move(v); }
    void Draw(const DrawContext& ctx, double x, double y) override { DrawText(ctx, x, y, caption_); }

private:
    std::string caption_;
};

// A field of a dataset, shown with its display text (DisplayFormat applied) or
// with the element's own mask when one is set.
class DBText : public TextElement {
public:
    db::DataSet* DataSet() const { return dataSet_; }
    void SetDataSet(db::DataSet* v) { dataSet_ = v; }
    const std::string& DataField() const { return dataField_; }
    void SetDataField(std::string v) { dataField_ = std::move(v); }
    const std::string& DisplayFormat() const { return displayFormat_; }
    void SetDisplayFormat(std::string v) { displayFormat_ = std::move(v); }
    std::string Text() const;
    void Draw(const DrawContext& ctx, double x, double y) override { DrawText(ctx, x, y, Text()); }
    // Lets the code change what prints (the windows' OnGetText).
    std::function<void(DBText& sender, std::string& text)> OnGetText;

private:
    db::DataSet* dataSet_ = nullptr;
    std::string dataField_;
    std::string displayFormat_;
};

// Text wrapped at word boundaries to the element's width with the font's
// metrics; with Stretch the band grows to hold every line.
class Memo : public TextElement {
public:
    const std::string& Lines() const { return text_; }
    void SetLines(std::string v) { text_ = std::move(v); }
    db::DataSet* DataSet() const { return dataSet_; }
    void SetDataSet(db::DataSet* v) { dataSet_ = v; }
    const std::string& DataField() const { return dataField_; }
    void SetDataField(std::string v) { dataField_ = std::move(v); }
    bool Stretch() const { return stretch_; }
    void SetStretch(bool v) { stretch_ = v; }
    double LineHeight() const { return font_size_factor_ * Font().size * 25.4 / 72.0; }

    std::vector<std::string> WrappedLines(const DrawContext& ctx) const;
    double MeasureHeight(const DrawContext& ctx) override;
    void Draw(const DrawContext& ctx, double x, double y) override;

private:
    std::string Source() const;
    std::string text_;
    db::DataSet* dataSet_ = nullptr;
    std::string dataField_;
    bool stretch_ = true;
    double font_size_factor_ = 1.2;
};

class Shape : public Element {
public:
    enum class Kind { HorizontalLine, VerticalLine, Rectangle, FilledRectangle };
    Kind ShapeKind() const { return kind_; }
    void SetShapeKind(Kind v) { kind_ = v; }
    double PenWidth() const { return pen_; }
    void SetPenWidth(double v) { pen_ = v; }
    double Gray() const { return gray_; }
    void SetGray(double v) { gray_ = v; }
    void Draw(const DrawContext& ctx, double x, double y) override;

private:
    Kind kind_ = Kind::HorizontalLine;
    double pen_ = 0.5;  // points
    double gray_ = 0.8;
};

// A PNG or JPEG picture: fixed bytes (a logo) or a BLOB field. An unreadable
// picture leaves the box empty.
class Image : public Element {
public:
    const std::string& Picture() const { return picture_; }
    void SetPicture(std::string bytes) { picture_ = std::move(bytes); }
    void SetDataSet(db::DataSet* v) { dataSet_ = v; }
    void SetDataField(std::string v) { dataField_ = std::move(v); }
    void Draw(const DrawContext& ctx, double x, double y) override;

private:
    std::string picture_;
    db::DataSet* dataSet_ = nullptr;
    std::string dataField_;
};

class BarcodeElement : public Element {
public:
    print::Symbology Symbology() const { return symbology_; }
    void SetSymbology(print::Symbology v) { symbology_ = v; }
    const std::string& Data() const { return data_; }
    void SetData(std::string v) { data_ = std::move(v); }
    void SetDataSet(db::DataSet* v) { dataSet_ = v; }
    void SetDataField(std::string v) { dataField_ = std::move(v); }
    void Draw(const DrawContext& ctx, double x, double y) override;

private:
    print::Symbology symbology_ = print::Symbology::Code128;
    std::string data_;
    db::DataSet* dataSet_ = nullptr;
    std::string dataField_;
};

// Page number, "page of pages", the print date-time, or the number of detail
// rows printed so far; `Prefix` goes before it ("Página: ").
class SystemData : public TextElement {
public:
    enum class Kind { PageNumber, PageOfPages, DateTime, DetailCount };
    Kind DataKind() const { return kind_; }
    void SetDataKind(Kind v) { kind_ = v; }
    const std::string& Prefix() const { return prefix_; }
    void SetPrefix(std::string v) { prefix_ = std::move(v); }
    void Draw(const DrawContext& ctx, double x, double y) override;

private:
    Kind kind_ = Kind::PageNumber;
    std::string prefix_;
};

// Sum or count of a field over the rows printed since the band that holds it
// last printed (a group footer totals its group, the summary the report). It
// counts the rows of its own dataset: a sum over items in the summary adds every
// item once, a sum over orders every order once. Without a dataset it counts the
// report's rows.
class DBCalc : public TextElement {
public:
    enum class Kind { Sum, Count };
    Kind CalcKind() const { return kind_; }
    void SetCalcKind(Kind v) { kind_ = v; }
    db::DataSet* DataSet() const { return dataSet_; }
    void SetDataSet(db::DataSet* v) { dataSet_ = v; }
    void SetDataField(std::string v) { dataField_ = std::move(v); }
    const std::string& DisplayFormat() const { return displayFormat_; }
    void SetDisplayFormat(std::string v) { displayFormat_ = std::move(v); }
    double Value() const { return value_; }
    void Accumulate();
    void Reset() { value_ = 0; }
    void Draw(const DrawContext& ctx, double x, double y) override;

private:
    Kind kind_ = Kind::Sum;
    db::DataSet* dataSet_ = nullptr;
    std::string dataField_;
    std::string displayFormat_ = "#,##0.00";
    double value_ = 0;
};

class Band {
public:
    double Height() const { return height_; }
    void SetHeight(double v) { height_ = v; }
    bool Visible() const { return visible_; }
    void SetVisible(bool v) { visible_ = v; }
    // The band's own printing switch for the current pass (hooks set it).
    template <class T>
    T& Add() {
        auto element = std::make_unique<T>();
        T& ref = *element;
        elements_.push_back(std::move(element));
        return ref;
    }
    Element* Find(const std::string& name) const;
    const std::vector<std::unique_ptr<Element>>& Elements() const { return elements_; }
    void Remove(Element* element);

    // Height once memos have stretched.
    double MeasureHeight(const DrawContext& ctx);
    void Draw(const DrawContext& ctx, double y);
    bool Empty() const { return elements_.empty(); }

    // Runs before each printing; it may hide the band or change its elements.
    std::function<void(Band& sender)> BeforePrint;
    std::function<void(Band& sender)> AfterPrint;

private:
    double height_ = 0;
    bool visible_ = true;
    std::vector<std::unique_ptr<Element>> elements_;
};

// Rows with the same value of `KeyField` (or of `Key`, when set) form a group.
struct Group {
    std::string keyField;
    std::function<std::string()> key;
    Band header;
    Band footer;
    bool newPage = false;        // each group after the first starts a page
    bool keepTogether = false;   // header and first row are not split over pages
    bool reprintHeader = false;  // the header repeats at the top of a continued page
};

// Rows of a detail dataset printed under every master row (a sub-report).
struct SubDetail {
    db::DataSet* dataSet = nullptr;
    Band header;
    Band detail;
    Band footer;
    // Before the detail rows print: reopen the detail query for the master row.
    std::function<void(SubDetail& sender)> BeforeOpen;
};

struct PageSetup {
    double width = 210, height = 297;  // mm, A4 portrait
    double marginLeft = 10, marginTop = 10, marginRight = 10, marginBottom = 10;
    bool Landscape() const { return width > height; }
    void SetLandscape(bool v);
    double PrintableWidth() const { return width - marginLeft - marginRight; }
};

struct Watermark {
    std::string text;  // empty: none
    double size = 60;  // points
    double gray = 0.85;
};

// One drawing operation of a laid-out page, in mm from the page's top left.
struct PageItem {
    enum class Kind { Text, Line, Rect, Fill, Image, Barcode };
    Kind kind = Kind::Text;
    double x = 0, y = 0, w = 0, h = 0;
    std::string text;  // Text: UTF-8; Image: bytes; Barcode: data
    PdfFont font;
    double gray = 0;
    double pen = 0.5;
    print::Symbology symbology = print::Symbology::Code128;
    double anchor = 0;  // 0 left, 0.5 centre, 1 right: how a text grows when finished late
};

struct LaidOutPage {
    std::vector<PageItem> items;
    // The page's texts in drawing order, for tests and previews.
    std::vector<std::string> Texts() const;
};

class Report {
public:
    Report();
    ~Report();
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    const std::string& Title() const { return title_; }
    void SetTitle(std::string v) { title_ = std::move(v); }
    db::DataSet* DataSet() const { return dataSet_; }
    void SetDataSet(db::DataSet* v) { dataSet_ = v; }
    PageSetup& Page() { return page_; }
    print::report::Watermark& Watermark() { return watermark_; }

    Band& TitleBand() { return title; }
    Band& PageHeader() { return pageHeader; }
    Band& ColumnHeader() { return columnHeader; }
    Band& Detail() { return detail; }
    Band& Summary() { return summary; }
    Band& PageFooter() { return pageFooter; }
    Group& AddGroup(std::string keyField);
    SubDetail& AddSubDetail(db::DataSet* dataSet);
    // The number the first page gets (reports that continue another's count).
    int FirstPageNumber() const { return firstPage_; }
    void SetFirstPageNumber(int v) { firstPage_ = v; }
    // The printer the report goes to (the set-up dialog's choice); empty: the session's.
    const std::string& Printer() const { return printer_; }
    void SetPrinter(std::string v) { printer_ = std::move(v); }
    // The summary starts on a page of its own.
    bool SummaryNewPage() const { return summaryNewPage_; }
    void SetSummaryNewPage(bool v) { summaryNewPage_ = v; }

    // Lays the report out; without a dataset only the fixed bands print.
    const std::vector<LaidOutPage>& Prepare();
    int PageCount() const { return static_cast<int>(pages_.size()); }
    int DetailCount() const { return detailCount_; }
    double PrintedAt() const { return printedAt_; }

    std::string ToPdf();
    void SaveToPdf(const std::string& path);
    // Preview through the policy (printing from it when the user asks), or
    // print straight to the sink.
    bool Preview(PrintPolicy* policy = nullptr, PrintSink* sink = nullptr);
    void Print(PrintSink* sink = nullptr);

    // --- used by elements ---
    void Emit(PageItem item);

private:
    class Engine;
    friend class Engine;
    // Lays the report out onto `pdf`, each page drawn and dropped when the next
    // one starts; "page of pages" texts are drawn when the count is known.
    void Render(PdfCanvas& pdf);
    void DrawPage(LaidOutPage& page);
    void FinishLater(int total);

    std::string title_;
    db::DataSet* dataSet_ = nullptr;
    PageSetup page_;
    print::report::Watermark watermark_;
    Band title, pageHeader, columnHeader, detail, summary, pageFooter;
    std::vector<std::unique_ptr<Group>> groups_;
    std::vector<std::unique_ptr<SubDetail>> subDetails_;
    int firstPage_ = 1;
    bool summaryNewPage_ = false;
    std::string printer_;

    std::vector<LaidOutPage> pages_;
    int detailCount_ = 0;
    double printedAt_ = 0;
    double originX_ = 0, originY_ = 0;  // where the band being drawn sits
    PdfCanvas* stream_ = nullptr;       // where finished pages go while rendering
    struct Later {
        int mark;
        PageItem item;
    };
    std::vector<Later> later_;  // texts of pages already drawn that wait for the page count
};

// Word wrap with the font's metrics; words longer than the width are cut.
std::vector<std::string> WrapText(const std::string& text, const PdfFont& font, double widthMm);
double TextWidthMm(const std::string& text, const PdfFont& font);

}  // namespace print::report
