#pragma once
// The full-page forms: quarvio's five sanitary certificates and three transit guides (57
// lines of 155 columns at 8 lpi and 20 cpi), each an edible and an inedible variant chosen
// by the note's products, and tomazio's guide (48 lines at 8 lpi, which it sets itself).
// One procedure prints them all from the members' value tables; the entry points are
// generated from layouts.entrypoints.
#include "layouts/certificado/Moldura.h"

void ImprimeCertificadoAvulsoQuarvio(TF_Rel_Nota_Avulsa_Certificado_Inspecao*& F_Certificado);
void ImprimeCertificadoAvulsoQuarvioDornela(TF_Rel_Nota_Avulsa_Certificado_Inspecao*& F_Certificado);
void ImprimeCertificadoAvulsoQuarvioOlvena(TF_Rel_Nota_Avulsa_Certificado_Inspecao*& F_Certificado);
void ImprimeCertificadoAvulsoQuarvioParvela(TF_Rel_Nota_Avulsa_Certificado_Inspecao*& F_Certificado);
void ImprimeCertificadoAvulsoRivalta(TF_Rel_Nota_Avulsa_Certificado_Inspecao*& F_Certificado);
void ImprimeGuiaTransitoAvulsoQuarvio(TF_Rel_Nota_Avulsa_Certificado_Inspecao*& F_Certificado);
void ImprimeGuiaTransitoAvulsoQuarvioDornela(TF_Rel_Nota_Avulsa_Certificado_Inspecao*& F_Certificado);
void ImprimeGuiaTransitoAvulsoQuarvioParvela(TF_Rel_Nota_Avulsa_Certificado_Inspecao*& F_Certificado);
void ImprimeGuiaTransitoAvulsoTomazio(TF_Rel_Nota_Avulsa_Certificado_Inspecao*& F_Certificado);
