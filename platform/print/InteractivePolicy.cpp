#include "platform/print/InteractivePolicy.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>

#include "platform/core/Format.h"
#include "platform/print/Charset.h"
#include "platform/print/Delivery.h"
#include "platform/print/PrintError.h"
#include "platform/ui/Application.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Make.h"
#include "platform/ui/StdCtrls.h"

namespace print {

namespace {

using ui::Make;

// Frees the form on every path.
struct FormGuard {
    ui::Form* form;
    ~FormGuard() { ui::Free(form); }
};

ui::Button* Botao(ui::Form* form, const char* name, ui::WinControl* parent, const char* caption, ui::Bounds b) {
    auto* button = Make<ui::Button>(form, name, parent, b);
    button->SetCaption(caption);
    return button;
}

constexpr double kMmPerInch = 25.4;

}  // namespace

SetupAnswer InteractivePolicy::Setup(const SetupRequest& request) {
    auto* form = ui::CreateForm<ui::Form>(ui::Application);
    FormGuard guard{form};
    form->SetName("TF_ConfiguraImpressao");
    form->SetCaption(request.caption.empty() ? "Configuração da impressão" : request.caption);
    form->SetBounds(0, 0, 380, 236);
    form->SetPosition(ui::TPosition::poScreenCenter);

    Make<ui::Label>(form, "L_Impressora", form, "Impressora", {12, 12, 80, 16});
    auto* printers = Make<ui::ComboBox>(form, "CB_Impressora", form, {12, 30, 350, 24});
    for (const std::string& name : ui::Application->Desktop().Printers()) printers->Items().Add(name);
    printers->SetText(request.printer.empty() ? ui::Application->Desktop().DefaultPrinter() : request.printer);
    auto* preview = Make<ui::CheckBox>(form, "CK_Visualizar", form, "Visualizar antes de imprimir", {12, 64, 220, 20});
    preview->SetChecked(request.preview);
    Make<ui::Label>(form, "L_Copias", form, "Cópias", {12, 96, 60, 16});
    auto* copies = Make<ui::Edit>(form, "E_Copias", form, {90, 92, 50, 24});
    copies->SetText(std::to_string(request.copies));
    Make<ui::Label>(form, "L_Paginas", form, "Páginas: de", {12, 130, 76, 16});
    auto* from = Make<ui::Edit>(form, "E_DePagina", form, {90, 126, 50, 24});
    Make<ui::Label>(form, "L_AtePagina", form, "até", {148, 130, 24, 16});
    auto* to = Make<ui::Edit>(form, "E_AtePagina", form, {176, 126, 50, 24});
    Make<ui::Label>(form, "L_TodasPaginas", form, "(em branco: todas)", {234, 130, 130, 16});
    Botao(form, "B_OK", form, "OK", {200, 170, 75, 28})->SetModalResult(ui::mrOk);
    Botao(form, "B_Cancelar", form, "Cancelar", {286, 170, 75, 28})->SetModalResult(ui::mrCancel);

    SetupAnswer answer;
    answer.confirmed = form->ShowModal() == ui::mrOk;
    answer.preview = preview->Checked();
    answer.copies = std::max(1, core::StrToIntDef(copies->Text(), 1));
    answer.printer = printers->Text();
    answer.fromPage = std::max(0, core::StrToIntDef(from->Text(), 0));
    answer.toPage = std::max(0, core::StrToIntDef(to->Text(), 0));
    return answer;
}

ui::ReportPage PageToView(const PrintPage& page) {
    ui::ReportPage out;
    const double cpi = CharsPerInch(page.pitch);
    out.width = page.columns * kMmPerInch / cpi;
    // Each row starts where the rows above it end, at the spacing in force for each.
    const int rows = std::max(page.lines, page.RowCount());
    std::vector<double> top(std::size_t(rows) + 2, 0.0);
    for (int r = 1; r <= rows; ++r)
        top[std::size_t(r + 1)] = top[std::size_t(r)] + kMmPerInch / LinesPerInch(page.SpacingAt(r));
    // The form is as long as its lines at the spacing it started with, whatever
    // spacing the rows take later; rows past it make the page longer.
    const double lastTextRow = top[std::size_t(page.RowCount() + 1)];
    out.height =
        std::max(page.lines * kMmPerInch / LinesPerInch(page.lpp), page.RowCount() > page.lines ? lastTextRow : 0.0);
    for (const PrintOp& op : page.ops) {
        if (op.kind != PrintOp::Kind::Text || op.row < 1 || op.row > rows) continue;
        ui::ReportDrawing& d = out.items.emplace_back();
        d.kind = ui::ReportDrawing::Kind::Text;
        const double pitch = PitchOf(op.fonts, op.pitch);
        const double lineMm = kMmPerInch / LinesPerInch(page.SpacingAt(op.row));
        d.x = (op.col - 1) * kMmPerInch / CharsPerInch(op.pitch);
        d.y = top[std::size_t(op.row)];
        d.w = double(Utf8Length(op.text)) * kMmPerInch / pitch * ((op.fonts & expandido) ? 2 : 1);
        d.h = lineMm;
        d.text = op.text;
        d.font.family = core::Font::Family::Courier;
        d.font.bold = op.fonts & negrito;
        d.font.italic = op.fonts & italico;
        // Courier is 0.6 em wide: this size gives the pitch's characters per inch.
        d.font.size = std::min(120.0 / pitch, lineMm / kMmPerInch * 72.0 / 0.8);
    }
    return out;
}

PrintDocument PagesInRange(const PrintDocument& document, int fromPage, int toPage) {
    if (fromPage <= 0 && toPage <= 0) return document;
    PrintDocument out = document;
    out.pages.clear();
    const int last = toPage > 0 ? toPage : int(document.pages.size());
    for (int p = std::max(1, fromPage); p <= last && p <= int(document.pages.size()); ++p)
        out.pages.push_back(document.pages[std::size_t(p - 1)]);
    return out;
}

bool InteractivePolicy::Preview(const PrintDocument& document, const PreviewRequest& request) {
    auto* form = ui::CreateForm<ui::Form>(ui::Application);
    FormGuard guard{form};
    form->SetName("TF_VisualizaImpressao");
    form->SetCaption(request.title.empty() ? "Visualização" : "Visualização - " + request.title);
    form->SetBounds(0, 0, 900, 700);
    form->SetPosition(ui::TPosition::poScreenCenter);

    auto* bar = Make<ui::Panel>(form, "P_Botoes", form);
    bar->SetAlign(ui::TAlign::alTop);
    bar->SetHeight(40);
    bar->SetBevelOuter(ui::Panel::TBevelCut::bvNone);
    auto* print = Botao(form, "B_Imprimir", bar, "&Imprime", {6, 6, 80, 28});
    print->SetModalResult(ui::mrOk);
    // A previewed note that is not recorded must not reach the paper from here.
    print->SetEnabled(request.printButton == TBotaoImprimir::Ativo);
    print->SetVisible(request.printButton != TBotaoImprimir::Invisivel);
    auto* first = Botao(form, "B_Primeira", bar, "|<", {100, 6, 34, 28});
    auto* prior = Botao(form, "B_Anterior", bar, "<", {136, 6, 34, 28});
    auto* pageLabel = Make<ui::Label>(form, "L_Pagina", bar, "", {176, 12, 110, 16});
    auto* next = Botao(form, "B_Proxima", bar, ">", {290, 6, 34, 28});
    auto* last = Botao(form, "B_Ultima", bar, ">|", {326, 6, 34, 28});
    auto* zoomOut = Botao(form, "B_Reduzir", bar, "-", {380, 6, 34, 28});
    auto* zoomIn = Botao(form, "B_Ampliar", bar, "+", {416, 6, 34, 28});
    auto* whole = Botao(form, "B_PaginaInteira", bar, "Página inteira", {452, 6, 110, 28});
    auto* width = Botao(form, "B_LarguraPagina", bar, "Largura", {564, 6, 80, 28});
    Botao(form, "B_Fechar", bar, "&Fechar", {800, 6, 80, 28})->SetModalResult(ui::mrCancel);

    auto* viewer = Make<ui::ReportViewer>(form, "V_Paginas", form);
    viewer->SetAlign(ui::TAlign::alClient);
    std::vector<ui::ReportPage> pages;
    for (const PrintPage& p : document.pages) pages.push_back(PageToView(p));
    viewer->OnStatusChange = [viewer, pageLabel](ui::Component*) { pageLabel->SetCaption(viewer->Status()); };
    viewer->SetPages(std::move(pages));
    viewer->SetZoomSetting(ui::TZoomSetting::zsWholePage);
    pageLabel->SetCaption(viewer->Status());
    first->OnClick = [viewer](ui::Component*) { viewer->GotoPage(1); };
    prior->OnClick = [viewer](ui::Component*) { viewer->GotoPage(viewer->AbsolutePageNo() - 1); };
    next->OnClick = [viewer](ui::Component*) { viewer->GotoPage(viewer->AbsolutePageNo() + 1); };
    last->OnClick = [viewer](ui::Component*) { viewer->GotoPage(viewer->PageCount()); };
    zoomIn->OnClick = [viewer](ui::Component*) {
        viewer->SetZoomPercentage(std::min(400, viewer->ZoomPercentage() + 25));
    };
    zoomOut->OnClick = [viewer](ui::Component*) {
        viewer->SetZoomPercentage(std::max(25, viewer->ZoomPercentage() - 25));
    };
    whole->OnClick = [viewer](ui::Component*) { viewer->SetZoomSetting(ui::TZoomSetting::zsWholePage); };
    width->OnClick = [viewer](ui::Component*) { viewer->SetZoomSetting(ui::TZoomSetting::zsPageWidth); };
    return form->ShowModal() == ui::mrOk && request.printButton == TBotaoImprimir::Ativo;
}

bool InteractivePolicy::PreviewPdf(const std::string& pdf, const PreviewRequest& request) {
    const std::string path = WritePrivateFile("relatorio", ".pdf", pdf);
    (void)request;
    ui::Application->Shell().Execute("open", path, "");
    return false;
}

namespace {

// Removed when the process ends (or the library that holds it is unloaded); a
// child made by fork keeps its hands off the parent's folder.
struct PrivateFolderOwner {
    std::string path;
    pid_t pid = 0;
    ~PrivateFolderOwner() {
        std::error_code ec;
        if (!path.empty() && pid == ::getpid()) std::filesystem::remove_all(path, ec);
    }
};

std::mutex privateFolderMutex;
PrivateFolderOwner privateFolder;

}  // namespace

std::string PrivateFolder() {
    std::lock_guard lock(privateFolderMutex);
    if (!privateFolder.path.empty() && privateFolder.pid == ::getpid()) return privateFolder.path;
    std::string base;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime && ::access(runtime, W_OK) == 0)
        base = runtime;
    else {
        std::error_code ec;
        base = std::filesystem::temp_directory_path(ec).string();
        if (ec || base.empty()) base = "/tmp";
    }
    // mkdtemp makes the folder with mode 0700 under a name nobody can take first.
    std::string pattern = base + "/korva-" + std::to_string(::getuid()) + "-XXXXXX";
    if (!::mkdtemp(pattern.data())) {
        const int err = errno;
        throw PrintError("Não foi possível criar a pasta temporária em " + base + ": " + std::strerror(err) + ".",
                         "mkdtemp " + pattern + ": " + std::strerror(err));
    }
    privateFolder.path = pattern;
    privateFolder.pid = ::getpid();
    return pattern;
}

std::string WritePrivateFile(const std::string& stem, const std::string& extension, const std::string& bytes) {
    const std::string folder = PrivateFolder();
    std::string path;
    int fd = -1;
    for (int n = 1; fd < 0; ++n) {
        path = folder + "/" + stem + (n > 1 ? "-" + std::to_string(n) : std::string()) + extension;
        fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0 && (errno != EEXIST || n >= 10000)) {
            const int err = errno;
            throw PrintError("Não foi possível gravar o arquivo " + path + ": " + std::strerror(err) + ".",
                             "open " + path + ": " + std::strerror(err));
        }
    }
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            const int err = errno;
            ::close(fd);
            ::unlink(path.c_str());
            throw PrintError("Não foi possível gravar o arquivo " + path + ": " + std::strerror(err) + ".",
                             "write " + path + ": " + std::strerror(err));
        }
        written += static_cast<std::size_t>(n);
    }
    if (::close(fd) != 0) {
        const int err = errno;
        ::unlink(path.c_str());
        throw PrintError("Não foi possível gravar o arquivo " + path + ": " + std::strerror(err) + ".",
                         "close " + path + ": " + std::strerror(err));
    }
    return path;
}

}  // namespace print
