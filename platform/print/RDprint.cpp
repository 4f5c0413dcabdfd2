#include "platform/print/RDprint.h"

#include "platform/print/InteractivePolicy.h"
#include "platform/print/PrintSession.h"

#include <string>

namespace print {

namespace {
constexpr int kMaxRow = 999;
}

// Whether a row ends below the form's last line (at the spacing it would print in).
bool TRDprint::PastTheForm(std::size_t index, int row, bool pending) const {
    const PrintPage& page = doc_.pages[index];
    double form = page.FormHeight() + 1e-9;
    if (row / LinesPerInch(TTamanhoQteLPP::Seis) <= form) return false;  // fits even at the tallest spacing
    // Only the page being composed takes spacing changes; the forms after it keep the one
    // they started with. A page at one spacing answers without reading its fields.
    const bool oneSpacing = index != current_ || !spacingChanged_;
    const TTamanhoQteLPP own = pending ? lpp_ : oneSpacing ? page.lpp : page.SpacingAt(row);
    const double above = oneSpacing ? UniformRowBottom(page.lpp, row - 1) : page.RowBottom(row - 1);
    return above + 1.0 / LinesPerInch(own) > form;
}

// A row past the form prints where the paper has moved on to: the next form, as many rows
// down as it lies past the last one that fitted (the form after it, and so on). Those
// forms are kept after the page; the layout's next page starts after them. The field is
// made where it stays, its row set; the caller fills in the rest.
PrintOp& TRDprint::PlaceOn(std::size_t index, int row) {
    PrintPage& page = doc_.pages[index];
    const bool pending = index == current_ && pendingSpacing_;
    // A row ends higher than any row below it: one above a row that fitted fits too.
    const bool fits = index == current_ && row <= fitsUpTo_;
    if (!fits && PastTheForm(index, row, pending)) {
        int first = row;  // the first row past the form
        while (first > 1 && PastTheForm(index, first - 1, pending)) --first;
        const TTamanhoQteLPP spacing = pending ? lpp_ : page.SpacingAt(row);
        if (index + 1 == doc_.pages.size()) {
            PrintPage next;
            next.lines = page.lines;
            next.columns = page.columns;
            next.lpp = spacing;
            next.formLpp = page.formLpp;
            next.pitch = page.pitch;
            doc_.pages.push_back(std::move(next));
        }
        return PlaceOn(index + 1, row - first + 1);
    }
    if (pending) {
        PrintOp s;
        s.kind = PrintOp::Kind::Spacing;
        s.row = row;
        s.lpp = lpp_;
        page.ops.push_back(s);
        pendingSpacing_ = false;
        spacingChanged_ = true;
    } else if (index == current_ && row > fitsUpTo_) {
        fitsUpTo_ = row;
    }
    PrintOp& op = page.ops.emplace_back();
    op.row = row;
    return op;
}

TRDprint::TRDprint(std::string name) : name_(std::move(name)) {}

void TRDprint::SetTamanhoQteLinhas(int v) {
    lines_ = v;
    if (open_) {
        // Set on an open job, the length is counted at the spacing now in force.
        formLpp_ = lpp_;
        doc_.pages[current_].lines = v;
        doc_.pages[current_].formLpp = formLpp_;
        fitsUpTo_ = 0;
    }
}

void TRDprint::SetTamanhoQteColunas(int v) {
    columns_ = v;
    if (open_) doc_.pages[current_].columns = v;
}

void TRDprint::SetTamanhoQteLPP(TTamanhoQteLPP v) {
    if (open_ && v != lpp_) pendingSpacing_ = true;
    lpp_ = v;
    fitsUpTo_ = 0;
}

PrintPolicy& TRDprint::Policy() {
    if (!jobPolicy_) jobPolicy_ = policy_ ? policy_ : DefaultPolicy();
    return *jobPolicy_;
}

void TRDprint::StartPage() {
    PrintPage page;
    page.lines = lines_;
    page.columns = columns_;
    page.lpp = lpp_;
    page.formLpp = formLpp_;
    page.pitch = pitch_;
    // A layout's pages take about as many fields as the one before.
    if (!doc_.pages.empty()) fieldsPerPage_ = doc_.pages[current_].ops.size();
    page.ops.reserve(fieldsPerPage_);
    doc_.pages.push_back(std::move(page));
    current_ = doc_.pages.size() - 1;
    pendingSpacing_ = false;
    spacingChanged_ = false;
    fitsUpTo_ = 0;
    if (OnNewPage) OnNewPage(*this, static_cast<int>(doc_.pages.size()));
}

void TRDprint::Abrir() {
    // A job left open by a failed run is abandoned: the new one starts clean (its pages
    // sized like the last job's).
    if (!doc_.pages.empty()) fieldsPerPage_ = doc_.pages[current_].ops.size();
    doc_ = PrintDocument{};
    doc_.title = title_.empty() ? preview_.Titulo() : title_;
    jobPolicy_.reset();
    result_ = {};
    formLpp_ = lpp_;
    open_ = true;
    StartPage();
}

bool TRDprint::Setup() {
    SetupRequest request{setupCaption_, doc_.title.empty() ? title_ : doc_.title, preview_.Preview(), copies_,
                         printer_};
    SetupAnswer answer = Policy().Setup(request);
    if (answer.confirmed) {
        preview_.SetPreview(answer.preview);
        SetNumeroDeCopias(answer.copies);
        printer_ = answer.printer;
        fromPage_ = answer.fromPage;
        toPage_ = answer.toPage;
        return true;
    }
    // Cancelled: the job is dropped; the cancel event decides whether the layout goes on.
    result_ = {};
    if (open_) {
        open_ = false;
        doc_.pages.clear();
    }
    jobPolicy_.reset();
    if (OnCancel) OnCancel(*this);
    return false;
}

void TRDprint::Error(const std::string& message) {
    if (OnErro) OnErro(*this, message);
}

void TRDprint::Place(int row, int col, std::string_view text, TTipoFonte fonts, bool withFonts) {
    if (!open_) {
        Error("Erro #06 - (IMP/IMPF) Relatório não foi aberto...");
        return;
    }
    if (row < 1 || row > kMaxRow || col < 1 || col > columns_) {
        Error("Erro #09 - (POSIÇÃO INVÁLIDA) Linha " + std::to_string(row) + ", Coluna " + std::to_string(col));
        return;
    }
    // Copied first: the text may be one the job holds, which moves when its page grows.
    std::string copy(text);
    PrintOp& op = PlaceOn(current_, row);
    op.col = col;
    op.text = std::move(copy);
    op.fonts = fonts;
    op.withFonts = withFonts;
    op.pitch = pitch_;
    op.lpp = lpp_;
}

void TRDprint::Imp(int row, int col, std::string_view text) { Place(row, col, text, 0, false); }

void TRDprint::ImpF(int row, int col, std::string_view text, TTipoFonte fonts, TColor) {
    Place(row, col, text, fonts, true);
}

void TRDprint::Novapagina() {
    if (!open_) {
        Error("Erro #06 - (IMP/IMPF) Relatório não foi aberto...");
        return;
    }
    StartPage();
}

TResultadoImpressao TRDprint::Fechar() {
    if (!open_) return result_;
    open_ = false;
    result_ = {};
    doc_.copies = copies_;
    doc_.accents = accents_;
    doc_.model = model_;
    doc_.codePage = codePage_;
    doc_.codePageChosen = codePageChosen_;
    std::shared_ptr<PrintPolicy> policy = policy_ ? policy_ : DefaultPolicy();
    if (jobPolicy_) policy = jobPolicy_;
    jobPolicy_.reset();

    bool print = true;
    if (preview_.Preview()) {
        PreviewRequest request{doc_.title, preview_.BotaoImprimir()};
        print = policy->Preview(doc_, request);
    }
    // A job with nothing placed would only feed a blank form.
    if (!print || doc_.Empty()) return result_;
    std::shared_ptr<PrintSink> sink = sink_ ? sink_ : Session().Sink();
    // The preview shows every page; the set-up's range decides what reaches paper. Without
    // one the job goes as it stands, not copied first.
    const bool everyPage = fromPage_ <= 0 && toPage_ <= 0;
    const PrintDocument range = everyPage ? PrintDocument{} : PagesInRange(doc_, fromPage_, toPage_);
    const PrintDocument& pages = everyPage ? doc_ : range;
    try {
        sink->Deliver(pages, PrintSink::Target{useSpooler_, port_, printer_});
    } catch (const std::exception& e) {
        result_.situacao = TResultadoImpressao::Situacao::Falhou;
        result_.erro = e.what();
        throw;
    }
    result_.situacao = TResultadoImpressao::Situacao::Impresso;
    result_.paginas = static_cast<int>(pages.pages.size());
    return result_;
}

void TRDprint::Descarta() {
    if (!open_) return;
    open_ = false;
    jobPolicy_.reset();
    result_ = {};
}

}  // namespace print
