#pragma once
// The closing window's context as the workbench hands it: its current load list, its
// company and parameters, and the flags and post checks both share.
#include "invoicing/closing/U_Faturamento_Detalhe_Romaneio.h"

class TF_Faturamento;

TContextoFechamentoRomaneio ContextoFechamentoRomaneio(TF_Faturamento& bancada);
