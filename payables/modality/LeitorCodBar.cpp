// The serial barcode reader of the modality window. It starts with the station's port
// settings once they are configured.
#include "payables/modality/U_Titulo_Pagar_Detalhe_Modalidade.h"

void TF_Titulo_Pagar_Detalhe_Modalidade::IniciaLeitor() {}
