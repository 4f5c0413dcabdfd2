#pragma once
// The window's records are declared with the manager frame, which fills them and may not
// depend on the window; this name keeps the window unit's include.
#include "edoc/manager/U_eDocRegistros.h"
