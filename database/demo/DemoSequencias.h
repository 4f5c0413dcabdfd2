#pragma once
// Which table's key each sequence of the schema draws, so the demo can leave every one past
// the rows it wrote by hand and a window's first new row never takes a key already held.
#include <vector>

#include "platform/db/Engine.h"

namespace demo {

// A sequence and the column it keys; a sequence that numbers no row (a lot number sent to
// the tax authority, say) has no table.
struct ChaveDaSequencia {
    const char* sequencia;
    const char* tabela;
    const char* coluna;
    // The column's default draws it: a server keeps such a sequence, so it is drawn forward
    // rather than made again.
    bool padraoDaColuna = false;
};

// Every sequence the schema files create, by name.
const std::vector<ChaveDaSequencia>& ChavesDasSequencias();

// Leaves each sequence's next value past its column's largest key, and a sequence already
// past where it was (the value drawn to look is given back).
void SequenciasAlemDasLinhas(db::Engine& engine);

}  // namespace demo
