/*
 * Exposes korvamod2 to the host as plain C functions that pass their arguments straight on, to
 * korvamod2 for the windows and to the shared modulo code for the rest.
 */
#include "korvamod2/HostEntryPoints.h"

#include "korvamod2/Korvamod2.h"
#include "korvamod2/ServicoBoletos.h"
#include "shell/module/Roteiro.h"

extern "C" {

void DBSync(void* Reservado1, const db::Connection* Conexao, void* Reservado2) {
    // Set ahead of the shared synchronisation, so the boleto factory is already in place while
    // modulo::DBSync runs.
    korvamod2::DefineServicoBoletos();
    modulo::DBSync(Reservado1, Conexao, Reservado2);
}

// The namespace must be spelled out: unqualified, the name would find this very function and
// recurse.
void executa_faturamento(void* Reservado, bool Modal) { korvamod2::executa_faturamento(Reservado, Modal); }

void executa_nota_entrada(void* Reservado, bool Modal) { korvamod2::executa_nota_entrada(Reservado, Modal); }

void executa_titulo_receber(void* Reservado, bool Modal) { korvamod2::executa_titulo_receber(Reservado, Modal); }

void executa_titulo_pagar(void* Reservado, bool Modal) { korvamod2::executa_titulo_pagar(Reservado, Modal); }
void executa_liquidacao(void* Reservado, bool Modal) { korvamod2::executa_liquidacao(Reservado, Modal); }
void executa_notas_faturadas(void* Reservado, bool Modal) { korvamod2::executa_notas_faturadas(Reservado, Modal); }

void LibExit() { modulo::LibExit(); }

int executa_roteiro(const char* Texto, const char* Entrada, bool Modal, const KorvaRelatoRoteiro* Relato) {
    return modulo::ExecutaRoteiro(Texto, Entrada, Modal, Relato);
}
}
