/*
 * Runs MensagemErro over a table of raw Oracle messages and compares each result with the exact
 * sentence a user should read.
 */
#include <gtest/gtest.h>

#include "database/routines/Routines.h"

namespace {

TEST(MensagemErro, KnownOracleErrorsBecomeSentencesAndTheRestStaysAsIs) {
    // The rows take in both a low and a high application code, a trailing stack line that must go,
    // a constraint name that must survive, a four-digit code and empty text.
    struct Caso {
        const char* bruta;
        const char* texto;
    } casos[] = {
        {"ORA-20001: Cliente bloqueado.", "Cliente bloqueado."},
        {"ORA-20999: x\nORA-06512: at line 3", "x"},
        {"ORA-00054: resource busy and acquire with NOWAIT specified or timeout expired",
         "Registro em uso por outro usuário. Aguarde e tente novamente."},
        {"ORA-02291: integrity constraint (KORVA.FK_X) violated - parent key not found",
         "Registro relacionado não encontrado (KORVA.FK_X)."},
        {"ORA-00942: table or view does not exist", "ORA-00942: table or view does not exist"},
        {"ORA-2000: not a code", "ORA-2000: not a code"},
        {"", ""},
    };
    for (const auto& c : casos) {
        // Names the raw message on a failure, since the rows share one assertion.
        SCOPED_TRACE(c.bruta);
        EXPECT_EQ(database::MensagemErro(c.bruta), c.texto);
    }
}

}  // namespace
