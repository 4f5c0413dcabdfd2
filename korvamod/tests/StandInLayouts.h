#pragma once
// What the stand-in layouts saw of the window when they were called.
#include <cstdint>
#include <string>
#include <vector>

struct ChamadaCarga {
    std::string layout;
    std::vector<std::int64_t> chave0;
    int linhasRelatorio = 0, contagem = 0, comestivel = 0, col = -1, numero = 0;
    bool checou = true, jobAberto = false;
    int linhasJob = 0, colunasJob = 0;
    std::string consignatarioIni;
};
extern std::vector<ChamadaCarga> chamadasCarga;
