#include "korvamod/HostEntryPoints.h"

#include "korvamod/Korvamod.h"
#include "korvamod2/Korvamod2.h"
#include "korvamod2/Roteiro.h"

extern "C" {

void DBSync(void* Reservado1, const db::Connection* Conexao, void* Reservado2) {
    korvamod::Prepara();
    korvamod2::DBSync(Reservado1, Conexao, Reservado2);
}

void Ex_F_DigitacaoPedido(void* Reservado, bool Modal) { korvamod::Ex_F_DigitacaoPedido(Reservado, Modal); }

void LibExit() {
    korvamod::Prepara();
    korvamod2::LibExit();
}

int executa_roteiro(const char* Texto, const char* Entrada, bool Modal, const KorvaRelatoRoteiro* Relato) {
    korvamod::Prepara();
    return korvamod2::ExecutaRoteiro(Texto, Entrada, Modal, Relato);
}
}
