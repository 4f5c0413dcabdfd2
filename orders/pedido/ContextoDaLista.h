#pragma once
// What the order list hands the order form it opens on its row: the company's switches and
// the list's parameters, rights, observations and editing flags (read live, through
// callbacks, since the list outlives the form and may change them while it is open).
#include "orders/pedido/U_DigitacaoPedidoDetalhe.h"

class TF_DigitacaoPedido;

namespace pedidos {

// `daEmpresa` (TF_DigitacaoPedidoDetalhe::ContextoDaEmpresa) with the list's part filled in.
TContextoPedidoDetalhe ContextoDaLista(TF_DigitacaoPedido& lista, TContextoPedidoDetalhe daEmpresa);

}  // namespace pedidos
