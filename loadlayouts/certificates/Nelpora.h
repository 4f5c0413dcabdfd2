#pragma once
// The certificates on nelpora's form (products from row 11, the lower block on rows 24 to
// 34): nelpora's for the whole selection, its northern plant's and fendrix's one per
// invoice, and fendrix's standalone certificate from the typed window.
class TF_CertificadoInspecao;
class TF_CertificadoInspecaoAvulsa;

void ImprimeCertificadoSanitarioNelpora(TF_CertificadoInspecao*& Form);
void ImprimeCertificadoSanitarioNelporaNorte(TF_CertificadoInspecao*& Form);
void ImprimeCertificadoSanitarioFendrix(TF_CertificadoInspecao*& Form);
void ImprimeCertificadoSanitarioAvulsoFendrix(TF_CertificadoInspecaoAvulsa*& Form);
