#pragma once
// Meroka's form (the entry point is generated from layouts.entrypoints). Tests run the same
// run on what the window hands it.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "layouts/kit/Rodada.h"

void ImprimeNotaSaidaMeroka(TF_Nota_Faturada*& F_Nota_Faturada);

namespace layouts::meroka {

// What the run takes from the window.
struct TRodada {
    TJanelaNotas janela;
    std::function<bool()> dialogo;  // the print dialog; false: nothing happens
};

// The rows the promotional discount and the remarks start on after `itens` product rows;
// -1: where the rows before them ended.
int LinhaDesconto(int itens);
int LinhaObservacoes(int itens);

// The form's fields against the columns of the kit's note query, the note's own data and
// the item query (refused as layouts/kit/Campos.h says); the run does it before the first form.
void Carrega(const std::vector<std::string>& colunasNota, const std::vector<std::string>& colunasDados);

// The notes of key 0 in one job on the list's form geometry, each numbered (a reprint too)
// and recorded only after the job's close says it printed. Returns the window's number as the
// run left it.
std::int64_t Imprime(const TRodada& rodada);

}  // namespace layouts::meroka
