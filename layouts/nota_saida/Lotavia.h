#pragma once
// Lotavia's forms (the entry points are generated from layouts.entrypoints): the older
// member and the newer one, which moves the tax columns and adds the IPI. Tests run the
// same run on what the window hands it.
#include <cstdint>
#include <string>
#include <vector>

#include "layouts/kit/Rodada.h"

void ImprimeNotaSaidaLotavia(TF_Nota_Faturada*& F_Nota_Faturada);
void ImprimeNotaSaidaLotaviaNovo(TF_Nota_Faturada*& F_Nota_Faturada);

namespace layouts::lotavia {

// The settings of the firm's form.
struct TAjustes {
    std::string postoFiscal = "384-7";  // the state's fiscal post printed on every page
};

// What the run takes from the window.
struct TRodada {
    std::string clausulaIn;         // the selected notes' keys, comma separated
    double controlaFormulario = 0;  // 0: numbered from the sequence; > 0: from the typed number
    std::int64_t numeroInicial = 0;
    print::TRDprint* job = nullptr;
    TAjustes ajustes;
};

// The keys of a comma list of integers; anything else stops with a message before it
// reaches a statement. An empty text is an empty list.
std::vector<std::int64_t> Chaves(const std::string& clausulaIn);

// The form's field tables against the columns of its note query (refused as
// layouts/kit/Campos.h says); the run does it before the job opens.
void Carrega(const std::vector<std::string>& colunas, bool novo);

// The selected notes in one job; a note is recorded only after the job's close says it
// printed. Returns the window's number as the run left it.
std::int64_t Imprime(const TRodada& rodada, bool novo);

}  // namespace layouts::lotavia
