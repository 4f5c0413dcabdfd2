#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "platform/print/InteractivePolicy.h"
#include "platform/print/RDprint.h"
#include "platform/ui/Application.h"
#include "platform/ui/StdCtrls.h"

namespace print {
namespace {

// Plays the user: the script acts on the modal form, then the form closes.
class ScriptedRunner : public ui::ModalRunner {
public:
    std::function<void(ui::Form&)> script;
    void Run(ui::Form& form) override {
        script(form);
        if (form.ModalResult() == ui::mrNone) form.SetModalResult(ui::mrCancel);
    }
};

struct ScopedRunner {
    ScriptedRunner runner;
    ScopedRunner() { ui::Application->SetModalRunner(&runner); }
    ~ScopedRunner() { ui::Application->SetModalRunner(nullptr); }
};

template <class T>
T& Find(ui::Form& form, const char* name) {
    auto* c = dynamic_cast<T*>(form.FindComponent(name));
    if (!c) throw std::runtime_error(std::string("no ") + name);
    return *c;
}

TEST(InteractivePolicy, SetupDialogSwitchesPreviewOffAndSetsCopies) {
    ScopedRunner scoped;
    std::string caption;
    scoped.runner.script = [&](ui::Form& form) {
        caption = form.Caption();
        EXPECT_TRUE(Find<ui::CheckBox>(form, "CK_Visualizar").Checked());
        Find<ui::CheckBox>(form, "CK_Visualizar").SetChecked(false);
        Find<ui::Edit>(form, "E_Copias").SetText("3");
        Find<ui::Button>(form, "B_OK").Click();
    };
    TRDprint job;
    job.SetPolicy(std::make_shared<InteractivePolicy>());
    job.SetCaptionSetup("Configuração");
    job.OpcoesPreview().SetPreview(true);
    job.Abrir();
    EXPECT_TRUE(job.Setup());
    EXPECT_EQ(caption, "Configuração");
    EXPECT_FALSE(job.OpcoesPreview().Preview());
    EXPECT_EQ(job.NumeroDeCopias(), 3);
}

TEST(InteractivePolicy, CancelledSetupDialog) {
    ScopedRunner scoped;
    scoped.runner.script = [](ui::Form& form) { Find<ui::Button>(form, "B_Cancelar").Click(); };
    TRDprint job;
    job.SetPolicy(std::make_shared<InteractivePolicy>());
    int cancels = 0;
    job.OnCancel = [&](TRDprint&) { ++cancels; };
    job.Abrir();
    EXPECT_FALSE(job.Setup());
    EXPECT_EQ(cancels, 1);
    EXPECT_FALSE(job.Aberto());
}

TEST(InteractivePolicy, PreviewPrintButtonFollowsTheJob) {
    ScopedRunner scoped;
    struct Case {
        TBotaoImprimir button;
        bool enabled, visible, printed;
    } cases[] = {{TBotaoImprimir::Ativo, true, true, true},
                 {TBotaoImprimir::Inativo, false, true, false},
                 {TBotaoImprimir::Invisivel, false, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.button));
        std::string shown;
        scoped.runner.script = [&](ui::Form& form) {
            auto& print = Find<ui::Button>(form, "B_Imprimir");
            EXPECT_EQ(print.Enabled(), c.enabled);
            EXPECT_EQ(print.Visible(), c.visible);
            for (const auto& item : Find<ui::ReportViewer>(form, "V_Paginas").Pages().at(0).items) shown += item.text;
            // The user clicks whatever is there to click.
            (print.Enabled() && print.Visible() ? print : Find<ui::Button>(form, "B_Fechar")).Click();
        };
        PrintDocument doc;
        doc.pages.emplace_back();
        PrintOp op;
        op.row = 1, op.col = 1, op.text = "NOTA 000123";
        doc.pages[0].ops.push_back(op);
        EXPECT_EQ(InteractivePolicy().Preview(doc, {"Impressão de Pedidos", c.button}), c.printed);
        EXPECT_NE(shown.find("NOTA 000123"), std::string::npos);
    }
}

TEST(InteractivePolicy, SetupDialogTakesAPageRange) {
    ScopedRunner scoped;
    scoped.runner.script = [](ui::Form& form) {
        Find<ui::Edit>(form, "E_DePagina").SetText("2");
        Find<ui::Edit>(form, "E_AtePagina").SetText("3");
        Find<ui::Button>(form, "B_OK").Click();
    };
    SetupAnswer answer = InteractivePolicy().Setup({});
    EXPECT_TRUE(answer.confirmed);
    EXPECT_EQ(answer.fromPage, 2);
    EXPECT_EQ(answer.toPage, 3);

    PrintDocument doc;
    for (int i = 1; i <= 4; ++i) {
        doc.pages.emplace_back();
        doc.pages.back().lines = i;  // tells the pages apart
    }
    struct Case {
        int from, to;
        std::vector<int> pages;
    } cases[] = {{0, 0, {1, 2, 3, 4}}, {2, 3, {2, 3}}, {3, 0, {3, 4}}, {0, 2, {1, 2}}, {4, 9, {4}}, {5, 6, {}}};
    for (const Case& c : cases) {
        std::vector<int> kept;
        for (const PrintPage& p : PagesInRange(doc, c.from, c.to).pages) kept.push_back(p.lines);
        EXPECT_EQ(kept, c.pages) << c.from << ".." << c.to;
    }
}

TEST(InteractivePolicy, WithNobodyToAnswerTheSetupIsNotConfirmed) {
    // The process default asks through the UI services; headless, with no runner,
    // the job fails instead of printing on an answer nobody gave.
    TRDprint job;
    job.Abrir();
    job.Imp(1, 1, "NOTA");
    EXPECT_ANY_THROW(job.Setup());
}

TEST(InteractivePolicy, PreviewPagesKeepTheFormLengthAfterASpacingChange) {
    PrintPage page;
    page.lines = 66;
    page.columns = 80;
    PrintOp text;
    text.row = 1, text.col = 11, text.text = "CABECALHO";
    page.ops.push_back(text);
    PrintOp spacing;
    spacing.kind = PrintOp::Kind::Spacing, spacing.row = 41, spacing.lpp = TTamanhoQteLPP::Oito;
    page.ops.push_back(spacing);
    text.row = 41, text.col = 1, text.text = "ITEM";
    page.ops.push_back(text);
    ui::ReportPage view = PageToView(page);
    EXPECT_DOUBLE_EQ(view.width, 8 * 25.4);         // 80 columns at 10 cpi
    EXPECT_NEAR(view.height, 66 * 25.4 / 6, 1e-9);  // the form's length, as it started
    ASSERT_EQ(view.items.size(), 2u);
    EXPECT_DOUBLE_EQ(view.items[0].x, 25.4);  // column 11 at 10 cpi
    EXPECT_NEAR(view.items[1].y, 40 * 25.4 / 6, 1e-9);
    EXPECT_EQ(view.items[1].font.family, core::Font::Family::Courier);
}

// Opens nothing; remembers what the desktop was asked to open.
class RecordingShell : public ui::ShellService {
public:
    std::vector<std::string> opened;
    bool Execute(const std::string&, const std::string& file, const std::string&) override {
        opened.push_back(file);
        return true;
    }
    bool OpenUrl(const std::string&) override { return true; }
    int RunAndWait(const std::string&, const std::vector<std::string>&, bool) override { return 0; }
};

std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

unsigned Mode(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 ? st.st_mode & 0777 : 0;
}

// A report preview is handed to the desktop's viewer as a file only this user can
// read, in a folder of this process that nobody could prepare beforehand; a link
// planted under the next name is not followed.
TEST(InteractivePolicy, ReportPreviewsGoToPrivateNewFiles) {
    namespace fs = std::filesystem;
    RecordingShell shell;
    ui::Application->SetShell(&shell);
    struct Restore {
        ~Restore() { ui::Application->SetShell(nullptr); }
    } restore;
    EXPECT_FALSE(InteractivePolicy().PreviewPdf("%PDF-1 primeiro", {"Relatório", TBotaoImprimir::Ativo}));
    ASSERT_EQ(shell.opened.size(), 1u);
    const fs::path first = shell.opened[0];
    EXPECT_EQ(first.parent_path().string(), PrivateFolder());
    EXPECT_EQ(Mode(PrivateFolder()), 0700u);
    EXPECT_EQ(Mode(first), 0600u);
    EXPECT_EQ(Contents(first), "%PDF-1 primeiro");

    const fs::path victim = fs::path(::testing::TempDir()) / ("korva_vitima_" + std::to_string(::getpid()));
    std::ofstream(victim) << "intacto";
    const fs::path planted = first.parent_path() / "relatorio-2.pdf";
    fs::create_symlink(victim, planted);
    EXPECT_FALSE(InteractivePolicy().PreviewPdf("%PDF-1 segundo", {"Relatório", TBotaoImprimir::Ativo}));
    ASSERT_EQ(shell.opened.size(), 2u);
    EXPECT_NE(shell.opened[1], first.string());
    EXPECT_NE(shell.opened[1], planted.string());
    EXPECT_EQ(Contents(shell.opened[1]), "%PDF-1 segundo");
    EXPECT_EQ(Contents(first), "%PDF-1 primeiro");
    EXPECT_EQ(Contents(victim), "intacto");
    fs::remove(planted);
    fs::remove(victim);
}

// The folder and its files go when the process ends.
TEST(InteractivePolicy, PrivateFilesAreRemovedWhenTheProcessEnds) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(fds[0]);
        const std::string path = WritePrivateFile("relatorio", ".pdf", "%PDF-1");
        (void)!::write(fds[1], path.data(), path.size());
        ::close(fds[1]);
        std::exit(0);
    }
    ::close(fds[1]);
    std::string path;
    char buffer[512];
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;) path.append(buffer, size_t(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_FALSE(path.empty());
    EXPECT_NE(std::filesystem::path(path).parent_path().string(), PrivateFolder());
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(path).parent_path()));
}

}  // namespace
}  // namespace print
