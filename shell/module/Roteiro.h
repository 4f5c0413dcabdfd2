#pragma once
// A script of a clerk's steps played inside the library, against its own
// application object (HostEntryPoints.h: executa_roteiro).
struct KorvaRelatoRoteiro;

namespace modulo {

int ExecutaRoteiro(const char* Texto, const char* Entrada, bool Modal, const KorvaRelatoRoteiro* Relato);

}  // namespace modulo
