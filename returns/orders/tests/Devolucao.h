#pragma once
// The return the return-order tests start from: company 1 (a meat plant), client 10
// (a butcher with a valid CNPJ, agent 5's, situation 1 allowing condition 3, species 7)
// and client 11 of another agent, price table 2 with rump steak by weight (minimum 18.90)
// and sausage by the box (45.00, a promotion of 44.00) and a released price; the return
// 900 of order 50 with 12.500 kg of rump steak and 3 boxes of sausage, both with their
// billing unit, and a third product without one.
#include <cstdint>

#include "returns/orders/PedidoDevolucao.h"
#include "testing/db/DatabaseFixture.h"

namespace devolucao_teste {

// The rows; `usuario` is the database user the sales teams are given to.
void Cadastros(testing_db::TestDatabase& t, const std::string& usuario);

// The return: kind "R" re-invoicing or "D"; `semFaturamento` adds the product without a
// billing unit.
devolucao::TContextoDevolucao Devolucao(const std::string& tipo, bool semFaturamento = false);

// An order of the return written directly (client 10, agent 5, table 2, condition 3,
// species 7, company 1).
void PedidoGravado(testing_db::TestDatabase& t, std::int64_t pedido);

}  // namespace devolucao_teste
