// The invoiced-note list's entry: the module shows the list only from the note generation,
// which the workbench opens for meat and soap load lists alone, so an agribusiness load
// list's notes (prescriptions, delivery order) are reached here, on the session company's
// latest load list with notes.
#include "invoicing/invoiced_notes/U_Nota_Faturada.h"
#include "invoicing/workbench/U_Faturamento.h"
#include "korvamod2/Korvamod2.h"
#include "shell/GlobalSessao.h"

namespace korvamod2 {

void executa_notas_faturadas(void*, bool Modal) {
    modulo::IniciaSeNecessario();
    modulo::ExigeModulo("executa_notas_faturadas");
    const TBancadaNotas romaneio = TF_Nota_Faturada::UltimoRomaneioComNotas(EmpresaAtual().AsInteger());
    // The workbench, never shown, prints the delivery order as it does for its own list;
    // the list it makes for itself gives way to one on this load list.
    ui::CreateForm<TF_Faturamento>(ui::Application, F_Faturamento);
    TF_Faturamento* bancada = F_Faturamento;
    struct Libera {
        bool modal;
        ~Libera() {
            if (modal) ui::FreeAndNil(F_Faturamento);
        }
    } libera{Modal};
    ui::FreeAndNil(F_Nota_Faturada);
    TContextoNotaFaturada contexto{[romaneio] { return romaneio; },
                                   [bancada](std::int64_t r) { bancada->ImprimeOrdensEntrega(r, r); }};
    ui::CreateForm<TF_Nota_Faturada>(ui::Application, F_Nota_Faturada, std::move(contexto));
    modulo::ExibeJanela(F_Nota_Faturada, Modal);
}

}  // namespace korvamod2
