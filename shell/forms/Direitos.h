#pragma once
// The user's rights on the current window, as the database package answers them,
// and the small helpers the browse windows and record editors share.

namespace forms {

struct Direitos {
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
};

// One query on KORVA.PKG_KORVA: exactly 1 forbids, anything else (0, null) allows.
// Its errors propagate.
Direitos LeDireitos();

}  // namespace forms
