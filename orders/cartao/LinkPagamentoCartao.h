#pragma once
// The card checkout as order entry sees it (pedidos::CheckoutCartao over
// integrations::TCieloCheckout) and the order form's card payment link. The form's members
// are declared with the form (U_DigitacaoPedidoDetalhe.h) and built in LinkPagamentoCartao.cpp.
#include "orders/cartao/CheckoutCartao.h"
