#pragma once
// Gravolin's form (the entry point is generated from layouts.entrypoints). Tests run the same
// run on what the window hands it.
#include <cstdint>
#include <string>
#include <vector>

#include "layouts/kit/Rodada.h"

void ImprimeNotaSaidaGravolin(TF_Nota_Faturada*& F_Nota_Faturada);

namespace layouts::gravolin {

// What the run takes from the window.
struct TRodada {
    std::string clausulaIn;         // the selected notes' keys, comma separated
    double controlaFormulario = 0;  // 0: each note's own number; else the typed number
    std::int64_t numeroInicial = 0;
    print::TRDprint* job = nullptr;
};

// The number as the form prints it: its last six digits.
std::string NumeroImpresso(std::int64_t numero);

// The form's fields against the columns of its note query (refused as layouts/kit/Campos.h
// says); the run does it before the job opens.
void Carrega(const std::vector<std::string>& colunas);

// The selected notes in one job; a note is recorded only after the job's close says it
// printed. Returns the window's number as the run left it.
std::int64_t Imprime(const TRodada& rodada);

}  // namespace layouts::gravolin
