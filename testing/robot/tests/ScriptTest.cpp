// The script player's verbs against a small window, the errors refused before any
// step runs, and a failing step's report.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/DateTime.h"
#include "platform/db/DataSource.h"
#include "platform/db/MemoryTable.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Grids.h"
#include "platform/ui/Make.h"
#include "platform/ui/StdCtrls.h"
#include "testing/robot/Driver.h"
#include "testing/robot/Script.h"

namespace {

// A clerk's window: an edit, a button that asks before saving, choices, a page
// control, a grid of notes with a tick column, a timer and a modal dialog.
struct Fixture {
    // Declared first, so the driver exists before the constructor body builds the window, and it
    // is the last of these members to be destroyed.
    robot::Driver driver;
    // The pointers from here on own nothing. The form is created under ui::Application, and the
    // controls and data components under the form, so they are good only while the form lives.
    ui::Form* form = nullptr;
    ui::Label* status = nullptr;
    ui::Edit* nome = nullptr;
    ui::ComboBox* tipo = nullptr;
    ui::RadioGroup* modo = nullptr;
    ui::CheckBox* ativo = nullptr;
    ui::PageControl* pages = nullptr;
    ui::TabSheet* extra = nullptr;
    db::MemoryTable* notas = nullptr;
    ui::DBGrid* grid = nullptr;
    int ticks = 0;
    std::vector<std::string> queries;
    std::vector<std::string> shots;
    std::string failedOn;  // the window active at the failure

    // The handlers set below capture this, so a Fixture must stay where it was built. The tests
    // keep it as a local and neither copy nor move it.
    Fixture() {
        form = ui::CreateForm<ui::Form>(ui::Application);
        form->SetName("F_Cadastro");
        // Key preview lets the form's OnKeyDown see a key before the focused control does, so the
        // F9 and Ctrl+F cases need no particular focus.
        form->SetKeyPreview(true);
        status = ui::Make<ui::Label>(form, "lblStatus", form, "", {8, 8, 200, 15});
        nome = ui::Make<ui::Edit>(form, "edtNome", form, {8, 30, 200, 23});
        auto* salvar = ui::Make<ui::Button>(form, "btnSalvar", form, "&Salvar", {8, 60, 80, 26});
        salvar->OnClick = [this](ui::Component*) {
            // The caption changes only on mrYes. After a No it stays empty, which is how the cases
            // tell a refused question from a confirmed one.
            if (ui::MessageDlg("Salvar o cadastro?", ui::mtConfirmation, ui::mbYesNo) == ui::mrYes)
                status->SetCaption("Salvo: " + nome->Text());
        };
        // A question of two lines, as the invoicing warnings break theirs.
        auto* limpar = ui::Make<ui::Button>(form, "btnLimpar", form, "Limpar", {380, 60, 80, 26});
        limpar->OnClick = [this](ui::Component*) {
            if (ui::MessageDlg("Limpar o cadastro?\r\nO que foi digitado se perde.", ui::mtConfirmation,
                               ui::mbYesNo) == ui::mrYes)
                status->SetCaption("Limpo");
        };
        auto* abrir = ui::Make<ui::Button>(form, "btnAbrir", form, "Abrir", {100, 60, 80, 26});
        abrir->OnClick = [this](ui::Component*) {
            // A new dialog is made on each click and freed after ShowModal returns. No F_Dialogo
            // exists until btnAbrir is clicked, so names inside its modal block cannot be checked
            // up front against the open windows.
            auto* d = ui::CreateForm<ui::Form>(ui::Application);
            d->SetName("F_Dialogo");
            auto* edit = ui::Make<ui::Edit>(d, "edtValor", d, {8, 8, 100, 23});
            auto* ok = ui::Make<ui::Button>(d, "B_OK", d, "OK", {8, 40, 80, 26});
            ok->OnClick = [d](ui::Component*) { d->SetModalResult(ui::mrOk); };
            // A dialog of the dialog, as a detail editor opens one of its own.
            auto* mais = ui::Make<ui::Button>(d, "B_Mais", d, "Mais", {100, 40, 80, 26});
            // Capturing edit is sound because this handler runs while the outer dialog is still in
            // its own ShowModal, before that dialog is freed.
            mais->OnClick = [edit](ui::Component*) {
                auto* sub = ui::CreateForm<ui::Form>(ui::Application);
                sub->SetName("F_Sub");
                auto* item = ui::Make<ui::Edit>(sub, "edtItem", sub, {8, 8, 100, 23});
                auto* fecha = ui::Make<ui::Button>(sub, "B_Fecha", sub, "OK", {8, 40, 80, 26});
                fecha->OnClick = [sub](ui::Component*) { sub->SetModalResult(ui::mrOk); };
                // The inner text is read before sub is freed. With 7 in edtValor and 8 in edtItem
                // the outer edit becomes "7+8", which B_OK then carries to the status label.
                if (sub->ShowModal() == ui::mrOk) edit->SetText(edit->Text() + "+" + item->Text());
                ui::Free(sub);
            };
            // Any result other than mrOk leaves the caption alone, so a dialog closed by a failing
            // step shows no "Valor:" text.
            if (d->ShowModal() == ui::mrOk) status->SetCaption("Valor: " + edit->Text());
            ui::Free(d);
        };
        auto* importar = ui::Make<ui::Button>(form, "btnImportar", form, "Importar", {290, 60, 80, 26});
        importar->OnClick = [this](ui::Component*) {
            ui::OpenDialog d(nullptr);
            // Both outcomes write a caption, so the cancelled case (open-file with an empty name)
            // is told apart from a dialog that never ran.
            status->SetCaption(d.Execute() ? "Arquivo: " + d.FileName() : "Cancelado");
        };
        auto* imprimir = ui::Make<ui::Button>(form, "btnImprimir", form, "Imprimir", {380, 60, 80, 26});
        imprimir->OnClick = [this](ui::Component*) {
            ui::PrintDialog d(nullptr);
            status->SetCaption(d.Execute() ? "Impresso" : "Não impresso");
        };
        auto* desabilitado = ui::Make<ui::Button>(form, "btnDesabilitado", form, "Nada", {200, 60, 80, 26});
        // Never enabled again: it serves the click that must fail and both expect-enabled checks
        // on a disabled control.
        desabilitado->SetEnabled(false);
        nome->OnDblClick = [this](ui::Component*) { status->SetCaption("duplo"); };
        form->OnKeyDown = [this](ui::Component*, ui::Word& key, ui::ShiftState shift) {
            if (key == ui::VK_F9) status->SetCaption("F9");
            // A letter key arrives as its uppercase code whatever case the script used, so "key
            // ctrl+f" has to match 'F' here. The Ctrl test keeps a plain F from counting.
            if (key == 'F' && (shift & ui::ssCtrl)) status->SetCaption("Ctrl+F");
        };
        tipo = ui::Make<ui::ComboBox>(form, "cbxTipo", form, {8, 100, 200, 23});
        // The two items share the start "Pessoa" on purpose. "Pessoa F" picks index 0 because one
        // item begins that way, while "Pessoa" alone fits both and must fail.
        tipo->Items().Add("Pessoa Física");
        tipo->Items().Add("Pessoa Jurídica");
        modo = ui::Make<ui::RadioGroup>(form, "rgModo", form, "Modo", {8, 130, 200, 60});
        // The ampersand marks the shortcut letter. Scripts write "Rápido" without it, for select
        // and for expect alike.
        modo->Items().Add("&Rápido");
        modo->Items().Add("Completo");
        ativo = ui::Make<ui::CheckBox>(form, "chkAtivo", form, "Ativo", {8, 200, 100, 20});
        pages = ui::Make<ui::PageControl>(form, "pgcDados", form, {220, 8, 300, 200});
        auto* geral = ui::Make<ui::TabSheet>(form, "tbsGeral");
        geral->SetPageControl(pages);
        geral->SetCaption("&Geral");
        extra = ui::Make<ui::TabSheet>(form, "tbsExtra");
        extra->SetPageControl(pages);
        // The blanks around the caption are part of the test: scripts say Extra, and the list of
        // tabs in the failure message shows "Extra" without them.
        extra->SetCaption(" Extra ");

        // Own hands the table to the form, and notas remains a plain pointer for the checks to
        // read through.
        notas = form->Own(std::make_unique<db::MemoryTable>(), "Q_Notas");
        notas->AddFieldDef("NOTA", db::FieldType::Integer);
        notas->AddFieldDef("SEL", db::FieldType::String, 1);
        notas->AddFieldDef("OBS", db::FieldType::String, 20);
        notas->Open();
        notas->AppendRecord({101, "N", "primeira"});
        notas->AppendRecord({102, "N", "101"});  // the other number appears, in another column
        notas->AppendRecord({103, "N", "terceira"});
        // Appending leaves the cursor on the last record, so it goes back to the first before the
        // grid is attached.
        notas->First();
        auto* ds = form->Own(std::make_unique<db::DataSource>(notas), "DS_Notas");
        grid = ui::Make<ui::DBGrid>(form, "grdNotas", form, {8, 230, 400, 150});
        grid->SetDataSource(ds);
        // The tick column shows S as checked and N as unchecked. All three records start at N, so
        // one tick on the second row reads "NSN".
        auto* sel = grid->AddColumn("SEL", "Sel");
        sel->SetEditor(ui::ColumnEditor::Check);
        sel->SetCheckValues("S", "N");
        // NOTA stands before OBS. The text 101 is in NOTA of the first record and in OBS of the
        // second, and tick must take the first record.
        grid->AddColumn("NOTA", "Nota");
        grid->AddColumn("OBS", "Observação");

        auto* timer = ui::Make<ui::Timer>(form, "tmrRelogio");
        // The interval is in milliseconds. A wait of 2.5 seconds passes the marks at 1 s and 2 s
        // but not the one at 3 s, hence the two ticks expected.
        timer->SetInterval(1000);
        timer->OnTimer = [this](ui::Component*) { ++ticks; };
        timer->SetEnabled(true);
        form->Show();
    }

    // Plays a script against the window already shown. No entry point and no printTo are given, so
    // tests that need either one fill their own hooks and call PlayScript directly.
    robot::ScriptOutcome Play(const std::string& text) {
        robot::ScriptHooks hooks;
        hooks.query = [this](const std::string& sql) {
            // Each query is recorded and answered with "42", whatever it asks. An expect-sql step
            // therefore holds only when it expects 42, and fails with "devolveu 42" for anything
            // else.
            queries.push_back(sql);
            return std::string("42");
        };
        hooks.screenshot = [this](ui::Form& f, const std::string& path) {
            shots.push_back(f.Name() + " " + path);
            return true;
        };
        // The hook may be called with no active window, so null gets a text of its own instead of
        // being dereferenced.
        hooks.failed = [this](ui::Form* f) { failedOn = f ? f->Name() : "(nenhuma)"; };
        return robot::PlayScript(driver, text, hooks);
    }
    // Takes a row counted from 0, while record numbers count from 1. It moves the table's cursor
    // on every call, so calls joined in one expression give the same text in whatever order they
    // run.
    std::string Sel(int row) {
        notas->SetRecNo(row + 1);
        return notas->FieldByName("SEL")->AsString();
    }
};

// Joins the errors one per line, to be printed when an assertion on the outcome fails.
std::string Report(const robot::ScriptOutcome& o) {
    std::string out;
    for (const auto& e : o.errors) out += "linha " + std::to_string(e.line) + ": " + e.message + "\n";
    return out;
}

TEST(Script, EveryVerbDrivesOrChecksTheWindow) {
    // The check looks at the window's own state after the run. An expect step that passed without
    // comparing anything would still be caught there.
    struct Case {
        const char* what;
        const char* script;
        std::function<void(Fixture&)> check;
    };
    const Case cases[] = {
        {"type and replace", "type edtNome Ana\nreplace edtNome \"Ana Maria\"\nexpect edtNome \"Ana Maria\"",
         [](Fixture& f) { EXPECT_EQ(f.nome->Text(), "Ana Maria"); }},
        {"a confirmed click",
         "type edtNome Bia\nanswer \"Salvar o cadastro?\" Sim\nclick btnSalvar\nexpect lblStatus \"Salvo: Bia\"",
         [](Fixture& f) { EXPECT_EQ(f.status->Caption(), "Salvo: Bia"); }},
        {"a refused click", "answer \"Salvar o cadastro?\" Não\nclick btnSalvar\nexpect lblStatus \"\"",
         [](Fixture& f) { EXPECT_EQ(f.status->Caption(), ""); }},
        {"a question of two lines", "answer \"Limpar o cadastro?\\r\\nO que foi digitado se perde.\" Sim\nclick btnLimpar",
         [](Fixture& f) { EXPECT_EQ(f.status->Caption(), "Limpo"); }},
        {"dblclick", "dblclick edtNome", [](Fixture& f) { EXPECT_EQ(f.status->Caption(), "duplo"); }},
        {"key F9", "key F9", [](Fixture& f) { EXPECT_EQ(f.status->Caption(), "F9"); }},
        {"key Ctrl+F", "key ctrl+f", [](Fixture& f) { EXPECT_EQ(f.status->Caption(), "Ctrl+F"); }},
        {"select combo", "select cbxTipo \"Pessoa Jurídica\"\nexpect cbxTipo \"Pessoa Jurídica\"",
         [](Fixture& f) { EXPECT_EQ(f.tipo->ItemIndex(), 1); }},
        {"select by the start of an item", "select cbxTipo \"Pessoa F\"",
         [](Fixture& f) { EXPECT_EQ(f.tipo->ItemIndex(), 0); }},
        {"select radio, mnemonic left out", "select rgModo Rápido\nexpect rgModo Rápido",
         [](Fixture& f) { EXPECT_EQ(f.modo->ItemIndex(), 0); }},
        {"select page", "select pgcDados Extra\nexpect pgcDados Extra",
         [](Fixture& f) { EXPECT_EQ(f.pages->ActivePage(), f.extra); }},
        {"click a check box", "click chkAtivo\nexpect chkAtivo \"[x] Ativo\"",
         [](Fixture& f) { EXPECT_TRUE(f.ativo->Checked()); }},
        {"tick by the key column", "tick grdNotas 102",
         [](Fixture& f) { EXPECT_EQ(f.Sel(0) + f.Sel(1) + f.Sel(2), "NSN"); }},
        {"tick: the first column with the text wins", "tick grdNotas 101",
         [](Fixture& f) { EXPECT_EQ(f.Sel(0) + f.Sel(1), "SN"); }},
        {"cell edit", "cell grdNotas Observação 103 nova\nexpect-rows grdNotas 3",
         [](Fixture& f) {
             // Record 3 is the one with NOTA 103, which the script named by its text. The cursor
             // is set here because the script may have left it elsewhere.
             f.notas->SetRecNo(3);
             EXPECT_EQ(f.notas->FieldByName("OBS")->AsString(), "nova");
         }},
        {"modal block",
         "modal F_Dialogo\n  type edtValor 7\n  click B_OK\nend\nclick btnAbrir\nexpect lblStatus \"Valor: 7\"",
         [](Fixture& f) { EXPECT_EQ(f.status->Caption(), "Valor: 7"); }},
        {"open-file", "open-file retorno.txt\nclick btnImportar\nexpect lblStatus \"Arquivo: retorno.txt\"",
         [](Fixture& f) { EXPECT_EQ(f.status->Caption(), "Arquivo: retorno.txt"); }},
        {"open-file cancelled", "open-file \"\"\nclick btnImportar",
         [](Fixture& f) { EXPECT_EQ(f.status->Caption(), "Cancelado"); }},
        {"print-dialog confirmed", "print-dialog OK\nclick btnImprimir\nexpect lblStatus Impresso",
         [](Fixture& f) { EXPECT_EQ(f.status->Caption(), "Impresso"); }},
        {"print-dialog cancelled", "print-dialog Cancelar\nclick btnImprimir",
         [](Fixture& f) { EXPECT_EQ(f.status->Caption(), "Não impresso"); }},
        {"a modal block inside a modal block",
         "modal F_Dialogo\n  type edtValor 7\n  modal F_Sub\n    type edtItem 8\n    click B_Fecha\n  end\n"
         "  click B_Mais\n  click B_OK\nend\nclick btnAbrir",
         [](Fixture& f) { EXPECT_EQ(f.status->Caption(), "Valor: 7+8"); }},
        {"wait fires timers", "wait 2.5", [](Fixture& f) { EXPECT_EQ(f.ticks, 2); }},
        {"clock", "clock 13/03/2024 10:30",
         [](Fixture&) { EXPECT_EQ(core::Now(), core::EncodeDateTime(2024, 3, 13, 10, 30, 0)); }},
        {"expect-enabled", "expect-enabled btnSalvar Sim\nexpect-enabled btnDesabilitado Não", [](Fixture&) {}},
        {"expect-sql", "expect-sql \"SELECT 42 FROM DUAL\" 42",
         [](Fixture& f) { EXPECT_EQ(f.queries, std::vector<std::string>{"SELECT 42 FROM DUAL"}); }},
        {"screenshot", "screenshot tela.png # the active window",
         [](Fixture& f) { EXPECT_EQ(f.shots, std::vector<std::string>{"F_Cadastro tela.png"}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new window for every case, so captions, ticks and recorded queries of one script
        // cannot make the next one pass.
        Fixture f;
        const robot::ScriptOutcome o = f.Play(c.script);
        EXPECT_TRUE(o.ok) << Report(o);
        // An ok outcome is not enough: the driver keeps failures of its own, and this list must be
        // empty as well.
        EXPECT_TRUE(f.driver.Failures().empty());
        c.check(f);
    }
}

// Each failure stops at its step, with what was found instead.
TEST(Script, AFailingStepStopsTheRunWithItsLineAndWhatWasFound) {
    // Expected lines count from 1 in the script text. A scripted answer, file choice or print
    // dialog that never comes is reported at the line that announced it, not at the click after
    // it.
    struct Case {
        const char* script;
        int line;
        const char* message;
        const char* window = "F_Cadastro";  // active at the failure
    };
    // These scripts all pass the checks made before playing and go wrong only while running. Names
    // in a modal block belong here too: B_Cancela is looked up once F_Dialogo is open, and the
    // failure is reported with that window active.
    const Case cases[] = {
        {"type edtNome Ana\nexpect edtNome Bia\nclick btnSalvar", 2, "expect edtNome Bia: mostra \"Ana\""},
        {"expect-rows grdNotas 4", 1, "expect-rows grdNotas 4: a grade tem 3 linhas"},
        {"expect-sql \"SELECT 1 FROM DUAL\" 1", 1, "expect-sql \"SELECT 1 FROM DUAL\" 1: a consulta devolveu \"42\""},
        {"click btnDesabilitado", 1, "click btnDesabilitado: btnDesabilitado está desabilitado"},
        {"expect-enabled btnDesabilitado Sim", 1, "expect-enabled btnDesabilitado Sim: está desabilitado"},
        {"expect-enabled btnSalvar Não", 1, "expect-enabled btnSalvar Não: está habilitado"},
        {"select cbxTipo Outro", 1, "select cbxTipo Outro: cbxTipo não tem o item \"Outro\""},
        {"select cbxTipo Pessoa", 1, "select cbxTipo Pessoa: cbxTipo tem vários itens que começam com \"Pessoa\""},
        {"select pgcDados Outra", 1,
         "select pgcDados Outra: pgcDados não tem a aba \"Outra\" (abas: \"Geral\", \"Extra\")"},
        {"tick grdNotas 999", 1, "tick grdNotas 999: grdNotas não tem linha com \"999\" (3 linhas)"},
        {"tick edtNome 1", 1, "tick edtNome 1: edtNome é um TEdit, não uma grade"},
        // The dialog nobody expected gets the cautious answer: nothing is saved.
        {"click btnSalvar", 1, "click btnSalvar: Unexpected dialog: confirmation message \"Salvar o cadastro?\""},
        {"answer \"Outra pergunta?\" Sim\nclick btnSalvar", 2,
         "click btnSalvar: Message text was \"Salvar o cadastro?\", expected \"Outra pergunta?\""},
        // A line feed alone is not the question's carriage return and line feed; the
        // report stays on one line.
        {"answer \"Limpar o cadastro?\\nO que foi digitado se perde.\" Sim\nclick btnLimpar", 2,
         "click btnLimpar: Message text was \"Limpar o cadastro?\\r\\nO que foi digitado se perde.\", expected "
         "\"Limpar o cadastro?\\nO que foi digitado se perde.\""},
        {"answer \"Salvar o cadastro?\" Sim\nclick chkAtivo", 1,
         "answer \"Salvar o cadastro?\" Sim: o diálogo \"Salvar o cadastro?\" não apareceu"},
        {"click btnImportar", 1, "click btnImportar: Unexpected dialog: open-file dialog"},
        {"open-file retorno.txt\nclick chkAtivo", 1, "open-file retorno.txt: a escolha de arquivo não apareceu"},
        {"click btnImprimir", 1, "click btnImprimir: Unexpected dialog: print dialog"},
        {"print-dialog OK\nclick chkAtivo", 1, "print-dialog OK: o diálogo de impressão não apareceu"},
        {"modal F_Outro\n  click B_OK\nend\nclick btnAbrir", 4, "click btnAbrir: Unscripted modal form"},
        {"modal F_Dialogo\n  answer \"Nunca?\" Sim\n  click B_OK\nend\nclick btnAbrir", 2,
         "answer \"Nunca?\" Sim: o diálogo \"Nunca?\" não apareceu"},
        {"modal F_Dialogo\n  click B_Cancela\nend\nclick btnAbrir", 2,
         "click B_Cancela: o controle B_Cancela não existe na janela", "F_Dialogo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        Fixture f;
        const robot::ScriptOutcome o = f.Play(c.script);
        EXPECT_FALSE(o.ok);
        // Not refused means the text was accepted and the failure came from a played step.
        EXPECT_FALSE(o.refused);
        // Play stops at the first step that does not hold, so there is exactly one error. The
        // assertion also protects the indexing below.
        ASSERT_EQ(o.errors.size(), 1u) << Report(o);
        EXPECT_EQ(o.errors[0].line, c.line);
        // A search from the back limited to position 0 is a starts-with test. The message may go
        // on after the expected part, as it can for "Unscripted modal form".
        EXPECT_EQ(o.errors[0].message.rfind(c.message, 0), 0u) << o.errors[0].message;
        // The failed hook runs while the window is still open, so the name recorded is that of the
        // window where the step stopped.
        EXPECT_EQ(f.failedOn, c.window);
        // No failing script may end up saving. The search looks only at position 0 and gives npos
        // when the caption does not begin with "Salvo", so a question nobody scripted was not
        // taken as a Yes.
        EXPECT_EQ(f.status->Caption().rfind("Salvo", 0), std::string::npos);
    }
}

TEST(Script, AFailureInsideAModalBlockDumpsThatWindowAndClosesIt) {
    Fixture f;
    const robot::ScriptOutcome o = f.Play("modal F_Dialogo\n  expect edtValor 1\n  click B_OK\nend\nclick btnAbrir\n");
    ASSERT_EQ(o.errors.size(), 1u);
    EXPECT_EQ(o.errors[0].line, 2);
    EXPECT_EQ(f.failedOn, "F_Dialogo");
    EXPECT_EQ(f.status->Caption(), "");  // cancelled: the steps after the failure never ran
}

// Inside quotes: blanks, quotes, backslashes and line breaks; a backslash before any
// other letter is itself.
TEST(Script, QuotedTextTakesItsEscapes) {
    // The raw strings hold the characters just as a script file would; the second member is the
    // argument after reading. In "\\n" the two backslashes pair up first, leaving a backslash and
    // an n rather than a line feed.
    const struct {
        const char* quoted;
        const char* text;
    } cases[] = {
        {R"("Ana Maria")", "Ana Maria"},
        {R"("diz \"sim\"")", "diz \"sim\""},
        {R"("C:\\dados")", "C:\\dados"},
        {R"("Atenção!\r\nSegunda linha.")", "Atenção!\r\nSegunda linha."},
        {R"("uma\ndois")", "uma\ndois"},
        {R"("\\n")", "\\n"},
        {R"("a\tb")", "a\\tb"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.quoted);
        // Only the parser is called, so no window is needed. The quoted text is the second
        // argument, after the control name.
        const robot::ParsedScript p = robot::ParseScript(std::string("expect edtNome ") + c.quoted);
        // The message is built only when the assertion fails, so errors[0] is not touched on an
        // empty list.
        ASSERT_TRUE(p.errors.empty()) << p.errors[0].message;
        ASSERT_EQ(p.steps.size(), 1u);
        // Text with blanks or line breaks must stay one argument. If it split, the count would
        // differ from 2 and the test would stop before indexing.
        ASSERT_EQ(p.steps[0].args.size(), 2u);
        EXPECT_EQ(p.steps[0].args[1], c.text);
    }
}

// Refused before anything runs: every error of the text, each with its line.
TEST(Script, ErrorsFoundWithoutRunningAreAllReportedFirst) {
    Fixture f;
    const robot::ScriptOutcome o = f.Play(
        "# a comment\n"
        "type edtNome Ana\n"
        "clik btnSalvar\n"
        "type edtNome \"sem fim\n"
        "key F13\n"
        "answer \"Salvar?\" Talvez\n"
        "clock 31/02/2024 10:00\n"
        "wait -1\n"
        "click\n"
        "type edtNome a\"b\n"
        "end\n"
        "print-to fax:/tmp/notas\n"
        "modal F_Dialogo\n"
        "  click B_OK\n");
    EXPECT_TRUE(o.refused);
    // Line and message are compared as pairs in a list, so a missing, extra or reordered error
    // fails the test as much as a wrong text.
    std::vector<std::pair<int, std::string>> got;
    for (const auto& e : o.errors) got.emplace_back(e.line, e.message);
    const std::vector<std::pair<int, std::string>> want = {
        {3, "verbo desconhecido: clik"},
        {4, "aspas sem fechar"},
        {5, "tecla desconhecida: F13"},
        {6, "botão desconhecido: Talvez (Sim, Não, OK, Cancelar, ...)"},
        {7, "data e hora inválidas (DD/MM/AAAA HH:MM): 31/02/2024 10:00"},
        {8, "número inválido: -1"},
        {9, "click pede 1 argumento(s), recebeu 0"},
        {10, "aspas no meio de uma palavra"},
        {11, "end sem modal"},
        {12, "destino de impressão inválido: fax:/tmp/notas (pdf:PASTA, queue:FILA ou device:DISPOSITIVO)"},
        {13, "modal sem end"},
    };
    EXPECT_EQ(got, want);
    EXPECT_EQ(f.nome->Text(), "");  // the first step never ran
}

// A script that would run nothing, or less than it says, is refused: it must never pass
// without having played its steps.
TEST(Script, AScriptThatWouldRunNothingOrBeCutShortIsRefused) {
    using namespace std::string_literals;
    struct Caso {
        const char* o_que;
        // A std::string, not a const char*, because a C string would end at the NUL byte. The s
        // suffix on those literals keeps the characters after it, so the parser gets the whole
        // text.
        std::string texto;
        std::vector<std::pair<int, std::string>> erros;
    } casos[] = {
        {"empty", "", {{0, "o roteiro não tem passos"}}},
        {"comments and blanks only", "# nada\n\n   \n# fim\n", {{0, "o roteiro não tem passos"}}},
        {"a NUL byte", "type edtNome Ana\nclick btnSalvar\0\nexpect edtNome Ana\n"s, {{2, "byte nulo no roteiro"}}},
        {"a NUL byte before the first step", "\0type edtNome Ana\n"s, {{1, "byte nulo no roteiro"}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.o_que);
        Fixture f;
        const robot::ScriptOutcome o = f.Play(c.texto);
        // Both flags are checked: a refused script must also count as not ok, or a caller reading
        // only ok would take it for a pass.
        EXPECT_FALSE(o.ok);
        EXPECT_TRUE(o.refused);
        std::vector<std::pair<int, std::string>> got;
        for (const auto& e : o.errors) got.emplace_back(e.line, e.message);
        EXPECT_EQ(got, c.erros);
        // In the NUL byte case the first line is a valid step. An empty edit shows that it was not
        // played before the refusal.
        EXPECT_EQ(f.nome->Text(), "");
    }
}

TEST(Script, ControlNamesNoWindowHoldsAreRefusedBeforeTheFirstStep) {
    Fixture f;
    const robot::ScriptOutcome o = f.Play("type edtNome Ana\nclick btnGravar\nexpect lblTotal 0\n");
    EXPECT_TRUE(o.refused);
    ASSERT_EQ(o.errors.size(), 2u) << Report(o);
    EXPECT_EQ(o.errors[0].line, 2);
    EXPECT_EQ(o.errors[0].message, "o controle btnGravar não existe em nenhuma janela aberta");
    EXPECT_EQ(o.errors[1].line, 3);
    EXPECT_EQ(f.nome->Text(), "");
}

// The head of a script (clock, answers, modal blocks) applies to the entry point.
TEST(Script, TheHeadAppliesToTheEntryPoint) {
    Fixture f;
    robot::ScriptHooks hooks;
    core::TDateTime seen = 0;
    std::string answer;
    // The entry point notes what it sees while it runs: the clock, and the answer its question
    // got. The captured locals outlive the PlayScript call, so they can be checked afterwards.
    hooks.entry = [&] {
        seen = core::Now();
        answer = ui::MessageDlg("Data do servidor diferente. Continuar?", ui::mtConfirmation, ui::mbYesNo) == ui::mrYes
                     ? "Sim"
                     : "Não";
    };
    // The first two lines must be in force before entry is called. Without the answer, the
    // question asked in there would be an unexpected dialog.
    const robot::ScriptOutcome o = robot::PlayScript(
        f.driver, "clock 01/04/2024 08:00\nanswer \"Data do servidor diferente. Continuar?\" Sim\ntype edtNome x\n",
        hooks);
    EXPECT_TRUE(o.ok) << Report(o);
    // The script's date is day first: 01/04/2024 is the first of April.
    EXPECT_EQ(seen, core::EncodeDateTime(2024, 4, 1, 8, 0, 0));
    EXPECT_EQ(answer, "Sim");
}

// A destination at the head is in force when the entry point prints; a later one from
// its line on; one the place cannot install fails at its line.
TEST(Script, PrintToTakesEffectWhereItStands) {
    Fixture f;
    robot::ScriptHooks hooks;
    std::vector<std::string> events;
    hooks.entry = [&] { events.push_back("entrada"); };
    // The hook throws before it records, so events holds only the destinations that were accepted.
    hooks.printTo = [&](const std::string& d) {
        if (d == "device:/dev/nada") throw std::runtime_error("A impressora não foi encontrada.");
        events.push_back(d);
    };
    robot::ScriptOutcome o = robot::PlayScript(f.driver,
                                               "print-to pdf:notas\n"
                                               "type edtNome Ana\n"
                                               "print-to queue:\n"
                                               "print-to queue:matricial\n",
                                               hooks);
    EXPECT_TRUE(o.ok) << Report(o);
    // The order is the point: pdf:notas comes before "entrada" because it heads the script, while
    // the queue lines follow a step and come after it. A queue with no name is passed on as
    // written.
    EXPECT_EQ(events, (std::vector<std::string>{"pdf:notas", "entrada", "queue:", "queue:matricial"}));

    o = robot::PlayScript(f.driver, "type edtNome Ana\nprint-to device:/dev/nada\nclick chkAtivo\n", hooks);
    ASSERT_EQ(o.errors.size(), 1u) << Report(o);
    EXPECT_FALSE(o.refused);
    EXPECT_EQ(o.errors[0].line, 2);
    EXPECT_EQ(o.errors[0].message, "print-to device:/dev/nada: A impressora não foi encontrada.");
    EXPECT_FALSE(f.ativo->Checked());  // the run stopped there

    // With the hook empty, print-to must end in an error of its own at its step and not in a call
    // through an empty function.
    hooks.printTo = nullptr;
    o = robot::PlayScript(f.driver, "print-to pdf:notas\n", hooks);
    ASSERT_EQ(o.errors.size(), 1u) << Report(o);
    EXPECT_EQ(o.errors[0].message, "print-to pdf:notas: a impressão não pode ser desviada aqui");
}

}  // namespace
