#pragma once
// The load sanitary certificates of kelvara (an edible and an inedible page), ordane (one
// page for both kinds) and tavessa: the product area closed by the observation and lines
// of "*", every page with its lower block, "CONTINUA..." on a page that goes on.
class TF_CertificadoInspecao;

void ImprimeCertificadoSanitarioKelvara(TF_CertificadoInspecao*& Form);
void ImprimeCertificadoSanitarioOrdane(TF_CertificadoInspecao*& Form);
void ImprimeCertificadoSanitarioTavessa(TF_CertificadoInspecao*& Form);
