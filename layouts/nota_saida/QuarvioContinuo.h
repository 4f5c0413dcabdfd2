#pragma once
// The quarvio continuous forms as the kit runs them (the entry points are generated from
// layouts.entrypoints): tests run the same tables.
#include "layouts/kit/Rodada.h"

void ImprimeNotaSaidaQuarvioContinuo(TF_Nota_Faturada*& F_Nota_Faturada);
void ImprimeNotaSaidaQuarvioDornela(TF_Nota_Faturada*& F_Nota_Faturada);
void ImprimeNotaSaidaQuarvioOlvena(TF_Nota_Faturada*& F_Nota_Faturada);

namespace layouts::continuo {

enum class Forma { Continuo, Dornela, Olvena };
TLayoutNota Layout(Forma forma);

}  // namespace layouts::continuo
