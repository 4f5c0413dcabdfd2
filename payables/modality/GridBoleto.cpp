// The boleto field grid and the bills-with-barcode entry of the modality window. The field
// layouts of each bank's barcode types cut a barcode or typed line into the line's columns;
// until they come, the grid has no rows, nothing is copied and the bills page keeps its mode.
#include "payables/modality/U_Titulo_Pagar_Detalhe_Modalidade.h"

void TF_Titulo_Pagar_Detalhe_Modalidade::MontaGridCampoBoleto() {}

void TF_Titulo_Pagar_Detalhe_Modalidade::SetaValorCampoBoleto(bool /*todos*/) {}

void TF_Titulo_Pagar_Detalhe_Modalidade::AlternaModoCodBar(char /*modo*/) {}
