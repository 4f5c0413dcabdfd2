/*
 * Exports the host's C entry points as thin forwards to korvamod and the shared module code, with
 * korvamod registered through Prepara before any shared call.
 */
#include "korvamod/HostEntryPoints.h"

#include "korvamod/CertificadoCarga.h"
#include "korvamod/Korvamod.h"
#include "shell/module/Modulo.h"
#include "shell/module/Roteiro.h"

extern "C" {

void DBSync(void* Reservado1, const db::Connection* Conexao, void* Reservado2) {
    korvamod::Prepara();
    modulo::DBSync(Reservado1, Conexao, Reservado2);
}

// No Prepara here: the korvamod function of the same name runs it itself before it touches the
// shared module.
void Ex_F_DigitacaoPedido(void* Reservado, bool Modal) { korvamod::Ex_F_DigitacaoPedido(Reservado, Modal); }

void executa_certificado(void*, bool Modal) {
    korvamod::Prepara();
    modulo::IniciaSeNecessario();
    modulo::ExigeModulo("executa_certificado");
    korvamod::ExecutaCertificado(Modal);
}

void LibExit() {
    korvamod::Prepara();
    modulo::LibExit();
}

int executa_roteiro(const char* Texto, const char* Entrada, bool Modal, const KorvaRelatoRoteiro* Relato) {
    korvamod::Prepara();
    return modulo::ExecutaRoteiro(Texto, Entrada, Modal, Relato);
}
}
