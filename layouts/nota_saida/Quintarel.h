#pragma once
// Quintarel's form (the entry point is generated from layouts.entrypoints). Tests run the
// same run on what the window hands it.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "layouts/kit/Rodada.h"

void ImprimeNotaSaidaQuintarel(TF_Nota_Faturada*& F_Nota_Faturada);

namespace layouts::quintarel {

// What the run takes from the window.
struct TRodada {
    TJanelaNotas janela;
    std::function<bool()> dialogo;  // the print dialog; false: nothing happens
    std::string calculoFaturamento; // the installation's billing method ("METODO_J": its item text)
};

// The row the remarks start on after `itens` product rows.
int LinhaObservacoes(int itens);

// The form's fields against the columns of the kit's note query, the note's own data and
// its item query (refused as layouts/kit/Campos.h says); the run does it before the first form.
void Carrega(const std::vector<std::string>& colunasNota, const std::vector<std::string>& colunasDados);

// The notes of key 0 in one job, each numbered (a reprint too) and recorded only after the
// job's close says it printed. Returns the window's number as the run left it.
std::int64_t Imprime(const TRodada& rodada);

}  // namespace layouts::quintarel
