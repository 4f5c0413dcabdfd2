#include "platform/print/PdfCanvas.h"

#include <fcntl.h>
#include <hpdf.h>
#include <png.h>
#include <unistd.h>
#include <zlib.h>

#include <array>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <unordered_map>

#include "platform/core/FileWrite.h"
#include "platform/print/Charset.h"
#include "platform/print/Delivery.h"
#include "platform/print/PrintError.h"

namespace print {

namespace {

constexpr int kFonts = 12;

int FontIndex(const PdfFont& f) { return static_cast<int>(f.family) * 4 + (f.bold ? 1 : 0) + (f.italic ? 2 : 0); }

const char* FontName(int index) {
    static const char* names[kFonts] = {"Courier",     "Courier-Bold",   "Courier-Oblique",   "Courier-BoldOblique",
                                        "Helvetica",   "Helvetica-Bold", "Helvetica-Oblique", "Helvetica-BoldOblique",
                                        "Times-Roman", "Times-Bold",     "Times-Italic",      "Times-BoldItalic"};
    return names[index];
}

// Glyph widths (1/1000 em) of the base fonts for every WinAnsi byte, read once
// from libhpdf's tables: measuring a text is then a sum, with no call per string.
using WidthTable = std::array<std::uint16_t, 256>;

const std::array<WidthTable, kFonts>& Widths() {
    static const std::array<WidthTable, kFonts> tables = [] {
        std::array<WidthTable, kFonts> t{};
        HPDF_Doc doc = HPDF_New(nullptr, nullptr);
        if (!doc) throw PrintError("Erro ao gerar o PDF.", "HPDF_New failed");
        for (int f = 0; f < kFonts; ++f) {
            HPDF_Font font = HPDF_GetFont(doc, FontName(f), "WinAnsiEncoding");
            for (int b = 0; b < 256; ++b) {
                HPDF_BYTE byte = static_cast<HPDF_BYTE>(b);
                t[static_cast<std::size_t>(f)][static_cast<std::size_t>(b)] =
                    font ? static_cast<std::uint16_t>(HPDF_Font_TextWidth(font, &byte, 1).width) : 0;
            }
        }
        HPDF_Free(doc);
        return t;
    }();
    return tables;
}

// One deflate state per document, reset for every stream: zlib's ~270 KB state is
// allocated once instead of once per page, so the heap does not churn. Not a
// thread_local: one with a destructor would keep the module loaded after dlclose.
class Deflater {
public:
    Deflater() {
        if (deflateInit(&z_, Z_DEFAULT_COMPRESSION) != Z_OK)
            throw PrintError("Erro ao gerar o PDF.", "deflateInit failed");
    }
    ~Deflater() { deflateEnd(&z_); }
    Deflater(const Deflater&) = delete;
    Deflater& operator=(const Deflater&) = delete;

    const std::string& Compress(std::string_view in) {
        deflateReset(&z_);
        out_.resize(deflateBound(&z_, static_cast<uLong>(in.size())));
        z_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
        z_.avail_in = static_cast<uInt>(in.size());
        z_.next_out = reinterpret_cast<Bytef*>(out_.data());
        z_.avail_out = static_cast<uInt>(out_.size());
        if (deflate(&z_, Z_FINISH) != Z_STREAM_END) throw PrintError("Erro ao gerar o PDF.", "deflate failed");
        out_.resize(z_.total_out);
        return out_;
    }

private:
    z_stream z_{};
    std::string out_;
};

// Numbers as PDF writes them: at most three decimals, no exponent.
void Num(std::string& out, double v) {
    if (!std::isfinite(v)) v = 0;
    long long milli = std::llround(v * 1000.0);
    if (milli < 0) {
        out.push_back('-');
        milli = -milli;
    }
    long long whole = milli / 1000, frac = milli % 1000;
    char buf[24];
    int n = 0;
    do {
        buf[n++] = static_cast<char>('0' + whole % 10);
        whole /= 10;
    } while (whole);
    while (n) out.push_back(buf[--n]);
    if (frac) {
        out.push_back('.');
        out.push_back(static_cast<char>('0' + frac / 100));
        if (frac % 100) {
            out.push_back(static_cast<char>('0' + frac / 10 % 10));
            if (frac % 10) out.push_back(static_cast<char>('0' + frac % 10));
        }
    }
}

void Nums(std::string& out, std::initializer_list<double> values) {
    for (double v : values) {
        Num(out, v);
        out.push_back(' ');
    }
}

// A WinAnsi byte inside a PDF literal string.
void StringByte(std::string& out, unsigned char c) {
    if (c == '(' || c == ')' || c == '\\') {
        out.push_back('\\');
        out.push_back(static_cast<char>(c));
    } else if (c < 0x20) {
        out.push_back('\\');
        out.push_back(static_cast<char>('0' + (c >> 6)));
        out.push_back(static_cast<char>('0' + ((c >> 3) & 7)));
        out.push_back(static_cast<char>('0' + (c & 7)));
    } else {
        out.push_back(static_cast<char>(c));
    }
}

struct ImageData {
    int width = 0, height = 0;
    std::string colorSpace;  // /DeviceRGB...
    std::string filter;      // "" or /DCTDecode
    std::string decode;      // a /Decode array, or ""
    std::string pixels;      // the stream's bytes (not compressed yet unless filter says)
    std::string alpha;       // 8-bit alpha plane, or ""
};

bool ReadPng(const std::string& bytes, ImageData& out) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return false;
    bool alpha = image.format & PNG_FORMAT_FLAG_ALPHA;
    bool color = image.format & PNG_FORMAT_FLAG_COLOR;
    image.format = color ? (alpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB) : (alpha ? PNG_FORMAT_GA : PNG_FORMAT_GRAY);
    std::string buffer(PNG_IMAGE_SIZE(image), '\0');
    if (!png_image_finish_read(&image, nullptr, buffer.data(), 0, nullptr)) {
        png_image_free(&image);
        return false;
    }
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.colorSpace = color ? "/DeviceRGB" : "/DeviceGray";
    if (!alpha) {
        out.pixels = std::move(buffer);
        return true;
    }
    std::size_t channels = color ? 3 : 1, count = static_cast<std::size_t>(out.width) * out.height;
    out.pixels.resize(count * channels);
    out.alpha.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        std::memcpy(&out.pixels[i * channels], &buffer[i * (channels + 1)], channels);
        out.alpha[i] = buffer[i * (channels + 1) + channels];
    }
    return true;
}

// JPEG passes through as it is; only its size and colour space are read.
bool ReadJpeg(const std::string& bytes, ImageData& out) {
    std::size_t i = 2;
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
    while (i + 9 < bytes.size()) {
        if (b[i] != 0xFF) return false;
        unsigned char marker = b[i + 1];
        if (marker == 0xFF) {
            ++i;
            continue;
        }
        std::size_t length = static_cast<std::size_t>(b[i + 2] << 8 | b[i + 3]);
        bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            out.height = b[i + 5] << 8 | b[i + 6];
            out.width = b[i + 7] << 8 | b[i + 8];
            int components = b[i + 9];
            if (out.width <= 0 || out.height <= 0) return false;
            if (components == 1) out.colorSpace = "/DeviceGray";
            else if (components == 3) out.colorSpace = "/DeviceRGB";
            else if (components == 4) {
                out.colorSpace = "/DeviceCMYK";
                out.decode = "[1 0 1 0 1 0 1 0]";  // Adobe writes CMYK JPEGs inverted
            } else return false;
            out.filter = "/DCTDecode";
            out.pixels = bytes;
            return true;
        }
        i += 2 + length;
    }
    return false;
}

// Two independent 64-bit hashes and the length: pictures that differ do not meet.
std::string Fingerprint(const std::string& bytes) {
    std::uint64_t fnv = 14695981039346656037ull;
    for (unsigned char c : bytes) fnv = (fnv ^ c) * 1099511628211ull;
    std::uint64_t parts[3] = {std::hash<std::string>{}(bytes), fnv, bytes.size()};
    return std::string(reinterpret_cast<const char*>(parts), sizeof parts);
}

}  // namespace

double TextWidthPt(std::string_view text, const PdfFont& font) {
    const WidthTable& w = Widths()[static_cast<std::size_t>(FontIndex(font))];
    unsigned total = 0;
    for (std::size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            total += w[c];
            ++i;
        } else {
            total += w[static_cast<unsigned char>(Cp1252Of(NextUtf8(text, i)))];
        }
    }
    return total * font.size / 1000.0;
}

struct PdfCanvas::Impl {
    // Where the document goes: kept in `out`, or flushed from it to a file.
    std::string out;
    std::uint64_t flushed = 0;
    std::unique_ptr<core::FileReplacement> file;
    int fd = -1;
    bool ended = false;
    std::unique_ptr<Deflater> deflater;

    std::vector<std::uint64_t> offsets{0, 0, 0, 0};  // by object number; 1-3 are reserved
    static constexpr int kCatalog = 1, kPages = 2, kResources = 3;
    std::vector<int> pageObjects;
    std::array<int, kFonts> fontObjects{};
    std::vector<int> imageObjects;  // /Im1... in order
    // A picture's fingerprint -> its /Im number, or -1 when unreadable. Pictures are
    // not kept: a report with a photo a row would otherwise hold them all.
    std::unordered_map<std::string, int> imageByPrint;
    std::string lastImage;  // the last picture drawn, its /Im number: a logo a page is not hashed again
    int lastImageIndex = -1;
    struct Form {
        int object;
        double width, height;
    };
    std::vector<Form> forms;  // /Fm1... in order

    // The page (or form) being drawn: its operators, and its text state as last
    // written so unchanged settings are not written again before every text.
    std::string content;
    bool pageOpen = false;
    int font = -1;
    double size = -1, hscale = -1, gray = -1, lineWidth = -1;

    // The page's drawing set aside while a later drawing is made.
    std::string savedContent;
    double savedHeight = 0;
    int drawingForm = -1;

    std::string scratch;

    int NewObject() {
        offsets.push_back(0);
        return static_cast<int>(offsets.size()) - 1;
    }
    std::uint64_t Offset() const { return flushed + out.size(); }
    void Flush() {
        if (fd < 0) return;
        std::size_t done = 0;
        while (done < out.size()) {
            ssize_t n = ::write(fd, out.data() + done, out.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) Fail(n < 0 ? errno : EIO);
            done += static_cast<std::size_t>(n);
        }
        flushed += out.size();
        out.clear();
    }
    [[noreturn]] void Fail(int error) {
        if (fd >= 0) ::close(fd);
        fd = -1;
        try {
            file->Fail(error);
        } catch (const core::EFileWriteError& e) {
            throw PrintError(e.what(), "write " + file->Path() + ": " + std::strerror(error));
        }
    }
    void Begin(int object) {
        offsets[static_cast<std::size_t>(object)] = Offset();
        out += std::to_string(object);
        out += " 0 obj\n";
    }
    void End() {
        out += "\nendobj\n";
        if (out.size() >= (1u << 16)) Flush();
    }
    void Object(int object, std::string_view body) {
        Begin(object);
        out += body;
        End();
    }
    // A stream compressed with the document's deflater; `dict` holds the other entries.
    void Stream(int object, std::string_view dict, std::string_view data) {
        if (!deflater) deflater = std::make_unique<Deflater>();
        const std::string& packed = deflater->Compress(data);
        Begin(object);
        out += "<<";
        out += dict;
        out += " /Filter /FlateDecode /Length ";
        out += std::to_string(packed.size());
        out += ">>\nstream\n";
        out += packed;
        out += "\nendstream";
        End();
    }
    void ResetState() {
        font = -1;
        size = hscale = gray = lineWidth = -1;
    }
    int Font(int index) {
        int& object = fontObjects[static_cast<std::size_t>(index)];
        if (!object) {
            object = NewObject();
            Object(object, std::string("<</Type /Font /Subtype /Type1 /BaseFont /") + FontName(index) +
                               " /Encoding /WinAnsiEncoding>>");
        }
        return object;
    }
    void SetGray(double g) {
        if (g == gray) return;
        Num(content, g);
        content += " g\n";
        gray = g;
    }
    void SetLineWidth(double w) {
        if (w == lineWidth) return;
        Num(content, w);
        content += " w\n";
        lineWidth = w;
    }
    void EndPage(double width, double height) {
        if (!pageOpen) return;
        pageOpen = false;
        int contents = NewObject();
        Stream(contents, "", content);
        content.clear();
        int page = NewObject();
        scratch = "<</Type /Page /Parent 2 0 R /MediaBox [0 0 ";
        Nums(scratch, {width});
        Num(scratch, height);
        scratch += "] /Resources 3 0 R /Contents " + std::to_string(contents) + " 0 R>>";
        Object(page, scratch);
        pageObjects.push_back(page);
    }
    void Finish() {
        std::string r = "<</ProcSet [/PDF /Text /ImageB /ImageC]";
        bool anyFont = false;
        for (int f = 0; f < kFonts; ++f)
            if (fontObjects[static_cast<std::size_t>(f)]) {
                r += anyFont ? " " : " /Font <<";
                anyFont = true;
                r += "/F" + std::to_string(f) + " " + std::to_string(fontObjects[static_cast<std::size_t>(f)]) + " 0 R";
            }
        if (anyFont) r += ">>";
        if (!imageObjects.empty() || !forms.empty()) {
            r += " /XObject <<";
            for (std::size_t i = 0; i < imageObjects.size(); ++i)
                r += "/Im" + std::to_string(i + 1) + " " + std::to_string(imageObjects[i]) + " 0 R ";
            for (std::size_t i = 0; i < forms.size(); ++i)
                r += "/Fm" + std::to_string(i + 1) + " " + std::to_string(forms[i].object) + " 0 R ";
            r += ">>";
        }
        r += ">>";
        Object(kResources, r);
        std::string kids = "<</Type /Pages /Count " + std::to_string(pageObjects.size()) + " /Kids [";
        for (int p : pageObjects) kids += std::to_string(p) + " 0 R ";
        kids += "]>>";
        Object(kPages, kids);
        Object(kCatalog, "<</Type /Catalog /Pages 2 0 R>>");
        // A mark drawn later that never was leaves an empty box rather than a broken file.
        for (std::size_t i = 0; i < forms.size(); ++i)
            if (!offsets[static_cast<std::size_t>(forms[i].object)]) FormObject(forms[i], "");
        std::uint64_t xref = Offset();
        out += "xref\n0 " + std::to_string(offsets.size()) + "\n0000000000 65535 f \n";
        char entry[24];
        for (std::size_t i = 1; i < offsets.size(); ++i) {
            std::snprintf(entry, sizeof entry, "%010llu 00000 n \n", static_cast<unsigned long long>(offsets[i]));
            out += entry;
            if (out.size() >= (1u << 16)) Flush();
        }
        out += "trailer\n<</Size " + std::to_string(offsets.size()) + " /Root 1 0 R>>\nstartxref\n" +
               std::to_string(xref) + "\n%%EOF\n";
        ended = true;
    }
    void FormObject(const Form& form, std::string_view data) {
        std::string dict = "/Type /XObject /Subtype /Form /BBox [0 0 ";
        Nums(dict, {form.width});
        Num(dict, form.height);
        dict += "] /Resources 3 0 R";
        Stream(form.object, dict, data);
    }
};

PdfCanvas::PdfCanvas() : impl_(std::make_unique<Impl>()) { impl_->out = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n"; }

PdfCanvas::PdfCanvas(const std::string& path) : PdfCanvas() {
    if (path.empty()) throw PrintError("Arquivo de impressão não configurado.", "empty output path");
    try {
        impl_->file = std::make_unique<core::FileReplacement>(path);
    } catch (const core::EFileWriteError& e) {
        throw PrintError(e.what(), "write " + path + ": " + std::strerror(e.Error()));
    }
    impl_->fd = ::open(impl_->file->TemporaryPath().c_str(), O_WRONLY | O_TRUNC | O_NOFOLLOW | O_CLOEXEC);
    if (impl_->fd < 0) impl_->Fail(errno);
}

PdfCanvas::~PdfCanvas() {
    if (impl_->fd >= 0) ::close(impl_->fd);
}

void PdfCanvas::AddPage(double widthPt, double heightPt) {
    if (impl_->ended) return;
    if (impl_->drawingForm >= 0) EndLater();
    impl_->EndPage(width_, height_);
    impl_->pageOpen = true;
    width_ = widthPt;
    height_ = heightPt;
    ++pages_;
    impl_->ResetState();
}

namespace {

// BT, the text state where it changed, the position and the string.
template <class Bytes>
void ShowText(PdfCanvas::Impl& d, double pageHeight, double x, double top, const PdfFont& font, double hscale,
              double gray, Bytes bytes) {
    std::string& c = d.content;
    int index = FontIndex(font);
    d.Font(index);
    c += "BT\n";
    if (index != d.font || font.size != d.size) {
        c += "/F" + std::to_string(index) + " ";
        Num(c, font.size);
        c += " Tf\n";
        d.font = index;
        d.size = font.size;
    }
    if (hscale != d.hscale) {
        Num(c, hscale);
        c += " Tz\n";
        d.hscale = hscale;
    }
    d.SetGray(gray);
    Nums(c, {x, pageHeight - top - font.size * 0.8});
    c += "Td\n(";
    bytes([&c](char b) { StringByte(c, static_cast<unsigned char>(b)); });
    c += ") Tj\nET\n";
}

}  // namespace

void PdfCanvas::Text(double x, double top, std::string_view text, const PdfFont& font, double hscale, double gray) {
    if (!impl_->pageOpen || text.empty()) return;
    ShowText(*impl_, height_, x, top, font, hscale, gray, [text](auto put) {
        for (std::size_t i = 0; i < text.size();) put(Cp1252Of(NextUtf8(text, i)));
    });
}

void PdfCanvas::Text(double x, double top, std::u32string_view text, const PdfFont& font, double hscale, double gray) {
    if (!impl_->pageOpen || text.empty()) return;
    ShowText(*impl_, height_, x, top, font, hscale, gray, [text](auto put) {
        for (char32_t letter : text) put(Cp1252Of(letter));
    });
}

void PdfCanvas::Line(double x1, double y1, double x2, double y2, double width) {
    if (!impl_->pageOpen) return;
    impl_->SetLineWidth(width);
    std::string& c = impl_->content;
    Nums(c, {x1, height_ - y1});
    c += "m\n";
    Nums(c, {x2, height_ - y2});
    c += "l\nS\n";
}

void PdfCanvas::Rect(double x, double y, double w, double h, double width) {
    if (!impl_->pageOpen) return;
    impl_->SetLineWidth(width);
    std::string& c = impl_->content;
    Nums(c, {x, height_ - y - h, w, h});
    c += "re\nS\n";
}

void PdfCanvas::FillRect(double x, double y, double w, double h, double gray) {
    if (!impl_->pageOpen) return;
    impl_->SetGray(gray);
    std::string& c = impl_->content;
    Nums(c, {x, height_ - y - h, w, h});
    c += "re\nf\n";
    impl_->SetGray(0);
}

namespace {

bool DrawImage(PdfCanvas::Impl& d, int index, double x, double y, double w, double h, double pageHeight) {
    std::string& c = d.content;
    c += "q\n";
    Nums(c, {w, 0, 0, h, x, pageHeight - y - h});
    c += "cm\n/Im" + std::to_string(index) + " Do\nQ\n";
    return true;
}

}  // namespace

bool PdfCanvas::Image(double x, double y, double w, double h, const std::string& bytes) {
    if (!impl_->pageOpen || bytes.size() < 4) return false;
    Impl& d = *impl_;
    if (d.lastImageIndex > 0 && bytes == d.lastImage) return DrawImage(d, d.lastImageIndex, x, y, w, h, height_);
    auto [at, fresh] = d.imageByPrint.try_emplace(Fingerprint(bytes), -1);
    if (fresh) {
        ImageData image;
        bool read = false;
        if (bytes.compare(0, 4, "\x89PNG") == 0) read = ReadPng(bytes, image);
        else if (bytes.compare(0, 2, "\xFF\xD8") == 0) read = ReadJpeg(bytes, image);
        // An unreadable logo leaves the box empty rather than failing the report.
        if (read) {
            std::string dict = "/Type /XObject /Subtype /Image /Width " + std::to_string(image.width) + " /Height " +
                               std::to_string(image.height) + " /ColorSpace " + image.colorSpace +
                               " /BitsPerComponent 8";
            if (!image.decode.empty()) dict += " /Decode " + image.decode;
            if (!image.alpha.empty()) {
                int mask = d.NewObject();
                d.Stream(mask,
                         "/Type /XObject /Subtype /Image /Width " + std::to_string(image.width) + " /Height " +
                             std::to_string(image.height) + " /ColorSpace /DeviceGray /BitsPerComponent 8",
                         image.alpha);
                dict += " /SMask " + std::to_string(mask) + " 0 R";
            }
            int object = d.NewObject();
            if (image.filter.empty()) {
                d.Stream(object, dict, image.pixels);
            } else {
                d.Begin(object);
                d.out += "<<" + dict + " /Filter " + image.filter + " /Length " + std::to_string(image.pixels.size()) +
                         ">>\nstream\n";
                d.out += image.pixels;
                d.out += "\nendstream";
                d.End();
            }
            d.imageObjects.push_back(object);
            at->second = static_cast<int>(d.imageObjects.size());
        }
    }
    if (at->second < 0) return false;
    d.lastImage = bytes;
    d.lastImageIndex = at->second;
    return DrawImage(d, at->second, x, y, w, h, height_);
}

int PdfCanvas::Later() {
    if (!impl_->pageOpen || impl_->drawingForm >= 0) return -1;
    Impl& d = *impl_;
    d.forms.push_back({d.NewObject(), width_, height_});
    d.content += "/Fm" + std::to_string(d.forms.size()) + " Do\n";
    return static_cast<int>(d.forms.size()) - 1;
}

void PdfCanvas::BeginLater(int mark) {
    Impl& d = *impl_;
    if (mark < 0 || static_cast<std::size_t>(mark) >= d.forms.size() || d.drawingForm >= 0 || d.ended) return;
    d.savedContent.swap(d.content);
    d.content.clear();
    d.savedHeight = height_;
    height_ = d.forms[static_cast<std::size_t>(mark)].height;
    d.drawingForm = mark;
    d.pageOpen = true;
    d.ResetState();  // the form starts from the page's state where it is drawn: say everything
}

void PdfCanvas::EndLater() {
    Impl& d = *impl_;
    if (d.drawingForm < 0) return;
    d.FormObject(d.forms[static_cast<std::size_t>(d.drawingForm)], d.content);
    d.content.swap(d.savedContent);
    d.savedContent.clear();
    height_ = d.savedHeight;
    d.pageOpen = pages_ > 0;
    d.drawingForm = -1;
    d.ResetState();
}

std::string PdfCanvas::Bytes() {
    Impl& d = *impl_;
    if (d.ended) throw PrintError("Erro ao gerar o PDF.", "document already ended");
    if (d.drawingForm >= 0) EndLater();
    if (pages_ == 0) AddPage(MmToPt(210), MmToPt(297));  // a PDF needs a page
    d.EndPage(width_, height_);
    d.Finish();
    if (d.fd >= 0) {
        d.Flush();
        return {};
    }
    return std::move(d.out);
}

void PdfCanvas::Commit() {
    Impl& d = *impl_;
    if (!d.file) throw PrintError("Erro ao gerar o PDF.", "canvas without a file");
    Bytes();
    // A full disk may only say so when the data leaves the cache.
    if (::fsync(d.fd) != 0 && errno != EINVAL) d.Fail(errno);
    int fd = d.fd;
    d.fd = -1;
    if (::close(fd) != 0) d.Fail(errno);
    try {
        d.file->Commit();
    } catch (const core::EFileWriteError& e) {
        throw PrintError(e.what(), "rename " + d.file->Path() + ": " + std::strerror(e.Error()));
    }
}

void PdfCanvas::SaveTo(const std::string& path) { WriteFileBytes(path, Bytes()); }

}  // namespace print
