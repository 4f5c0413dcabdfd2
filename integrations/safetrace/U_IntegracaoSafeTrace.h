#pragma once
// The traceability export of an invoiced load list (Safe Trace). For each order of a
// customer whose group takes part in the service, the document of its boxes and of the raw
// material behind them is built, stored (the load list's and the order's) and handed to the
// traceability library's "envioXML", order by order. A failure leaves the load list pending
// ('P') with one e-mail notice in KORVA.NOTIFICACAO and raises "Falha no envio do XML.
// Erro: ...". Everything runs on a second connection of its own, so what it writes commits
// whatever the calling window's transaction does.
//
// The library is loaded only from the absolute path of `[SafeTrace] Biblioteca` in the
// installation's settings. A unit's database link (KORVA.UNIDADE.DBLINK) is only a name
// the installation maps to a connection (`[SafeTrace] Unidade.<LINK>`, the line naming that
// unit's database); the slaughter records of that unit are read there, the production side
// here.
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "integrations/safetrace/WSIntegracaoSafeTrace.h"

namespace db {
class Database;
}

namespace integrations::safetrace {

struct TOpcoesSafeTrace {
    // The library's absolute path; empty: [SafeTrace] Biblioteca.
    std::string biblioteca;
    // Link name -> its database's line ("DATABASE NAME=..." or "SERVER NAME=..."); a link
    // not here is looked up as [SafeTrace] Unidade.<LINK>.
    std::map<std::string, std::string> unidades;
    // How a notice that could not be written is told (default: a message box).
    std::function<void(const std::string&)> avisar;
};

// Nothing for a company that does not export; missing settings raise their message and
// store nothing.
void ExportarSafeTrace(bool gravar, std::int64_t romaneio, std::int64_t codigoEmpresa,
                       const TOpcoesSafeTrace& opcoes = {});

// The document of one order (or every order with 0) of the load list, on `banco`.
romaneio GerarDadosSafeTrace(db::Database& banco, std::int64_t romaneioNumero, std::int64_t pedido,
                             const TOpcoesSafeTrace& opcoes = {});

// Loads the library, calls "envioXML" with the four texts in Latin-1 and unloads it.
std::string ChamarEnvioXml(const std::string& biblioteca, const std::string& url, const std::string& xml,
                           const std::string& usuario, const std::string& senha);

}  // namespace integrations::safetrace
