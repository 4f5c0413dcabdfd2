#pragma once
// TF_DistribuicaoMarchantDetalhePeso ("Detalhes Distribuição"): the item dialog by weight
// (see U_DistribuicaoMarchantDetalhe.h), under its own name, for TF_DistribuicaoMarchantPeso.
#include "invoicing/distribution/U_DistribuicaoMarchantDetalhe.h"

class TF_DistribuicaoMarchantDetalhePeso : public TF_DistribuicaoMarchantDetalhe {
public:
    TF_DistribuicaoMarchantDetalhePeso(ui::Component* AOwner, TF_DistribuicaoMarchant* janela)
        : TF_DistribuicaoMarchantDetalhe(AOwner, janela, TModoDistribuicao::Peso) {}
    const char* ClassName() const override { return "TF_DistribuicaoMarchantDetalhePeso"; }
    static TF_DistribuicaoMarchantDetalhePeso* Exemplo(ui::Component* AOwner);
};

extern TF_DistribuicaoMarchantDetalhePeso* F_DistribuicaoMarchantDetalhePeso;
