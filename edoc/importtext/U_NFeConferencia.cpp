// The conference report of a run: the notes of key list 2 as the fiscal document tables
// hold them, close to the DANFE, one group per note with its instalments, items and
// additional data (A4 portrait, margins 6.35 mm, in mm from the band's top left).
#include <memory>

#include "edoc/importtext/ConferenciaNFe.h"
#include "edoc/importtext/U_NFe.h"
#include "edoc/importtext/U_NFe.sql.h"
#include "platform/print/report/Report.h"
#include "platform/ui/Application.h"
#include "shell/GlobalSessao.h"
#include "shell/dialogs/U_Preview.h"

namespace rep = print::report;

void TF_NFe::CriaRelatorio() {
    Q_RelatorioItens = NovaQuery(this, "Q_RelatorioItens", U_NFe_sql::Q_RelatorioItens);
    Q_RelatorioFatura = NovaQuery(this, "Q_RelatorioFatura", U_NFe_sql::Q_RelatorioFatura);
    auto relatorio = std::make_shared<rep::Report>();
    Relatorio = relatorio.get();
    // The report lives as long as the window.
    struct Dono : ui::Component {
        Dono(ui::Component* o, std::shared_ptr<rep::Report> r) : ui::Component(o), report(std::move(r)) {}
        std::shared_ptr<rep::Report> report;
    };
    new Dono(this, relatorio);
    Relatorio->SetTitle("Conferência de NF-e");
    edoc::MontaConferenciaNFe(*Relatorio, Q_Relatorio, Q_RelatorioItens, Q_RelatorioFatura);
}

void TF_NFe::MostraConferencia() {
    // The report's main query is reopened before it prints.
    Q_Relatorio->Close();
    Q_Relatorio->Open();
    MostraPreview(Relatorio);
}
