/*
 * Drives a stored procedure through a bounded retry loop and returns normally even when no try
 * succeeded.
 */
#include "shell/CreditoCliente.h"

#include <exception>

#include "platform/db/StoredProc.h"
#include "platform/db/Transaction.h"

namespace credito {

void AtualizaHistoricoCredito(db::StoredProc& rotina, db::Database& base, const db::Value& cliente,
                              const db::Value& empresa, const std::function<void(int ms)>& pausa) {
    // Preparing and binding sit outside the try block, so an exception here reaches the caller
    // unretried.
    if (!rotina.Prepared()) rotina.Prepare();
    rotina.ParamByName("P_CODIGO_CLIENTE")->SetValue(cliente);
    rotina.ParamByName("P_EMPRESA_LOCAL")->SetValue(empresa);
    for (int tentativa = 0; tentativa < 3; ++tentativa) {
        db::Transaction t(base);
        bool atualizou = false;
        try {
            // Reset because rotina is reused: a 1 left from an earlier call must not count.
            rotina.ParamByName("P_ATUALIZOU")->SetAsInteger(0);
            rotina.ExecProc();
            atualizou = rotina.ParamByName("P_ATUALIZOU")->AsInteger() == 1;
        } catch (const std::exception&) {
            t.Rollback();
            if (pausa) pausa(1000);
            continue;
        }
        t.Commit();
        // Any answer but 1 has been committed too, and the next try follows without a pause.
        if (atualizou) break;
    }
}

}  // namespace credito
