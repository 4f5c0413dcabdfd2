// What only a plug-in's shared library does, never its tests: put the Qt desktop on its
// own application object when the host runs one. It is an object library, so the
// registration below is linked into the shared library though nothing calls it. Start-up
// itself runs on the host's first call, because the order of the library's static
// initialisers at load is not one we can rely on; this only sets two pointers.
#include "platform/ui_qt/QtUi.h"
#include "shell/module/Modulo.h"

namespace {

void InstalaQt() { ui_qt::Install(); }
void DesinstalaQt() { ui_qt::Uninstall(); }

struct Registro {
    Registro() { modulo::SetInterface(&InstalaQt, &DesinstalaQt); }
} registro;

}  // namespace
