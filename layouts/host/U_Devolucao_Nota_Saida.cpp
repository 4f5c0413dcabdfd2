/*
 * Lists the return invoices and prints the ticked ones with the layout chosen in the combo.
 * Showing the window opens the query. A print gathers the ticked keys into clause list 0, hands
 * the layout this window and its print job, and then reopens the query.
 */
#include "layouts/host/U_Devolucao_Nota_Saida.h"

#include "layouts/host/ListaHost.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/db/Query.h"
#include "platform/ui/Application.h"
#include "shell/EntryPoints.h"
#include "shell/GlobalListas.h"
#include "shell/GlobalSessao.h"
#include "shell/Variant.h"

TF_Devolucao_Nota_Saida* F_Devolucao_Nota_Saida = nullptr;

namespace {

// The sessions open it by its class name.
const bool registrada = entrypoints::RegistraJanelaDeRoteiro(
    "TF_Devolucao_Nota_Saida", []() -> ui::Form* { return new TF_Devolucao_Nota_Saida(ui::Application); });

}  // namespace

TF_Devolucao_Nota_Saida::TF_Devolucao_Nota_Saida(ui::Component* AOwner) : TF_Print_Form5(AOwner) {
    (void)registrada;
    CriaComponentes(this);
    layouts::host::OfereceLayouts(*cbLayout, entrypoints::Familia::nota_devolucao);
}

void TF_Devolucao_Nota_Saida::FormShow(ui::Component*) { Abre(); }

void TF_Devolucao_Nota_Saida::Abre() {
    Q_Devolucao->Close();
    Q_Devolucao->Open();
}

std::int64_t TF_Devolucao_Nota_Saida::vIdPropriedadeRural() const {
    return layouts::host::ChaveDigitada(edtPropriedade->Text());
}

std::vector<std::int64_t> TF_Devolucao_Nota_Saida::Marcadas() const { return layouts::host::Marcadas(*Q_Devolucao, "ID_DEVOLUCAO_CLIENTE"); }

void TF_Devolucao_Nota_Saida::Imprime() {
    // The layout reads the return under the cursor: keep it where the clerk left it.
    const std::int64_t atual = Q_Devolucao->Active() && !Q_Devolucao->IsEmpty()
                                   ? Q_Devolucao->FieldByName("ID_DEVOLUCAO_CLIENTE")->AsInteger()
                                   : 0;
    const std::vector<std::int64_t> ids = Marcadas();
    // Gathering the ticks ran the cursor to the end, so it goes back to the saved key before the
    // layout runs.
    if (Q_Devolucao->Active()) Q_Devolucao->Locate("ID_DEVOLUCAO_CLIENTE", {db::Value(atual)});
    // Emptied first, so that keys left by an earlier print do not join this one's.
    LimpaClausulaIn(0);
    for (std::int64_t id : ids) InsereClausulaIn(0, Variant(id));
    auto layout = entrypoints::DaFamilia<entrypoints::Familia::nota_devolucao>(cbLayout->Text());
    try {
        layout(this, &RDprint1);
    } catch (...) {
        // A failed print also reopens the list, since the layout may have recorded something
        // before it stopped; the error then goes on to the caller.
        Abre();
        throw;
    }
    Abre();
}

void TF_Devolucao_Nota_Saida::B_ImprimeClick(ui::Component*) { Imprime(); }
