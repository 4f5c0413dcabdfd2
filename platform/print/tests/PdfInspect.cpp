#include "platform/print/tests/PdfInspect.h"

#include <set>

#include <qpdf/Pl_Discard.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include "platform/print/Charset.h"

namespace print::testing {

namespace {

class TextCollector : public QPDFObjectHandle::ParserCallbacks {
public:
    TextCollector(std::vector<std::string>& out, QPDFObjectHandle resources) : out_(out), resources_(resources) {}
    std::set<std::string> images;  // pictures the page draws
    void handleObject(QPDFObjectHandle obj) override {
        if (obj.isName()) {
            name_ = obj.getName();
        } else if (obj.isOperator() && obj.getOperatorValue() == "Do") {
            // A form drawn on the page: its texts are the page's, where it is drawn.
            QPDFObjectHandle xobject = resources_.isDictionary() ? resources_.getKey("/XObject") : QPDFObjectHandle();
            QPDFObjectHandle form = xobject.isDictionary() ? xobject.getKey(name_) : QPDFObjectHandle();
            if (form.isStream() && form.getDict().getKey("/Subtype").isNameAndEquals("/Form"))
                form.parseAsContents(this);
            if (form.isStream() && form.getDict().getKey("/Subtype").isNameAndEquals("/Image")) images.insert(name_);
        } else if (obj.isString()) {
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
    QPDFObjectHandle resources_;
    std::string last_, name_;
};

std::vector<PdfPageInfo> Inspect(QPDF& pdf) {
    std::vector<PdfPageInfo> pages;
    for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(pdf).getAllPages()) {
        PdfPageInfo info;
        QPDFObjectHandle box = page.getAttribute("/MediaBox", false);
        info.width = box.getArrayItem(2).getNumericValue() - box.getArrayItem(0).getNumericValue();
        info.height = box.getArrayItem(3).getNumericValue() - box.getArrayItem(1).getNumericValue();
        TextCollector collector(info.texts, page.getAttribute("/Resources", false));
        page.parseContents(&collector);
        info.images = static_cast<int>(collector.images.size());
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

std::vector<std::string> PdfProblems(const std::string& bytes) {
    std::vector<std::string> problems;
    try {
        QPDF pdf;
        pdf.setSuppressWarnings(true);
        pdf.processMemoryFile("memory.pdf", bytes.data(), bytes.size());
        Inspect(pdf);
        // As qpdf --check: write everything out with every stream decoded.
        QPDFWriter writer(pdf);
        Pl_Discard discard;
        writer.setOutputPipeline(&discard);
        writer.setDecodeLevel(qpdf_dl_all);
        writer.write();
        for (QPDFExc& warning : pdf.getWarnings()) problems.push_back(warning.what());
    } catch (const std::exception& e) {
        problems.push_back(e.what());
    }
    return problems;
}

std::vector<PdfPageInfo> InspectPdfFile(const std::string& path) {
    QPDF pdf;
    pdf.processFile(path.c_str());
    return Inspect(pdf);
}

}  // namespace print::testing
