#include "returns/labels/BancoMaster.h"

#include <memory>
#include <string>

#include "platform/core/Text.h"
#include "platform/ui/Application.h"

namespace etiquetas {

db::Database* BancoMaster() {
    if (db::Database* aberto = db::Database::Find("MASTER")) return aberto;
    static std::unique_ptr<db::Database> master;
    if (!master) {
        const std::string nome = core::Trim(ui::Application->Settings().ReadString("Replicacao", "BancoMaster"));
        if (nome.empty()) return nullptr;
        auto banco = std::make_unique<db::Database>();
        banco->SetName("MASTER");
        banco->Params().Add("DATABASE NAME=" + nome);
        banco->Open();
        banco->SetDatabaseName("MASTER");
        master = std::move(banco);
    }
    return master.get();
}

}  // namespace etiquetas
