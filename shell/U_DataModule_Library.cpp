#include "shell/U_DataModule_Library.h"

#include <cstdlib>

#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/db/Errors.h"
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

void TDataModule_Library::SetEmpresa(std::int64_t empresa) {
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

// The password goes in as a quoted name, as the database takes a password with
// any other character; a double quote or a control character cannot be written
// there and is refused before anything runs.
std::string PapelIdentificadoPor(const std::string& senha) {
    for (unsigned char c : senha)
        if (c == '"' || c < 0x20 || c == 0x7f)
            throw core::Exception(
                "A senha do papel da aplicação (KORVA_SENHA_PAPEL) contém aspas duplas ou caracteres de controle.");
    return "SET ROLE KORVA_USER IDENTIFIED BY \"" + senha + "\"";
}

// Whatever the database answers, the password is not repeated in the error.
std::string SemSenha(std::string texto, const std::string& senha) {
    for (auto at = texto.find(senha); !senha.empty() && at != std::string::npos; at = texto.find(senha, at + 3))
        texto.replace(at, senha.size(), "***");
    return texto;
}

}  // namespace

void TDataModule_Library::Database1AfterConnect(db::Database* sender) {
    db::Query q(sender);
    {
        const std::string senha = SenhaPapelAplicacao();
        q.SQL().Add(PapelIdentificadoPor(senha));
        try {
            q.ExecSQL();
        } catch (const db::EDatabaseError& e) {
            q.SQL().Clear();
            throw db::EDatabaseError(SemSenha(e.Message(), senha), e.Code());
        } catch (const core::Exception& e) {
            q.SQL().Clear();
            throw core::Exception(SemSenha(e.Message(), senha));
        }
    }
    q.SQL().Clear();
    q.SQL().Add("BEGIN KORVA.SET_NLS_PARAMETERS; END;");
    q.ExecSQL();
    q.SQL().Clear();
    q.SQL().Add("BEGIN KORVA.PKG_KORVA.SET_EMPRESA(:empresa); END;");
    std::int64_t empresa;
    if (!core::TryStrToInt64(core::Trim(sender->Params().Values("DEFAULT COMPANY")), empresa)) empresa = 1;
    q.ParamByName("empresa")->SetAsInteger(empresa);
    q.ExecSQL();
}
