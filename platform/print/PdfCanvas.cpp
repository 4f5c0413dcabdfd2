#include "platform/print/PdfCanvas.h"

#include <hpdf.h>

#include "platform/print/Charset.h"
#include "platform/print/Delivery.h"
#include "platform/print/PrintError.h"

namespace print {

struct PdfCanvas::Impl {
    HPDF_Doc doc = nullptr;
    HPDF_Page page = nullptr;
    HPDF_STATUS error = HPDF_OK;
    HPDF_STATUS detail = 0;
    // The page's text state as last written, so unchanged settings are not
    // written again before every text (each one is an operator in the page).
    HPDF_Font font = nullptr;
    double size = -1, hscale = -1, gray = -1;
    std::string bytes;  // reused for every text's WinAnsi bytes
};

namespace {

void OnHpdfError(HPDF_STATUS error, HPDF_STATUS detail, void* data) {
    auto* impl = static_cast<PdfCanvas::Impl*>(data);
    if (impl->error == HPDF_OK) {
        impl->error = error;
        impl->detail = detail;
    }
}

const char* FontName(const PdfFont& f) {
    static const char* names[3][4] = {{"Courier", "Courier-Bold", "Courier-Oblique", "Courier-BoldOblique"},
                                      {"Helvetica", "Helvetica-Bold", "Helvetica-Oblique", "Helvetica-BoldOblique"},
                                      {"Times-Roman", "Times-Bold", "Times-Italic", "Times-BoldItalic"}};
    return names[static_cast<int>(f.family)][(f.bold ? 1 : 0) + (f.italic ? 2 : 0)];
}

}  // namespace

PdfCanvas::PdfCanvas() : impl_(std::make_unique<Impl>()) {
    impl_->doc = HPDF_New(&OnHpdfError, impl_.get());
    if (!impl_->doc) throw PrintError("Erro ao gerar o PDF.", "HPDF_New failed");
    HPDF_SetCompressionMode(impl_->doc, HPDF_COMP_ALL);
}

PdfCanvas::~PdfCanvas() {
    if (impl_->doc) HPDF_Free(impl_->doc);
}

void PdfCanvas::AddPage(double widthPt, double heightPt) {
    impl_->page = HPDF_AddPage(impl_->doc);
    HPDF_Page_SetWidth(impl_->page, static_cast<HPDF_REAL>(widthPt));
    HPDF_Page_SetHeight(impl_->page, static_cast<HPDF_REAL>(heightPt));
    width_ = widthPt;
    height_ = heightPt;
    ++pages_;
    impl_->font = nullptr;
    impl_->size = impl_->hscale = impl_->gray = -1;
}

void PdfCanvas::Text(double x, double top, std::string_view text, const PdfFont& font, double hscale, double gray) {
    if (!impl_->page || text.empty()) return;
    Text(x, top, DecodeUtf8(text), font, hscale, gray);
}

void PdfCanvas::Text(double x, double top, std::u32string_view text, const PdfFont& font, double hscale, double gray) {
    if (!impl_->page || text.empty()) return;
    HPDF_Font f = HPDF_GetFont(impl_->doc, FontName(font), "WinAnsiEncoding");
    impl_->bytes = ToCp1252(text);
    HPDF_Page page = impl_->page;
    HPDF_Page_BeginText(page);
    if (f != impl_->font || font.size != impl_->size) {
        HPDF_Page_SetFontAndSize(page, f, static_cast<HPDF_REAL>(font.size));
        impl_->font = f;
        impl_->size = font.size;
    }
    if (hscale != impl_->hscale) {
        HPDF_Page_SetHorizontalScalling(page, static_cast<HPDF_REAL>(hscale));
        impl_->hscale = hscale;
    }
    if (gray != impl_->gray) {
        HPDF_Page_SetGrayFill(page, static_cast<HPDF_REAL>(gray));
        impl_->gray = gray;
    }
    HPDF_Page_TextOut(page, static_cast<HPDF_REAL>(x), static_cast<HPDF_REAL>(height_ - top - font.size * 0.8),
                      impl_->bytes.c_str());
    HPDF_Page_EndText(page);
}

double PdfCanvas::TextWidth(std::string_view text, const PdfFont& font) const {
    HPDF_Font f = HPDF_GetFont(impl_->doc, FontName(font), "WinAnsiEncoding");
    std::string bytes = ToCp1252(DecodeUtf8(text));
    HPDF_TextWidth w =
        HPDF_Font_TextWidth(f, reinterpret_cast<const HPDF_BYTE*>(bytes.data()), static_cast<HPDF_UINT>(bytes.size()));
    return w.width * font.size / 1000.0;
}

void PdfCanvas::Line(double x1, double y1, double x2, double y2, double width) {
    if (!impl_->page) return;
    HPDF_Page page = impl_->page;
    HPDF_Page_SetLineWidth(page, static_cast<HPDF_REAL>(width));
    HPDF_Page_MoveTo(page, static_cast<HPDF_REAL>(x1), static_cast<HPDF_REAL>(height_ - y1));
    HPDF_Page_LineTo(page, static_cast<HPDF_REAL>(x2), static_cast<HPDF_REAL>(height_ - y2));
    HPDF_Page_Stroke(page);
}

void PdfCanvas::Rect(double x, double y, double w, double h, double width) {
    if (!impl_->page) return;
    HPDF_Page_SetLineWidth(impl_->page, static_cast<HPDF_REAL>(width));
    HPDF_Page_Rectangle(impl_->page, static_cast<HPDF_REAL>(x), static_cast<HPDF_REAL>(height_ - y - h),
                        static_cast<HPDF_REAL>(w), static_cast<HPDF_REAL>(h));
    HPDF_Page_Stroke(impl_->page);
}

void PdfCanvas::FillRect(double x, double y, double w, double h, double gray) {
    if (!impl_->page) return;
    HPDF_Page_SetGrayFill(impl_->page, static_cast<HPDF_REAL>(gray));
    HPDF_Page_Rectangle(impl_->page, static_cast<HPDF_REAL>(x), static_cast<HPDF_REAL>(height_ - y - h),
                        static_cast<HPDF_REAL>(w), static_cast<HPDF_REAL>(h));
    HPDF_Page_Fill(impl_->page);
    HPDF_Page_SetGrayFill(impl_->page, 0);
    impl_->gray = 0;
}

bool PdfCanvas::Image(double x, double y, double w, double h, const std::string& bytes) {
    if (!impl_->page || bytes.size() < 4) return false;
    const auto* data = reinterpret_cast<const HPDF_BYTE*>(bytes.data());
    auto size = static_cast<HPDF_UINT>(bytes.size());
    HPDF_Image image = nullptr;
    // An unreadable logo leaves the box empty rather than failing the report.
    HPDF_STATUS saved = impl_->error;
    if (bytes.compare(0, 4, "\x89PNG") == 0) image = HPDF_LoadPngImageFromMem(impl_->doc, data, size);
    else if (bytes.compare(0, 2, "\xFF\xD8") == 0) image = HPDF_LoadJpegImageFromMem(impl_->doc, data, size);
    if (!image) {
        impl_->error = saved;
        HPDF_ResetError(impl_->doc);
        return false;
    }
    HPDF_Page_DrawImage(impl_->page, image, static_cast<HPDF_REAL>(x), static_cast<HPDF_REAL>(height_ - y - h),
                        static_cast<HPDF_REAL>(w), static_cast<HPDF_REAL>(h));
    return true;
}

std::string PdfCanvas::Bytes() {
    if (impl_->error != HPDF_OK)
        throw PrintError("Erro ao gerar o PDF.",
                         "libhpdf error " + std::to_string(impl_->error) + " detail " + std::to_string(impl_->detail));
    if (pages_ == 0) AddPage(MmToPt(210), MmToPt(297));  // a PDF needs a page
    HPDF_SaveToStream(impl_->doc);
    HPDF_UINT32 size = HPDF_GetStreamSize(impl_->doc);
    std::string out(size, '\0');
    HPDF_UINT32 read = size;
    HPDF_ReadFromStream(impl_->doc, reinterpret_cast<HPDF_BYTE*>(out.data()), &read);
    out.resize(read);
    HPDF_ResetStream(impl_->doc);
    if (impl_->error != HPDF_OK)
        throw PrintError("Erro ao gerar o PDF.", "libhpdf error " + std::to_string(impl_->error));
    return out;
}

void PdfCanvas::SaveTo(const std::string& path) { WriteFileBytes(path, Bytes()); }

}  // namespace print
