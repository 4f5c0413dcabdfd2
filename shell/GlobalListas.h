#pragma once
// Key lists (KORVA.CLAUSULA_IN), the audit log (KORVA.LOG_KORVA), per-user check-box
// preferences of a window (KORVA.PREFERENCIA_USUARIO) and configured integration
// resources.
#include <string>

#include "shell/Variant.h"

namespace ui {
class WinControl;
}

// Set by the creation of the first base browse window; the audit log writes only after.
extern bool LogAuditoriaHabilitado;

// "DELETE KORVA.CLAUSULA_IN WHERE CHAVE = :Chave"; never commits.
void LimpaClausulaIn(int chave);
// Numbers go to NUMERO, dates to DATA, texts to CARACTER; any other kind raises
// "Tipo de dado inválido!". Never commits.
void InsereClausulaIn(int chave, const Variant& valor);
// Writes one row when "ativa_log_auditoria" is 0, the user is not the schema owner
// and LogAuditoriaHabilitado; commits the session and swallows a failed insert.
void RegistraLogAuditoria(const std::string& observacao, const std::string& acao, const std::string& nomeForm);
// The states of every check box inside the group box, for the current user. No commit.
void GravaPreferenciaUsuario(const std::string& nomeForm, ui::WinControl* grupo);
void CarregaPreferenciaUsuario(const std::string& nomeForm, ui::WinControl* grupo);
// Where CarregaPreferenciaUsuario writes its INI: $XDG_RUNTIME_DIR/korva/, else
// korva-<uid>/ in the temporary folder; created 0700, refused when another user owns it.
std::string PastaPreferencias();
bool RecursoIntegracaoHabilitado(const std::string& nomeApi, const std::string& nomeRecurso);
