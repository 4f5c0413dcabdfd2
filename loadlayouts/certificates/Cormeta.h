#pragma once
// Cormeta's load sanitary certificate: a product area of 22 rows, each product optionally
// followed by its production and validity dates, the observation and lines of "*" to the
// area's end, the lower block at fixed rows with the page's weight.
class TF_CertificadoInspecao;

void ImprimeCertificadoSanitarioCormeta(TF_CertificadoInspecao*& Form);
