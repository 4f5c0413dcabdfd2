#pragma once
// The entry points linked into the workbench's tests: recording layouts of the
// outgoing-invoice and trade-bill kinds, and one that stops with the silent abort. Each
// records what the list handed it and what the key lists held during the call.
#include <cstdint>
#include <string>
#include <vector>

class TF_Nota_Faturada;

struct ChamadaLayout {
    std::string layout;
    TF_Nota_Faturada** lista = nullptr;
    std::string clausula_in;
    std::vector<std::int64_t> chave0, chave1;
    double numero_nota_inicial = 0;
};
extern std::vector<ChamadaLayout> chamadasLayout;
