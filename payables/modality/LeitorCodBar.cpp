// The serial barcode reader of the modality window and the Bradesco PIX key check. The
// reader starts with the station's port settings once they are configured; the key check
// comes with the PIX key fields.
#include "payables/modality/U_Titulo_Pagar_Detalhe_Modalidade.h"

void TF_Titulo_Pagar_Detalhe_Modalidade::IniciaLeitor() {}

void TF_Titulo_Pagar_Detalhe_Modalidade::ChecaChavePix() {}
