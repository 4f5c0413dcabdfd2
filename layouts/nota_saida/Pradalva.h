#pragma once
// Pradalva's form as the kit runs it (the entry point is generated from
// layouts.entrypoints): tests run the same table.
#include "layouts/kit/Rodada.h"

void ImprimeNotaSaidaPradalva(TF_Nota_Faturada*& F_Nota_Faturada);

namespace layouts::pradalva {

TLayoutNota Layout();

}  // namespace layouts::pradalva
