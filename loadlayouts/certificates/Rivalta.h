#pragma once
// Rivalta's and pelunda's load sanitary certificates, on the frame of the full-page forms.
class TF_CertificadoInspecao;

void ImprimeCertificadoSanitarioRivalta(TF_CertificadoInspecao*& Form);
void ImprimeCertificadoSanitarioPelunda(TF_CertificadoInspecao*& Form);
