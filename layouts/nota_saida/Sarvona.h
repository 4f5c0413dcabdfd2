#pragma once
// Sarvona's form (the entry point is generated from layouts.entrypoints). Tests run the
// same run on what the window hands it.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "layouts/kit/Rodada.h"

void ImprimeNotaSaidaSarvona(TF_Nota_Faturada*& F_Nota_Faturada);

namespace layouts::sarvona {

// What the run takes from the window.
struct TRodada {
    std::int64_t numeroInicial = 0;
    print::TRDprint* job = nullptr;
    std::function<bool()> dialogo;  // the print dialog; false: nothing happens
};

// The form's header and carrier fields against the note query's columns (refused as
// layouts/kit/Campos.h says); the run does it before the first form.
void Carrega(const std::vector<std::string>& colunas);

// The notes of key 0, each in its own job under its stored number; a note is recorded
// only after its job's close says it printed. Returns the window's number: the stored
// number of the last note the run reached.
std::int64_t Imprime(const TRodada& rodada);

}  // namespace layouts::sarvona
