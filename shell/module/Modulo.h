#pragma once
// The main unit both plug-in libraries share: start-up, the host's calls DBSync and
// LibExit and the module-wide objects they create and free. Each library's exported C
// entry points (its HostEntryPoints.h, over this folder's) call these and add their own
// windows' entry points.
#include <functional>
#include <string>

#include "platform/ui/Application.h"

namespace db {
struct Connection;
}
class TsiLangDispatcher;
class TcxLocalizer;

namespace modulo {

enum class Estado {
    NaoCarregado,  // before start-up or after a completed LibExit
    Carregado,     // windows and data module exist; no connection yet
    Sincronizado,  // Database1 works in the host's connection
    Finalizado,    // LibExit ran: nothing may be called before unloading
};
Estado EstadoAtual();

// Creates the module-wide windows (the four search dialogs, then F_Erro) and the
// data module, hidden, and sets the short date format. Runs once; the entry points run it when the host has not yet.
void InicializaModulo();

void DBSync(void* Reservado1, const db::Connection* Conexao, void* Reservado2);
// The hand-over rows as "name=value" lines, deleted from the table once read.
std::string LeParametrosSessao();

// Start-up when the host has not run it yet, and the check every entry point makes
// (a clear exception before DBSync or after LibExit).
void IniciaSeNecessario();
void ExigeModulo(const char* entrada);
// The library this main unit serves (its name in messages) and the module-wide windows
// it adds: made after the shared search dialogs, freed after them. Set before start-up.
void SetModulo(const std::string& nome, std::function<void()> cria, std::function<void()> libera);

// In modal mode the server's clock is compared with the local one: more than 0.125 day
// apart shows "Data/hora do servidor é muito diferente do computador local." (true).
bool RelogioDivergente();
// Shows a module's window: modeless it stays open; modal it runs unless the clocks
// disagree, and is freed in both cases (also when it fails).
template <class T>
void ExibeJanela(T*& janela, bool Modal) {
    if (!Modal) {
        janela->Show();
        return;
    }
    try {
        if (!RelogioDivergente()) janela->ShowModal();
    } catch (...) {
        ui::FreeAndNil(janela);
        throw;
    }
    ui::FreeAndNil(janela);
}
void LibExit();

// Puts the real desktop (renderer, native dialogs) on the library's application
// object when the host has one (DBSync), and takes it away again with every widget
// (LibExit), before the host unloads the code those widgets call. Set by the
// shared library; null in tests.
using InterfaceFn = void (*)();
void SetInterface(InterfaceFn instala, InterfaceFn desinstala);

// The grid-caption translation file read at start-up from the host program's folder.
std::string ArquivoTraducaoGrades();

// Back to "not loaded" (tests that start the module again in one process).
void ReiniciaParaTestes();

}  // namespace modulo

// The translation dispatcher and the grid localizer of the data module.
extern TsiLangDispatcher* siLangDispatcher_Main;
extern TcxLocalizer* cxLocalizer;
