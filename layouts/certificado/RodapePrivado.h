#pragma once
// The certificates and guides of kelvara, caruvel, ordane and tavessa: the frame's band with
// its hand-over to the window, the joined remarks, and a footer routine of each form's own,
// given here as a table of places.
#include "layouts/certificado/Moldura.h"

void ImprimeCertificadoAvulsoKelvara(TF_Rel_Nota_Avulsa_Certificado_Inspecao*& F_Certificado);
void ImprimeCertificadoAvulsoCaruvel(TF_Rel_Nota_Avulsa_Certificado_Inspecao*& F_Certificado);
void ImprimeCertificadoAvulsoOrdane(TF_Rel_Nota_Avulsa_Certificado_Inspecao*& F_Certificado);
void ImprimeCertificadoAvulsoTavessa(TF_Rel_Nota_Avulsa_Certificado_Inspecao*& F_Certificado);
void ImprimeGuiaTransitoAvulsoKelvara(TF_Rel_Nota_Avulsa_Certificado_Inspecao*& F_Certificado);
void ImprimeGuiaTransitoAvulsoCaruvel(TF_Rel_Nota_Avulsa_Certificado_Inspecao*& F_Certificado);
void ImprimeGuiaTransitoAvulsoOrdane(TF_Rel_Nota_Avulsa_Certificado_Inspecao*& F_Certificado);
void ImprimeGuiaTransitoAvulsoTavessa(TF_Rel_Nota_Avulsa_Certificado_Inspecao*& F_Certificado);
