#pragma once
// The load transit guides (GTA) printed from the certificate window on its RDprint1 (or
// RDprint2 where said), one
// procedure per customer's form, listed in loadlayouts.entrypoints.
class TF_CertificadoInspecao;
class TF_CertificadoInspecaoAvulsa;

void ImprimeGuiaTransitoZentara(TF_CertificadoInspecao*& Form);
void ImprimeGuiaTransitoZentaraUlvessa(TF_CertificadoInspecao*& Form);
void ImprimeGuiaTransitoMeroka(TF_CertificadoInspecao*& Form);
void ImprimeGuiaTransitoParvela(TF_CertificadoInspecao*& Form);
void ImprimeGuiaTransitoCormeta(TF_CertificadoInspecao*& Form);
void ImprimeGuiaTransitoOrdane(TF_CertificadoInspecao*& Form);
void ImprimeGuiaTransitoTavessa(TF_CertificadoInspecao*& Form);
void ImprimeGuiaTransitoQuarvio(TF_CertificadoInspecao*& Form);
void ImprimeGuiaTransitoQuarvioDornela(TF_CertificadoInspecao*& Form);
void ImprimeGuiaTransitoQuarvioParvela(TF_CertificadoInspecao*& Form);
void ImprimeGuiaTransitoTomazio(TF_CertificadoInspecao*& Form);
void ImprimeGuiaTransitoKelvara(TF_CertificadoInspecao*& Form);
// On RDprint2.
void ImprimeGuiaTransitoLotavia(TF_CertificadoInspecao*& Form);
void ImprimeGuiaTransitoAstrelo(TF_CertificadoInspecao*& Form);
void ImprimeGuiaTransitoBelmira(TF_CertificadoInspecao*& Form);
void ImprimeGuiaTransitoBelmiraPara(TF_CertificadoInspecao*& Form);
void ImprimeGuiaTransitoNelpora(TF_CertificadoInspecao*& Form);
void ImprimeGuiaTransitoNelporaNorte(TF_CertificadoInspecao*& Form);
void ImprimeGuiaTransitoFendrix(TF_CertificadoInspecao*& Form);
void ImprimeGuiaTransitoFendrixRix(TF_CertificadoInspecao*& Form);
// On the standalone window's RDprint1.
void ImprimeGuiaTransitoAvulsoFendrix(TF_CertificadoInspecaoAvulsa*& Form);
