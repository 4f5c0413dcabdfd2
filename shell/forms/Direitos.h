#pragma once
// The user's rights on the current window, as the database package answers them,
// and the small helpers the browse windows and record editors share.
#include "platform/db/DataSet.h"

namespace forms {

struct Direitos {
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
};

// One query on KORVA.PKG_KORVA: exactly 1 forbids, anything else (0, null) allows.
// Its errors propagate.
Direitos LeDireitos();

// Whether the current row holds changes not yet posted (edit: a value's text
// differs from what was read; insert: any value set; blobs: their modified flag).
bool RegistroAlterado(db::DataSet* query);

}  // namespace forms
