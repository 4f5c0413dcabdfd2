#pragma once
// TF_ManifestoCargaDetalhe ("Manifesto Carga Detalhe"): one cargo manifest, tied to a freight
// bill of the manifest's company, with the invoices of that bill as its items.
#include <cstdint>
#include <string>

#include "freight/ctrc/U_ManifestoCargaDetalhe.form.h"
#include "shell/forms/C_DetailGrid2.h"

class TF_ManifestoCarga;

namespace manifesto_carga {
// The bill of that number in the company (0 when none) and its invoice numbers.
struct TFreteManifesto {
    std::int64_t id = 0;
    std::string notas;
};
TFreteManifesto ProcuraFrete(std::int64_t empresa, std::int64_t numeroCtrc);
// The next manifest number, over every company.
std::int64_t ProximoNumero();
// The bill's invoices of its own company and series that the manifest does not list yet,
// added as items; one transaction. The number of items added.
std::int64_t GeraItens(std::int64_t manifesto, std::int64_t frete);
}  // namespace manifesto_carga

class TF_ManifestoCargaDetalhe : public TF_DetailGrid2, public TF_ManifestoCargaDetalhe_Componentes {
    friend struct TF_ManifestoCargaDetalhe_Componentes;

public:
    TF_ManifestoCargaDetalhe(ui::Component* AOwner, TF_ManifestoCarga* lista);
    const char* ClassName() const override { return "TF_ManifestoCargaDetalhe"; }
    static TF_ManifestoCargaDetalhe* Exemplo(ui::Component* AOwner);

    std::string notas;

    void FormShow(ui::Component* Sender);
    void FormClose(ui::Component* Sender, ui::TCloseAction& Action);
    void edFreteExit(ui::Component* Sender);
    // The company's freight bills; the chosen one's number goes into "Frete CTRC" (button or F3).
    void b_FreteClick(ui::Component* Sender);
    void b_GeraItensClick(ui::Component* Sender);
    void b_ExcluiClick(ui::Component* Sender);
    void FormKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);
    void ObservacaoKeyPress(ui::Component* Sender, ui::Char& Key);

private:
    TF_ManifestoCarga* lista_;
    void CarregaItens();
};

extern TF_ManifestoCargaDetalhe* F_ManifestoCargaDetalhe;
