#pragma once
// The entry points every plug-in library gives the host, with the arguments the host
// passes; each library declares its own windows' entry points beside these (its
// HostEntryPoints.h) and defines them all. Each raises (a std::exception) when the
// library cannot do what was asked; the host catches around every call.
#include "shell/EntryPoints.h"

extern "C" {
// Only the second argument is read: the host's open database connection.
KORVA_EXPORT void DBSync(void* Reservado1, const db::Connection* Conexao, void* Reservado2);
KORVA_EXPORT void LibExit();

// What a scripted run tells the host while its windows are still open: the lines
// for the user, and the component name of the window active at a failure (the host
// dumps it).
struct KorvaRelatoRoteiro {
    void* contexto;
    void (*linha)(void* contexto, const char* texto);
    void (*falhou)(void* contexto, const char* janela);
};
// Plays a script of a clerk's steps (testing/robot/Script.h) with the robot in
// place of the desktop: its head, the host entry point ENTRADA, then its steps.
// 0 when every step held, 1 at the first that did not, 2 when refused before any step.
KORVA_EXPORT int executa_roteiro(const char* Texto, const char* Entrada, bool Modal, const KorvaRelatoRoteiro* Relato);
}
