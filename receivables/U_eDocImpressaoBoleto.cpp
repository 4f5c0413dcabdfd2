#include "receivables/U_eDocImpressaoBoleto.h"

TF_eDocImpressaoBoleto* F_eDocImpressaoBoleto = nullptr;

TF_eDocImpressaoBoleto::TF_eDocImpressaoBoleto(ui::Component* AOwner) : TF_Single_Form5(AOwner) {
    CriaComponentes(this);
}

// No bank layout is built yet: nothing is generated, stored or sent.
bool TF_eDocImpressaoBoleto::GerenciarGeracaoBoleto(TOperacaoBoleto, bool, bool) { return false; }
