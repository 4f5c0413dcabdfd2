#pragma once
// Focus only where the window is on screen: the transport window and the imports drive the
// windows hidden.
#include "platform/ui/Control.h"

namespace compras {

inline void Foca(ui::Control* c) {
    if (c && c->Showing() && c->CanFocus()) c->SetFocus();
}

}  // namespace compras
