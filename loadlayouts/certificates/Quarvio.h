#pragma once
// Quarvio's load sanitary certificates, one per plant: the main plant, dornela, olvena and
// parvela, each on its pre-printed form with an edible and an inedible page.
class TF_CertificadoInspecao;

void ImprimeCertificadoSanitarioQuarvio(TF_CertificadoInspecao*& Form);
void ImprimeCertificadoSanitarioQuarvioDornela(TF_CertificadoInspecao*& Form);
void ImprimeCertificadoSanitarioQuarvioOlvena(TF_CertificadoInspecao*& Form);
void ImprimeCertificadoSanitarioQuarvioParvela(TF_CertificadoInspecao*& Form);
