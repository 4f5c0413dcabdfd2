#include "platform/print/InteractivePolicy.h"

#include <unistd.h>

#include <filesystem>

#include "platform/core/Format.h"
#include "platform/print/Delivery.h"
#include "platform/print/TextRenderer.h"
#include "platform/ui/Application.h"
#include "platform/ui/StdCtrls.h"

namespace print {

namespace {

template <class T>
T& Make(ui::Form& form, const std::string& name, int left, int top, int width, int height) {
    auto* control = new T(&form);
    control->SetName(name);
    control->SetParent(&form);
    control->SetBounds(left, top, width, height);
    return *control;
}

// Frees the form on every path.
struct FormGuard {
    ui::Form* form;
    ~FormGuard() { ui::Free(form); }
};

}  // namespace

SetupAnswer InteractivePolicy::Setup(const SetupRequest& request) {
    auto* form = ui::CreateForm<ui::Form>(ui::Application);
    FormGuard guard{form};
    form->SetName("TF_ConfiguraImpressao");
    form->SetCaption(request.caption.empty() ? "Configuração" : request.caption);
    form->SetBounds(0, 0, 360, 190);

    Make<ui::Label>(*form, "L_Impressora", 12, 12, 80, 16).SetCaption("Impressora");
    auto& printers = Make<ui::ComboBox>(*form, "CB_Impressora", 12, 30, 330, 24);
    for (const std::string& name : ui::Application->Desktop().Printers()) printers.Items().Add(name);
    printers.SetText(request.printer.empty() ? ui::Application->Desktop().DefaultPrinter() : request.printer);
    auto& preview = Make<ui::CheckBox>(*form, "CK_Visualizar", 12, 64, 200, 20);
    preview.SetCaption("Visualizar antes de imprimir");
    preview.SetChecked(request.preview);
    Make<ui::Label>(*form, "L_Copias", 12, 94, 60, 16).SetCaption("Cópias");
    auto& copies = Make<ui::Edit>(*form, "E_Copias", 80, 92, 50, 24);
    copies.SetText(std::to_string(request.copies));
    auto& ok = Make<ui::Button>(*form, "B_OK", 180, 140, 75, 28);
    ok.SetCaption("OK");
    ok.SetModalResult(ui::mrOk);
    auto& cancel = Make<ui::Button>(*form, "B_Cancelar", 266, 140, 75, 28);
    cancel.SetCaption("Cancelar");
    cancel.SetModalResult(ui::mrCancel);

    SetupAnswer answer;
    answer.confirmed = form->ShowModal() == ui::mrOk;
    answer.preview = preview.Checked();
    answer.copies = std::max(1, core::StrToIntDef(copies.Text(), 1));
    answer.printer = printers.Text();
    return answer;
}

bool InteractivePolicy::Preview(const PrintDocument& document, const PreviewRequest& request) {
    auto* form = ui::CreateForm<ui::Form>(ui::Application);
    FormGuard guard{form};
    form->SetName("TF_VisualizaImpressao");
    form->SetCaption(request.title.empty() ? "Visualização" : request.title);
    form->SetBounds(0, 0, 900, 700);
    auto& pages = Make<ui::Memo>(*form, "M_Paginas", 8, 8, 884, 630);
    pages.SetReadOnly(true);
    pages.SetText(RenderTextPages(document));
    auto& print = Make<ui::Button>(*form, "B_Imprimir", 700, 648, 90, 28);
    print.SetCaption("Imprimir");
    print.SetModalResult(ui::mrOk);
    // A previewed note that is not recorded must not reach the paper from here.
    print.SetEnabled(request.printButton == TBotaoImprimir::Ativo);
    print.SetVisible(request.printButton != TBotaoImprimir::Invisivel);
    auto& close = Make<ui::Button>(*form, "B_Fechar", 800, 648, 90, 28);
    close.SetCaption("Fechar");
    close.SetModalResult(ui::mrCancel);
    return form->ShowModal() == ui::mrOk && request.printButton == TBotaoImprimir::Ativo;
}

bool InteractivePolicy::PreviewPdf(const std::string& pdf, const PreviewRequest& request) {
    namespace fs = std::filesystem;
    std::string name =
        "korva_" + std::to_string(getpid()) + "_" + core::FormatDateTime("yyyymmddhhnnsszzz", core::Now()) + ".pdf";
    std::string path = (fs::temp_directory_path() / name).string();
    WriteFileBytes(path, pdf);
    (void)request;
    ui::Application->Shell().Execute("open", path, "");
    return false;
}

}  // namespace print
