#include "database/demo/tests/DemoCopia.h"

#include <map>
#include <tuple>

#include "database/Schema.h"
#include "database/routines/Routines.h"
#include "platform/db/sql/SqliteEngine.h"

namespace demo_tests {

std::unique_ptr<db::Engine> DemoCopiado(const demo::Options& options) {
    // Kept for the whole program: the copies' source.
    static std::map<std::tuple<int, std::uint64_t, double>, std::unique_ptr<db::Engine>> escritos;
    auto& modelo = escritos[{static_cast<int>(options.size), options.seed, options.today}];
    if (!modelo) {
        database::RegisterRoutines();
        auto e = db::OpenSqliteEngine(":memory:");
        database::LoadSchema(*e);
        demo::Generate(*e, options);
        modelo = std::move(e);
    }
    return modelo->CopyDatabase(":memory:");
}

}  // namespace demo_tests
