#pragma once
// The compact forms that print their own footer with their own page sums and hand nothing
// to the window: nelpora's and fendrix's certificates and nelpora's transit guide.
#include "layouts/certificado/Moldura.h"

void ImprimeCertificadoAvulsoNelpora(TF_Rel_Nota_Avulsa_Certificado_Inspecao*& F_Certificado);
void ImprimeCertificadoAvulsoFendrix(TF_Rel_Nota_Avulsa_Certificado_Inspecao*& F_Certificado);
void ImprimeGuiaTransitoAvulsoNelpora(TF_Rel_Nota_Avulsa_Certificado_Inspecao*& F_Certificado);
void ImprimeCertificadoAvulsoNelporaNorte(TF_Rel_Nota_Avulsa_Certificado_Inspecao*& F_Certificado);
void ImprimeCertificadoAvulsoBelmira(TF_Rel_Nota_Avulsa_Certificado_Inspecao*& F_Certificado);
void ImprimeCertificadoAvulsoHalvero(TF_Rel_Nota_Avulsa_Certificado_Inspecao*& F_Certificado);

namespace layouts::certificado {

// Puts the item query in product order; the new text stays on the query for the window's
// later prints.
void OrdenaRelatorioPorProduto(db::Query& q);

}  // namespace layouts::certificado
