#include "testing/pdv/BancoDemo.h"

#include "database/demo/DemoDatabase.h"
#include "database/routines/Routines.h"

namespace pdv {

std::unique_ptr<db::Database> AbreBancoDemo(const std::string& arquivo, core::TDateTime hoje) {
    database::RegisterRoutines();
    demo::CreateDemoDatabase(arquivo, {demo::Size::Small, 7, hoje});
    auto d = std::make_unique<db::Database>();
    d->SetName("Database1");
    d->SetDatabaseName("Data_Base");
    d->Params().Add("DATABASE NAME=" + arquivo);
    d->Open();
    return d;
}

}  // namespace pdv
