// The nosso-numero range check lives with the boletos; the workbench keeps its name.
#include "invoicing/workbench/U_Faturamento.h"
#include "receivables/boleto/FaixaNossoNumero.h"

bool TF_Faturamento::AcabouFaixaNN(const Variant& CodigoBanco, const Variant& SeqContaCorrente) {
    return boleto::AcabouFaixaNN(CodigoBanco, SeqContaCorrente);
}
