#pragma once
// Tobrina's form (the entry point is generated from layouts.entrypoints). Tests run the same
// run on what the window hands it.
#include <cstdint>
#include <string>
#include <vector>

#include "layouts/kit/Rodada.h"

void ImprimeNotaSaidaTobrina(TF_Nota_Faturada*& F_Nota_Faturada);

namespace layouts::tobrina {

// The form's fields against the columns of the kit's note query and of the note's own data
// (refused as layouts/kit/Campos.h says); the run does it before the first job.
void Carrega(const std::vector<std::string>& colunasNota, const std::vector<std::string>& colunasDados);

// The notes of key 0, each in its own job shown in the preview, under its stored number; a
// note not printed before is recorded only once printed from its preview. Returns the
// window's number: the stored number of the last note the run reached.
std::int64_t Imprime(const TJanelaNotas& janela);

}  // namespace layouts::tobrina
