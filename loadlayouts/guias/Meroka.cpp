// Meroka's guide: nine item lines from row 13, the memo under a row of asterisks, and the
// window's meroka footers.
#include "loadlayouts/U_CertificadoInspecao.h"
#include "loadlayouts/guias/Compacta.h"
#include "loadlayouts/guias/Guias.h"

using namespace guias;

void ImprimeGuiaTransitoMeroka(TF_CertificadoInspecao*& Form) {
    TGuiaCompacta g{.primeira = 13,
                    .linhasPagina = 9,
                    .item = {10, 71, 92, 108},
                    .consignatario = TConsignatarioDocumento::Digitado};
    g.rodape = [](TCorridaGuia& c) {
        if (FechaComRodapeMeroka(c.w)) c.w.ImprimeRodapeGuiaTransitoMeroka();
        else c.w.ImprimeTotaisGuiaTransitoMeroka();
    };
    g.observacao = [](TCorridaGuia& c) { LinhasMemo(c, 8, 73); };
    ImprimeGuiaCompacta(*Form, g);
}
