#pragma once
// Vastrel's form (the entry point is generated from layouts.entrypoints). Tests run the same
// run on what the window hands it.
#include <cstdint>
#include <string>
#include <vector>

#include "layouts/kit/Rodada.h"

void ImprimeNotaSaidaVastrel(TF_Nota_Faturada*& F_Nota_Faturada);

namespace layouts::vastrel {

// The firm's fixed texts: its registration at the agriculture ministry and the line that
// names where empty packaging goes back (104 characters, with the phone to book it).
struct TAjustes {
    std::string registro = "REG.MAPA: MS-004417";
    std::string devolucao =
        "AV. DAS INDUSTRIAS, 2500 - DISTRITO INDUSTRIAL - VASTREL/MS - AGENDAMENTO PELO FONE (67) 3300-1234 (SAC)";
};

// What the run takes from the window.
struct TRodada {
    std::string clausulaIn;         // the selected notes' keys, comma separated
    double controlaFormulario = 0;  // 0: numbered from the sequence; else from the typed number
    std::int64_t numeroInicial = 0;
    print::TRDprint* job = nullptr;
    TAjustes ajustes;
};

// The packaging declaration, in the pieces the form prints from row 53.
std::vector<std::string> Declaracao(const TAjustes& ajustes);

// The form's fields against the columns of its note query (refused as layouts/kit/Campos.h
// says); the run does it before the job opens.
void Carrega(const std::vector<std::string>& colunas);

// The selected notes in one job; a note is recorded only after the job's close says it
// printed. Returns the window's number as the run left it.
std::int64_t Imprime(const TRodada& rodada);

}  // namespace layouts::vastrel
