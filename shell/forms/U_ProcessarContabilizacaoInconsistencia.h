#pragma once
// The list of what the online accounting posting could not post, shown by the
// error window and gone again when it closes. It prints as a report of its own,
// with each error text in full.
#include <memory>
#include <string>

#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/print/report/Report.h"
#include "platform/ui/Grids.h"
#include "platform/ui/StdCtrls.h"
#include "shell/forms/C_Form5.h"
#include "shell/forms/U_ProcessarContabilizacaoInconsistencia.form.h"

class TF_ProcessarContabilizacaoInconsistencia : public TF_Single_Form5,
                                                 public TF_ProcessarContabilizacaoInconsistencia_Componentes {
public:
    explicit TF_ProcessarContabilizacaoInconsistencia(ui::Component* AOwner);
    const char* ClassName() const override { return "TF_ProcessarContabilizacaoInconsistencia"; }

    void FormCreate(ui::Component* Sender);
    void B_ImprimeClick(ui::Component* Sender);
    void RelatorioBeforePrint();

    std::unique_ptr<print::report::Report> Relatorio;
    print::report::Label* pplbEmpresa;
    print::report::Label* pplbPeriodo;

    std::string sEmpresaContabil;
    std::string sPeriodoContabil;

private:
    void CriaRelatorio();
};

extern TF_ProcessarContabilizacaoInconsistencia* F_ProcessarContabilizacaoInconsistencia;
