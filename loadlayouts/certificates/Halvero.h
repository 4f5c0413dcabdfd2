#pragma once
// Halvero's load sanitary certificate, on its own 44 x 94 page at 10 cpi: ten product
// rows, a line of "*" and up to three observation lines after them, every page closed by
// its lower block; no totals.
class TF_CertificadoInspecao;

void ImprimeCertificadoSanitarioHalvero(TF_CertificadoInspecao*& Form);
