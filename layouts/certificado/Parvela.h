#pragma once
// The parvela plant's transit guide (44 lines of 136 columns at 6 lpi and 20 cpi): items
// named by product code and plant, the remarks in reserved rows, the footer from row 27.
// The edible page follows its last item with the remarks and one filler line; the
// inedible page fills its band as the full-page forms do.
#include "layouts/certificado/Moldura.h"

void ImprimeGuiaTransitoAvulsoParvela(TF_Rel_Nota_Avulsa_Certificado_Inspecao*& F_Certificado);
