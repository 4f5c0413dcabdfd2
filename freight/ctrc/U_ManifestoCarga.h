#pragma once
// TF_ManifestoCarga ("Emissão de Manifesto Carga "): the cargo manifests of a company by
// situation, the data set of the manifest editor. The freight-bill list creates it, never
// shown, to start a manifest for its current bill.
#include <cstdint>

#include "freight/ctrc/U_ManifestoCarga.form.h"
#include "shell/forms/C_EntryGrid2.h"

struct TContextoManifesto {
    std::int64_t empresa = 0;
    std::int64_t frete = 0;        // ID_FRETE_CTRC of the list's current bill
    std::int64_t numeroCtrc = 0;   // its NUMERO_CTRC
};

class TF_ManifestoCarga : public TF_EntryGrid2, public TF_ManifestoCarga_Componentes {
    friend struct TF_ManifestoCarga_Componentes;

public:
    TF_ManifestoCarga(ui::Component* AOwner, TContextoManifesto contexto);
    const char* ClassName() const override { return "TF_ManifestoCarga"; }
    static TF_ManifestoCarga* Exemplo(ui::Component* AOwner);

    const TContextoManifesto& Contexto() const { return contexto_; }
    // 1 when the freight-bill list made it for its current bill.
    int frete = 0;

    void Atualizar();
    void B_NovoClick(ui::Component* Sender);
    void B_AlteraClick(ui::Component* Sender);
    void B_ExcluiClick(ui::Component* Sender);
    void Q_ManifestoCargaAfterInsert(db::DataSet* DataSet);
    void Q_ManifestoCargaBeforePost(db::DataSet* DataSet);

private:
    TContextoManifesto contexto_;
    void Edita(int acao);
    void Parametriza();
};

extern TF_ManifestoCarga* F_ManifestoCarga;
