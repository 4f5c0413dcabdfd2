#pragma once
// TF_DistribuicaoMarchantPeso ("Distribuição"): the marchant distribution window by
// weight (see U_DistribuicaoMarchant.h), under its own name. Its item dialog is
// TF_DistribuicaoMarchantDetalhePeso.
#include "invoicing/distribution/U_DistribuicaoMarchant.h"

class TF_DistribuicaoMarchantPeso : public TF_DistribuicaoMarchant {
public:
    TF_DistribuicaoMarchantPeso(ui::Component* AOwner, TContextoDistribuicao contexto)
        : TF_DistribuicaoMarchant(AOwner, contexto, TModoDistribuicao::Peso) {}
    const char* ClassName() const override { return "TF_DistribuicaoMarchantPeso"; }
    static TF_DistribuicaoMarchantPeso* Exemplo(ui::Component* AOwner) {
        return new TF_DistribuicaoMarchantPeso(AOwner, {});
    }
};

extern TF_DistribuicaoMarchantPeso* F_DistribuicaoMarchantPeso;
