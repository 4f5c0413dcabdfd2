#pragma once
// TF_RelatorioExportar: asks where and in which format (Excel or PDF) a report is
// exported, and hands the work to a TF_Print_Form5 of its own.
#include "platform/db/DataSet.h"
#include "platform/print/report/Report.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StdCtrls.h"
#include "shell/forms/C_Consult_Form5.h"
#include "shell/dialogs/U_RelatorioExportar.form.h"

class TF_RelatorioExportar : public TF_Consult_Form5, public TF_RelatorioExportar_Componentes {
public:
    explicit TF_RelatorioExportar(ui::Component* AOwner);
    const char* ClassName() const override { return "TF_RelatorioExportar"; }


    db::DataSet* Q_Registro = nullptr;
    print::report::Report* ppRelatorio = nullptr;
    int NumeroTotalColunas = 0;

    void FormCreate(ui::Component* Sender);
    void FormDestroy(ui::Component* Sender);
    void FormShow(ui::Component* Sender);
    void b_arquivoClick(ui::Component* Sender);
    void B_LocalizaClick(ui::Component* Sender);
};

extern TF_RelatorioExportar* F_RelatorioExportar;
