#pragma once
// Releasing orders the customer consultation left unconsulted: the right on the user's
// employee record, then a confirmation login. Both consultation windows ask the same.
namespace integrations {

// Whether the session's user has the right libera_pedido_sem_sintegra; without it the
// user is warned and the answer is false.
bool TemDireitoLiberarSemConsulta();

// The confirmation login (TF_ExpedicaoLogin, "Login"): true when it connected and the
// confirming user has the right too (else warned).
bool ConfirmaLoginLiberacao();

}  // namespace integrations
