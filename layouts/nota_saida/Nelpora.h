#pragma once
// Nelpora's forms (the entry points are generated from layouts.entrypoints): the firm's
// 96-column form and the 166-column form of its northern plant. Tests run the same run on
// what the window hands it.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "layouts/kit/Rodada.h"

void ImprimeNotaSaidaNelpora(TF_Nota_Faturada*& F_Nota_Faturada);
void ImprimeNotaSaidaNelporaNorte(TF_Nota_Faturada*& F_Nota_Faturada);

namespace layouts::nelpora {

// A firm of the slaughter statement: the plant's town, its state and CNPJ.
struct TFirma {
    std::string cidade, uf, cnpj;
};
// The settings of the firm's forms. The state and CNPJ left empty are those of the
// company's own row (company 1 for the first firm, 2 for the second).
struct TAjustes {
    TFirma primeira{"PIRELNA", "", ""};
    TFirma segunda{"SALVETA", "", ""};
};

// What the run takes from the window.
struct TRodada {
    double controlaFormulario = 0;  // 0: numbered from the sequence; > 0: from the typed number
    std::int64_t numeroInicial = 0;
    print::TRDprint* job = nullptr;
    std::function<bool()> dialogo;  // the print dialog (nelpora only); false: nothing happens
    bool marchant = false;          // the load is sold through a marchant or distributed
    TAjustes ajustes;
};

// The member's header and stub fields against the note query's columns (refused as
// layouts/kit/Campos.h says); the run does it before the first form.
void Carrega(const std::vector<std::string>& colunas, bool norte);

// The notes of key 0 in one job; a note is recorded only after the job's close says it
// printed. Returns the window's number as the run left it.
std::int64_t Imprime(const TRodada& rodada, bool norte);

}  // namespace layouts::nelpora
