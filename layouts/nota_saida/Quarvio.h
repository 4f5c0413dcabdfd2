#pragma once
// The quarvio forms as the kit runs them (the entry points are generated from
// layouts.entrypoints): tests run the same tables.
#include "layouts/kit/Rodada.h"

void ImprimeNotaSaidaQuarvio(TF_Nota_Faturada*& F_Nota_Faturada);
void ImprimeNotaSaidaQuarvioColvera(TF_Nota_Faturada*& F_Nota_Faturada);
void ImprimeNotaSaidaQuarvioSenvara(TF_Nota_Faturada*& F_Nota_Faturada);

namespace layouts::quarvio {

enum class Forma { Quarvio, Colvera, Senvara };
TLayoutNota Layout(Forma forma);

}  // namespace layouts::quarvio
