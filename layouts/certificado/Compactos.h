#pragma once
// The compact certificates and guides that leave the page to the frame's band: cormeta's
// certificate and guide (the remarks joined), meroka's certificate and the astrelo, zentara
// and zentara ulvessa guides (a separator and up to three chunks). All but zentara ulvessa
// end their pages with one of the window's footer blocks; that guide prints its own.
#include "layouts/certificado/Moldura.h"

void ImprimeCertificadoAvulsoCormeta(TF_Rel_Nota_Avulsa_Certificado_Inspecao*& F_Certificado);
void ImprimeGuiaTransitoAvulsoCormeta(TF_Rel_Nota_Avulsa_Certificado_Inspecao*& F_Certificado);
void ImprimeCertificadoAvulsoMeroka(TF_Rel_Nota_Avulsa_Certificado_Inspecao*& F_Certificado);
void ImprimeGuiaTransitoAvulsoAstrelo(TF_Rel_Nota_Avulsa_Certificado_Inspecao*& F_Certificado);
void ImprimeGuiaTransitoAvulsoZentara(TF_Rel_Nota_Avulsa_Certificado_Inspecao*& F_Certificado);
void ImprimeGuiaTransitoAvulsoZentaraUlvessa(TF_Rel_Nota_Avulsa_Certificado_Inspecao*& F_Certificado);
