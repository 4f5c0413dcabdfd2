#pragma once
// The outgoing notes the layouts benchmarks print: company 1, one load list with a driver, one
// customer; `notas` notes of key 0, each with three instalments, 18 weighed items and a remark.
#include <string>

#include "testing/db/DatabaseFixture.h"

namespace bench_layouts {

// The notes 1..`notas`, the company's sequence at `sequencia`; `clausula` (when given) gets
// their keys as a comma list.
void NotasDeQuarvio(testing_db::TestDatabase& t, int notas, int sequencia, std::string* clausula = nullptr);

}  // namespace bench_layouts
