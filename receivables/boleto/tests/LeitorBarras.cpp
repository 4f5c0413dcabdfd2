/*
 * Reads the digits of an interleaved 2 of 5 barcode back from the first page of a PDF held in
 * memory. The content parser gathers filled rectangles as bars, which are sorted from left to
 * right, classed as narrow or wide and matched against the digit patterns in groups of five. A
 * missing page, a bad start or stop, or an unknown pattern gives an empty string, not a partial
 * result.
 */
#include "receivables/boleto/tests/LeitorBarras.h"

#include <algorithm>
#include <vector>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>

namespace boleto::testing {
namespace {

struct Barra {
    double x, w;
};

// The filled rectangles ("x y w h re f") of the page's content.
class Coletor : public QPDFObjectHandle::ParserCallbacks {
public:
    std::vector<Barra> barras;
    // PDF operands precede their operator, so numbers pile up until an operator consumes them.
    void handleObject(QPDFObjectHandle obj) override {
        if (obj.isNumber()) {
            numeros_.push_back(obj.getNumericValue());
        } else if (obj.isOperator()) {
            const std::string op = obj.getOperatorValue();
            if (op == "re" && numeros_.size() >= 4)
                pendente_ = Barra{numeros_[numeros_.size() - 4], numeros_[numeros_.size() - 2]};
            else if (op == "f" && pendente_.w > 0)
                barras.push_back(pendente_);
            // Only an "f" directly after its "re" counts; any operator between them drops the
            // rectangle.
            if (op != "re") pendente_ = Barra{0, 0};
            numeros_.clear();
        }
    }
    void handleEOF() override {}

private:
    std::vector<double> numeros_;
    Barra pendente_{0, 0};
};

// Narrow (false) and wide (true) of five elements: 1, 2, 4, 7 and parity weights.
int Digito(const std::vector<bool>& e) {
    // The index is the digit: "NNWWN" has its wide elements at weights 4 and 7, whose sum 11
    // stands for 0.
    static const char* const padroes[] = {"NNWWN", "WNNNW", "NWNNW", "WWNNN", "NNWNW",
                                          "WNWNN", "NWWNN", "NNNWW", "WNNWN", "NWNWN"};
    std::string p;
    for (bool largo : e) p += largo ? 'W' : 'N';
    for (int d = 0; d < 10; ++d)
        if (p == padroes[d]) return d;
    return -1;
}

}  // namespace

std::string LeCodigoBarras(const std::string& pdf) {
    QPDF q;
    // QPDF reads from this buffer without copying it, so pdf must outlive q.
    q.processMemoryFile("boleto", pdf.data(), pdf.size());
    std::vector<QPDFPageObjectHelper> paginas = QPDFPageDocumentHelper(q).getAllPages();
    if (paginas.empty()) return "";
    Coletor c;
    paginas[0].parseContents(&c);
    std::vector<Barra> b = c.barras;
    if (b.size() < 7) return "";
    // Drawing order need not be reading order, and the gaps below are computed between neighbours.
    std::sort(b.begin(), b.end(), [](const Barra& x, const Barra& y) { return x.x < y.x; });
    double estreito = b[0].w;
    for (const Barra& x : b) estreito = std::min(estreito, x.w);
    // The narrowest bar sets the scale: if it is 1 wide, anything above 1.5 is wide.
    auto largo = [&](double w) { return w > estreito * 1.5; };
    // Bars and the spaces after them, in order.
    std::vector<bool> barras, espacos;
    for (std::size_t i = 0; i < b.size(); ++i) {
        barras.push_back(largo(b[i].w));
        if (i + 1 < b.size()) espacos.push_back(largo(b[i + 1].x - (b[i].x + b[i].w)));
    }
    // Start: two narrow bars with narrow spaces; stop: wide bar, narrow space, narrow bar.
    if (barras[0] || barras[1] || espacos[0] || espacos[1]) return "";
    const std::size_t n = barras.size();
    if (!barras[n - 2] || barras[n - 1] || espacos[n - 2]) return "";
    // 44 digits make 22 pairs of five bars, so 110 here out of 114.
    const std::size_t dados = n - 4;  // bars between start and stop
    if (dados % 5 != 0) return "";
    std::string digitos;
    for (std::size_t k = 0; k < dados / 5; ++k) {
        std::vector<bool> eb, ee;
        for (std::size_t j = 0; j < 5; ++j) {
            // The bars carry a pair's first digit and the spaces between them its second; index 2
            // skips the start.
            eb.push_back(barras[2 + 5 * k + j]);
            ee.push_back(espacos[2 + 5 * k + j]);
        }
        const int d1 = Digito(eb), d2 = Digito(ee);
        if (d1 < 0 || d2 < 0) return "";
        digitos += char('0' + d1);
        digitos += char('0' + d2);
    }
    return digitos;
}

}  // namespace boleto::testing
