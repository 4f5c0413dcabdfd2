#pragma once
// The windows the order list opens beside its own dialogs: how the list opens load
// assignment, order printing, the stock balance and the taxpayer lookup.
#include <string>

#include "orders/lista/U_DigitacaoPedido.sql.h"
#include "orders/estoque/U_DigitacaoPedidoConsultaSaldo.h"
#include "orders/impressao/U_DigitacaoPedidoParametroRelatorio.h"
#include "orders/sefaz/U_SEFAZ.h"
#include "orders/carga/U_Adiciona_Pedido_Romaneio.h"
#include "platform/db/Query.h"
#include "platform/ui/StdCtrls.h"
#include "shell/forms/C_Form5.h"

class TF_DigitacaoPedido;

namespace pedidos {

// "Gerar Romaneio": the load-assignment window the company's setting chooses, with the
// list's filter mode and, when orders went into key 2, its order statements restricted
// to them; shown modally and released.
void AbreAtribuicaoCarga(TF_DigitacaoPedido* lista, bool comOrdemCarregamento, bool restringe);
// Printing the orders of key 2.
void AbreImpressaoPedidos(TF_DigitacaoPedido* lista);
// The stock balance.
void AbreConsultaSaldo(TF_DigitacaoPedido* lista);

// What the key-2 readers put in place of their marker (one line of the list's query file).
inline const std::string kExisteNaChave2 = U_DigitacaoPedido_sql::ExisteNaChave2.front();

}  // namespace pedidos
