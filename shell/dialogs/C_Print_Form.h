#pragma once
// TF_Print_Form and TF_Print_Form5: the print-parameter windows. Descendants put
// their code in the OnClick of B_Visualiza and B_Imprime; the base keeps those
// handlers and runs them behind a guard, so a second click while the first action
// runs is ignored. The second generation also exports a report's data to a
// spreadsheet and a report to PDF.
#include <string>

#include "platform/db/DataSet.h"
#include "platform/print/report/Report.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Form.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"
#include "shell/dialogs/C_Print_Form.form.h"
#include "shell/dialogs/C_Print_Form5.form.h"

// What both generations share: the strip's buttons (each generation's form file makes
// them) and the guard around the descendant's handlers.
class PrintFormBase : public ui::Form {
public:
    using ui::Form::Form;

    ui::Panel* Panel_ToolBar;
    ui::ToolBar* ToolBar1;
    ui::SpeedButton* B_Visualiza;
    ui::SpeedButton* B_Imprime;
    ui::ToolButton* ToolButton1;
    ui::SpeedButton* B_Sair;
    ui::PrintDialog* PrintDialog1;

    // Runs once the descendant has bound its handlers: they are kept and wrapped.
    void FormCreate(ui::Component* Sender);
    void FormKeyPress(ui::Component* Sender, ui::Char& Key);
    void B_VisualizaClick(ui::Component*) {}
    void B_ImprimeClick(ui::Component*) {}
    void B_SairClick(ui::Component* Sender);

protected:
    void Guarda(ui::Component* Sender, const ui::NotifyEvent& filho);
    bool BotaoClicado = false;
    ui::NotifyEvent EventoVisualizaFilho;
    ui::NotifyEvent EventoImprimeFilho;
};

class TF_Print_Form : public PrintFormBase, public TF_Print_Form_Componentes {
public:
    explicit TF_Print_Form(ui::Component* AOwner);
    const char* ClassName() const override { return "TF_Print_Form"; }

    void FormShow(ui::Component* Sender);
};

class TF_Print_Form5 : public PrintFormBase, public TF_Print_Form5_Componentes {
public:
    explicit TF_Print_Form5(ui::Component* AOwner);
    const char* ClassName() const override { return "TF_Print_Form5"; }

    // The export window over these three, shown modally and released.
    void exportar_relatorio(db::DataSet* Q_Registro, print::report::Report* ppRelatorio, int NumeroTotalColunas);
    // The rows to an .xlsx file (a .xls name is written as .xlsx), then the offer to open it.
    void exportar_excel2(db::DataSet* Q_Registro, const std::string& caminho);
    // The report to a PDF file, asking before an existing file is replaced.
    void exportar_pdf(print::report::Report* ppRelatorio, const std::string& caminho);
    // The rows with widened columns and cells typed by what their text reads as.
    void exportar_excel(db::DataSet* Q_Registro, const std::string& caminho, int NumeroTotalColunas);
    // The report in the preview window, released also on error.
    void Preview(ui::Component* Sender, print::report::Report* Report);
};

extern TF_Print_Form5* F_Print_Form5;
