#pragma once
// The four banks whose payment forms come from the database lists (Banrisul 41, Safra 422,
// Sofisa 637, Sicoob 756): the page rule (which page of the tab a form shows, which controls
// it opens, the clearing house of a transfer) and the field rule (what a new line clears and
// defaults for the chosen form), which the layout rules run in that order; the clearing-house
// choice of the Banrisul and Safra tabs; the Banrisul PIX key type's lock of the account.
#include "payables/modality/RegrasModalidade.h"

namespace modalidade {

void ExibeFormaLancamento(TAlvoRegras& a, int banco);
void AjustaCampos(TAlvoRegras& a, int banco, std::string& V_ModalidadePagamento);

// The Banrisul (and Safra) clearing-house choice clicked; false when the choice is refused
// (PIX for a form that is not PIX), after its message.
bool CamaraCompensacaoBanrisulClick(TAlvoRegras& a);

// The Banrisul PIX key type clicked: the supplier's account is typed only for "Dados
// Bancários", no type, or while the choice is disabled.
void TipoChavePixBanrisulClick(TAlvoRegras& a);

// Every control the rules of the four banks name.
std::vector<std::string> ControlesDosBancosLista();

}  // namespace modalidade
