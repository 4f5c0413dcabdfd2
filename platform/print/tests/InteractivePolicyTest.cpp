#include <gtest/gtest.h>

#include <functional>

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
            shown = Find<ui::Memo>(form, "M_Paginas").Text();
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

}  // namespace
}  // namespace print
