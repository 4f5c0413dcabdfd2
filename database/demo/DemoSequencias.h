#pragma once
// The demo leaves every sequence past the rows it wrote by hand, so a window's first new row
// never takes a key already held. Which table's key each sequence draws is said once, by the
// invariant "sequencia-atras-da-tabela" of database/invariantes.sql, which lists the
// sequences behind their tables.
#include <string>

#include "platform/db/Engine.h"

namespace demo {

// The invariant's statement, read from the invariants file.
std::string ConsultaSequenciasAtrasadas();

// Draws every sequence the invariant finds behind past its table's largest key; the others
// are left as they are.
void SequenciasAlemDasLinhas(db::Engine& engine);

}  // namespace demo
