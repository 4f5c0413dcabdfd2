#pragma once
// Belmira's load sanitary certificates, one per plant: the first plant's form on RDprint1
// and the second plant's on RDprint2, both at 17 cpi: the products, a line of "*", the
// observation and the temperature after them, every page closed by its lower block.
class TF_CertificadoInspecao;

void ImprimeCertificadoSanitarioBelmira(TF_CertificadoInspecao*& Form);
void ImprimeCertificadoSanitarioBelmiraPara(TF_CertificadoInspecao*& Form);
