#pragma once
// The demo database a benchmark runs on: a copy of KORVA_BENCH_DB when the variable names a
// demo made beforehand, else the large demo made for `hoje` with `semente`, in a folder of the
// process's own under the temporary folder (removed at exit), opened as "Data_Base" in the
// frigorífico's session.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "database/demo/DemoDatabase.h"
#include "database/routines/Routines.h"
#include "platform/core/DateTime.h"
#include "platform/db/Database.h"
#include "platform/db/Routines.h"

namespace bench {

inline db::Database& BancoDemo(const std::string& nome, core::TDateTime hoje, std::uint64_t semente) {
    static std::unique_ptr<db::Database> banco = [&] {
        database::RegisterRoutines();
        static const std::filesystem::path pasta =
            std::filesystem::temp_directory_path() / ("korva-" + nome + "-bench-" + std::to_string(getpid()));
        static const std::string arquivo = (pasta / "demo.db").string();
        std::filesystem::remove_all(pasta);
        std::filesystem::create_directories(pasta);
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(pasta, ec);
        });
        if (const char* pronto = std::getenv("KORVA_BENCH_DB"))
            std::filesystem::copy_file(pronto, arquivo, std::filesystem::copy_options::overwrite_existing);
        else demo::CreateDemoDatabase(arquivo, {demo::Size::Large, semente, hoje});
        auto d = std::make_unique<db::Database>();
        d->SetName("Database1");
        d->SetDatabaseName("Data_Base");
        d->Params().Add("DATABASE NAME=" + arquivo);
        d->Open();
        d->Session().SetCompany(db::Value(demo::kEmpresaFrigorifico));
        return d;
    }();
    return *banco;
}

}  // namespace bench
