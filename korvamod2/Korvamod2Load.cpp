// What only the shared library does: put the Qt desktop on its own application
// object when the host runs one. Start-up itself runs on the host's first call,
// because the order of the library's static initialisers at load is not one we
// can rely on.
#include "korvamod2/Korvamod2.h"
#include "platform/ui_qt/QtUi.h"

namespace {

void InstalaQt() { ui_qt::Install(); }
void DesinstalaQt() { ui_qt::Uninstall(); }

struct Registro {
    Registro() { korvamod2::SetInterface(&InstalaQt, &DesinstalaQt); }
} registro;

}  // namespace
