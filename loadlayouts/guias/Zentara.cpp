// Zentara's guide: twelve item lines from row 11, the memo under a row of asterisks, and
// the window's footers (its totals, or meroka's for a company that prints its data and
// adds no freight).
#include "loadlayouts/U_CertificadoInspecao.h"
#include "loadlayouts/guias/Compacta.h"
#include "loadlayouts/guias/Guias.h"

using namespace guias;

void ImprimeGuiaTransitoZentara(TF_CertificadoInspecao*& Form) {
    TGuiaCompacta g{.primeira = 11, .linhasPagina = 12, .item = {10, 68, 92, 108}};
    g.rodape = [](TCorridaGuia& c) {
        if (FechaComRodapeMeroka(c.w)) c.w.ImprimeRodapeGuiaTransitoMeroka();
        else c.w.ImprimeTotaisGuiaTransitoZentara();
    };
    g.observacao = [](TCorridaGuia& c) { LinhasMemo(c, 8, 73); };
    ImprimeGuiaCompacta(*Form, g);
}
