#include "platform/print/tests/PdfInspect.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>

#include "platform/print/Charset.h"

namespace print::testing {

namespace {

class TextCollector : public QPDFObjectHandle::ParserCallbacks {
public:
    explicit TextCollector(std::vector<std::string>& out) : out_(out) {}
    void handleObject(QPDFObjectHandle obj) override {
        if (obj.isString()) {
            last_ = obj.getStringValue();
        } else if (obj.isOperator() && (obj.getOperatorValue() == "Tj" || obj.getOperatorValue() == "'")) {
            std::u32string text;
            for (unsigned char c : last_) text.push_back(c);  // WinAnsi, Latin-1 range
            out_.push_back(EncodeUtf8(text));
        }
    }
    void handleEOF() override {}

private:
    std::vector<std::string>& out_;
    std::string last_;
};

std::vector<PdfPageInfo> Inspect(QPDF& pdf) {
    std::vector<PdfPageInfo> pages;
    for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(pdf).getAllPages()) {
        PdfPageInfo info;
        QPDFObjectHandle box = page.getAttribute("/MediaBox", false);
        info.width = box.getArrayItem(2).getNumericValue() - box.getArrayItem(0).getNumericValue();
        info.height = box.getArrayItem(3).getNumericValue() - box.getArrayItem(1).getNumericValue();
        info.images = static_cast<int>(page.getImages().size());
        TextCollector collector(info.texts);
        page.parseContents(&collector);
        pages.push_back(std::move(info));
    }
    return pages;
}

}  // namespace

std::vector<PdfPageInfo> InspectPdf(const std::string& bytes) {
    QPDF pdf;
    pdf.processMemoryFile("memory.pdf", bytes.data(), bytes.size());
    return Inspect(pdf);
}

std::vector<PdfPageInfo> InspectPdfFile(const std::string& path) {
    QPDF pdf;
    pdf.processFile(path.c_str());
    return Inspect(pdf);
}

}  // namespace print::testing
