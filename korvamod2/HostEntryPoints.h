#pragma once
// The entry points the host calls by name, with the arguments the host passes.
// Each raises (a std::exception) when the library cannot do what was asked; the
// host catches around every call.
#include "shell/EntryPoints.h"

extern "C" {
// Only the second argument is read: the host's open database handle.
KORVA_EXPORT void DBSync(void* Reservado1, sqlite3* Handle, void* Reservado2);
// Opens the invoicing workbench; the first argument is not read.
KORVA_EXPORT void executa_faturamento(void* Reservado, bool Modal);
KORVA_EXPORT void LibExit();
}
