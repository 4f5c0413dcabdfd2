#include "layouts/host/U_Nota_Avulsa.h"

#include "layouts/host/ListaHost.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/db/Query.h"
#include "platform/ui/Application.h"
#include "shell/EntryPoints.h"
#include "shell/GlobalListas.h"
#include "shell/GlobalSessao.h"
#include "shell/Variant.h"

TF_Nota_Avulsa* F_Nota_Avulsa = nullptr;

namespace {

// The sessions open it by its class name.
const bool registrada = entrypoints::RegistraJanelaDeRoteiro(
    "TF_Nota_Avulsa", []() -> ui::Form* { return new TF_Nota_Avulsa(ui::Application); });

}  // namespace

TF_Nota_Avulsa::TF_Nota_Avulsa(ui::Component* AOwner) : TF_Print_Form5(AOwner) {
    (void)registrada;
    CriaComponentes(this);
    // The job's design values: the form of the layouts that keep the geometry they find.
    RDprint1.SetTamanhoQteLinhas(72);
    RDprint1.SetTamanhoQteColunas(170);
    RDprint1.SetFonteTamanhoPadrao(print::TFonteTamanhoPadrao::S20cpp);
    layouts::host::OfereceLayouts(*cbLayout, entrypoints::Familia::nota_avulsa);
    layouts::host::OfereceLayouts(*cbLayout, entrypoints::Familia::nota_saida_servico);
}

void TF_Nota_Avulsa::FormShow(ui::Component*) { Abre(); }

void TF_Nota_Avulsa::Abre() {
    Q_Nota_Avulsa->Close();
    Q_Nota_Avulsa->ParamByName("empresa")->SetAsInteger(EmpresaAtual().AsInteger());
    Q_Nota_Avulsa->Open();
}

std::int64_t TF_Nota_Avulsa::vIdPropriedadeRural() const {
    return layouts::host::ChaveDigitada(edtPropriedade->Text());
}

std::vector<std::int64_t> TF_Nota_Avulsa::Marcadas() const { return layouts::host::Marcadas(*Q_Nota_Avulsa, "SEQUENCIAL_NOTA_SAIDA"); }

void TF_Nota_Avulsa::Imprime() {
    const std::vector<std::int64_t> ids = Marcadas();
    const std::string nome = cbLayout->Text();
    // A service invoice's layout takes the ticked invoices of key 3 through the window's
    // Q_NotaSaida; the standalone ones take key 0.
    const entrypoints::EntryPoint* e = entrypoints::Procura(nome);
    const bool servico = e && e->familia == entrypoints::Familia::nota_saida_servico;
    const int chave = servico ? 3 : 0;
    LimpaClausulaIn(chave);
    for (std::int64_t id : ids) InsereClausulaIn(chave, Variant(id));
    // The list shows what the run recorded, also after a stop.
    try {
        if (servico) entrypoints::DaFamilia<entrypoints::Familia::nota_saida_servico>(nome)(this, &RDprint1);
        else entrypoints::DaFamilia<entrypoints::Familia::nota_avulsa>(nome)(this, &RDprint1);
    } catch (...) {
        Abre();
        throw;
    }
    Abre();
}

void TF_Nota_Avulsa::B_ImprimeClick(ui::Component*) { Imprime(); }
