#pragma once
// The shared data module: `Database1`, the "Data_Base" connection every query of the
// library runs on. After DBSync it works on the host's own handle, in the host's
// session; on a connection of its own, Database1AfterConnect prepares the session.
#include <memory>

#include "platform/db/Database.h"
#include "platform/ui/Component.h"

class TDataModule_Library : public ui::Component {
public:
    explicit TDataModule_Library(ui::Component* owner = nullptr);
    ~TDataModule_Library() override;
    const char* ClassName() const override { return "TDataModule_Library"; }

    // Sets the session's current company (what EmpresaAtual reads back).
    void SetEmpresa(std::int64_t empresa);
    // National-language parameters and the default company of a connection of its own.
    void Database1AfterConnect(db::Database* sender);

    db::Database* Database1 = nullptr;

private:
    std::unique_ptr<db::Database> database1_;
};

// The module's one data module; null before start-up and after LibExit.
extern TDataModule_Library* DataModule_Library;
