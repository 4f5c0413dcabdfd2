#include "database/demo/tests/DemoCopia.h"

#include <filesystem>
#include <map>
#include <tuple>

#include "database/Schema.h"
#include "database/routines/Routines.h"
#include "platform/core/DateTime.h"
#include "platform/db/sql/SqliteEngine.h"
#include "testing/files/SessionDemo.h"

namespace demo_tests {

std::unique_ptr<db::Engine> DemoCopiado(const demo::Options& options) {
    // Kept for the whole program: the copies' source.
    static std::map<std::tuple<int, std::uint64_t, double>, std::unique_ptr<db::Engine>> escritos;
    auto& modelo = escritos[{static_cast<int>(options.size), options.seed, options.today}];
    if (!modelo) {
        database::RegisterRoutines();
        // Under ctest the sessions' demo is already written (testing/files/SessionDemo.h):
        // its file, read as it stands, copied into memory once.
        const bool sessions = options.size == demo::Size::Small && options.seed == 7 &&
                              options.today == core::EncodeDate(2024, 3, 13);
        if (const auto file = sessions ? testing_files::SessionDemoFile() : std::filesystem::path{}; !file.empty()) {
            db::EngineOptions look;
            look.lookOnly = true;
            modelo = db::OpenSqliteEngine(file.string(), look)->CopyDatabase(":memory:");
        } else {
            auto e = db::OpenSqliteEngine(":memory:");
            database::LoadSchema(*e);
            demo::Generate(*e, options);
            modelo = std::move(e);
        }
    }
    return modelo->CopyDatabase(":memory:");
}

}  // namespace demo_tests
