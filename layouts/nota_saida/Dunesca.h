#pragma once
// The dunesca, varenha and pelunda forms, one design with each firm's places (the entry
// points are generated from layouts.entrypoints): tests run the same tables.
#include "layouts/kit/Rodada.h"

void ImprimeNotaSaidaDunesca(TF_Nota_Faturada*& F_Nota_Faturada);
void ImprimeNotaSaidaVarenha(TF_Nota_Faturada*& F_Nota_Faturada);
void ImprimeNotaSaidaPelunda(TF_Nota_Faturada*& F_Nota_Faturada);

namespace layouts::dunesca {

enum class Firma { Dunesca, Varenha, Pelunda };
TLayoutNota Layout(Firma firma);

}  // namespace layouts::dunesca
