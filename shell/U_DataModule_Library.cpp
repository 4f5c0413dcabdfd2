#include "shell/U_DataModule_Library.h"

#include <cstdlib>

#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/db/Query.h"

TDataModule_Library* DataModule_Library = nullptr;

TDataModule_Library::TDataModule_Library(ui::Component* owner)
    : ui::Component(owner), database1_(std::make_unique<db::Database>()) {
    SetName("DataModule_Library");
    Database1 = database1_.get();
    Database1->SetName("Database1");
    Database1->SetDatabaseName("Data_Base");
    Database1->SetLoginPrompt(false);
    Database1->AfterConnect = [this](db::Database* sender) { Database1AfterConnect(sender); };
}

TDataModule_Library::~TDataModule_Library() {
    if (DataModule_Library == this) DataModule_Library = nullptr;
}

void TDataModule_Library::SetEmpresa(double empresa) {
    db::Query q(Database1);
    q.SQL().Add("BEGIN KORVA.PKG_KORVA.SET_EMPRESA(:empresa); END;");
    q.ParamByName("empresa")->SetAsFloat(empresa);
    q.ExecSQL();
}

namespace {

// The application role's password is a deployment setting, never part of the code;
// the engine keeps the statement that carries it out of the trace.
std::string SenhaPapelAplicacao() {
    const char* senha = std::getenv("KORVA_SENHA_PAPEL");
    if (!senha || !*senha)
        throw core::Exception("A senha do papel da aplicação não está configurada (KORVA_SENHA_PAPEL).");
    return senha;
}

}  // namespace

void TDataModule_Library::Database1AfterConnect(db::Database* sender) {
    db::Query q(sender);
    q.SQL().Add("SET ROLE KORVA_USER IDENTIFIED BY " + SenhaPapelAplicacao());
    q.ExecSQL();
    q.SQL().Clear();
    q.SQL().Add("BEGIN KORVA.SET_NLS_PARAMETERS; END;");
    q.ExecSQL();
    q.SQL().Clear();
    q.SQL().Add("BEGIN KORVA.PKG_KORVA.SET_EMPRESA(:empresa); END;");
    double empresa;
    if (!core::TryStrToFloat(sender->Params().Values("DEFAULT COMPANY"), empresa)) empresa = 1;
    q.ParamByName("empresa")->SetAsFloat(empresa);
    q.ExecSQL();
}
