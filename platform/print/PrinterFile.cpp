// Printer files read back into pages (PrinterFile.h).
#include "platform/print/PrinterFile.h"

#include "platform/print/Charset.h"

namespace print {
namespace {

// Windows-1252's letters between 0x80 and 0x9F; the rest of the upper half is Latin-1.
constexpr char32_t kCp1252[32] = {0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                  0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x8D,   0x017D, 0x8F,
                                  0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                  0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178};

char32_t FromCp1252(unsigned char c) { return c >= 0x80 && c < 0xA0 ? kCp1252[c - 0x80] : char32_t(c); }

class Reader {
public:
    explicit Reader(const PrinterFileForm& form) : form_(form) { doc_.title = form.title; }

    PrintDocument Read(std::string_view bytes) {
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            const auto c = static_cast<unsigned char>(bytes[i]);
            if (c == 0x1B) {
                if (++i >= bytes.size()) break;
                Esc(static_cast<unsigned char>(bytes[i]));
            } else if (c == '\r') {
                Flush();
                col_ = 1;
            } else if (c == '\n') {
                Flush();
                row_++;
            } else if (c == 0x0C) {
                Flush();
                FormFeed();
            } else if (c == 0x0F) {
                Font(bold_, true);
            } else if (c == 0x12) {
                Font(bold_, false);
            } else if (c >= 0x20) {
                if (text_.empty()) start_ = col_;
                text_ += FromCp1252(c);
                col_++;
            }
        }
        Flush();
        return std::move(doc_);
    }

private:
    void Esc(unsigned char c) {
        switch (c) {
            case '0': Spacing(TTamanhoQteLPP::Oito); break;
            case '2': Spacing(TTamanhoQteLPP::Seis); break;
            case 'G':
            case 'E': Font(true, condensed_); break;
            case 'H':
            case 'F': Font(false, condensed_); break;
            case 0x0F: Font(bold_, true); break;
            case 0x12: Font(bold_, false); break;
            default: break;  // a code that does not change the page, with its one byte
        }
    }
    void Font(bool bold, bool condensed) {
        if (bold == bold_ && condensed == condensed_) return;
        Flush();
        bold_ = bold;
        condensed_ = condensed;
    }
    // The page the current line lies on, a further one past the form's lines.
    PrintPage& Current() {
        while (row_ > form_.lines) {
            row_ -= form_.lines;
            NewPage();
        }
        if (doc_.pages.empty()) NewPage();
        return doc_.pages.back();
    }
    void NewPage() {
        PrintPage p;
        p.lines = form_.lines;
        p.columns = form_.columns;
        p.lpp = spacing_;
        p.formLpp = form_.lpp;
        p.pitch = form_.pitch;
        doc_.pages.push_back(std::move(p));
    }
    void FormFeed() {
        Current();
        NewPage();
        row_ = 1;
        col_ = 1;
    }
    void Spacing(TTamanhoQteLPP lpp) {
        Flush();
        PrintPage& p = Current();
        spacing_ = lpp;
        PrintOp op;
        op.kind = PrintOp::Kind::Spacing;
        op.row = row_;
        op.lpp = lpp;
        p.ops.push_back(op);
    }
    void Flush() {
        if (text_.empty()) return;
        PrintPage& p = Current();
        PrintOp op;
        op.row = row_;
        op.col = start_;
        op.text = EncodeUtf8(text_);
        op.fonts = static_cast<TTipoFonte>((bold_ ? negrito : 0) | (condensed_ ? comp17 : 0));
        op.withFonts = op.fonts != 0;
        op.pitch = form_.pitch;
        p.ops.push_back(std::move(op));
        text_.clear();
    }

    const PrinterFileForm& form_;
    PrintDocument doc_;
    int row_ = 1, col_ = 1, start_ = 1;
    bool bold_ = false, condensed_ = false;
    TTamanhoQteLPP spacing_ = form_.lpp;
    std::u32string text_;
};

}  // namespace

PrintDocument ReadPrinterFile(std::string_view bytes, const PrinterFileForm& form) { return Reader(form).Read(bytes); }

}  // namespace print
