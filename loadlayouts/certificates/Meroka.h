#pragma once
// Meroka's load sanitary certificate: ten product rows a page, a line of "*" and up to
// three memo lines after them, "FINALIZADO" after the last product of a long certificate;
// the window's meroka footer closes every page.
class TF_CertificadoInspecao;

void ImprimeCertificadoSanitarioMeroka(TF_CertificadoInspecao*& Form);
