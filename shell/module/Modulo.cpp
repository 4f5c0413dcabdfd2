#include "shell/module/Modulo.h"

#include <filesystem>
#include <functional>
#include <memory>

#include "database/Schema.h"
#include "database/routines/Routines.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/FormatSettings.h"
#include "platform/db/Query.h"
#include "platform/print/PrintSession.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "shell/EntryPoints.h"
#include "shell/GlobalSessao.h"
#include "shell/Traducao.h"
#include "shell/U_DataModule_Library.h"
#include "shell/dialogs/Dialogos.h"
#include "shell/forms/U_Erro.h"
#include "shell/module/Modulo.sql.h"

TsiLangDispatcher* siLangDispatcher_Main = nullptr;
TcxLocalizer* cxLocalizer = nullptr;

namespace modulo {

namespace {

Estado estado = Estado::NaoCarregado;
// The library this copy of the main unit serves, named in its messages to the host:
// the invoicing library unless another names itself (SetModulo).
std::string nomeModulo = "korvamod2";
// The module-wide windows a library adds to the shared ones (korvamod's dataset search).
std::function<void()> criaExtras, liberaExtras;
InterfaceFn instalaInterface = nullptr;
InterfaceFn desinstalaInterface = nullptr;

// A user action that left its transaction open is rolled back by the dispatcher
// through this, so a failed action never leaves half its writes for the next commit.
class MonitorTransacao : public ui::TransactionMonitor {
public:
    bool InTransaction() override {
        return DataModule_Library && DataModule_Library->Database1->Connected() &&
               DataModule_Library->Database1->InTransaction();
    }
    void Rollback() override {
        if (InTransaction()) DataModule_Library->Database1->Rollback();
    }
};
MonitorTransacao monitor;

void ExigePronto(const char* entrada) {
    switch (estado) {
        case Estado::Sincronizado: return;
        case Estado::Finalizado:
            throw core::Exception(nomeModulo + ": " + entrada + " chamado depois de LibExit.");
        default: throw core::Exception(nomeModulo + ": " + entrada + " chamado antes de DBSync.");
    }
}

}  // namespace

void IniciaSeNecessario() {
    if (estado == Estado::NaoCarregado) InicializaModulo();
}

void ExigeModulo(const char* entrada) { ExigePronto(entrada); }

void SetModulo(const std::string& nome, std::function<void()> cria, std::function<void()> libera) {
    nomeModulo = nome;
    criaExtras = std::move(cria);
    liberaExtras = std::move(libera);
}

namespace {

// The host program's folder: the running executable's, not this library's.
std::string PastaDoPrograma() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : exe.parent_path().string();
}

void CarregaTraducaoGrades() {
    std::string arquivo = ArquivoTraducaoGrades();
    std::error_code ec;
    if (arquivo.empty() || !std::filesystem::exists(arquivo, ec)) return;
    cxLocalizer->LoadFromFile(arquivo);
    cxLocalizer->SetLanguageIndex(1);
    cxLocalizer->SetActive(true);
}

}  // namespace

Estado EstadoAtual() { return estado; }

void SetInterface(InterfaceFn instala, InterfaceFn desinstala) {
    instalaInterface = instala;
    desinstalaInterface = desinstala;
}

std::string ArquivoTraducaoGrades() {
    std::string pasta = PastaDoPrograma();
    return pasta.empty() ? std::string() : pasta + "/traducaodevexpress.ini";
}

void InicializaModulo() {
    if (estado == Estado::Carregado || estado == Estado::Sincronizado) return;
    // The stored-routine stand-ins are this build's database side; each library
    // carries its own registry, so its own engines find them.
    database::RegisterRoutines();
    entrypoints::SetVerificaModulo(&ExigePronto);
    dialogs::CriaPesquisasGlobais(ui::Application);
    if (criaExtras) criaExtras();
    ui::CreateForm<TF_Erro>(ui::Application, F_Erro);
    DataModule_Library = new TDataModule_Library(ui::Application);
    siLangDispatcher_Main = new TsiLangDispatcher(DataModule_Library);
    siLangDispatcher_Main->SetName("siLangDispatcher_Main");
    siLangDispatcher_Main->ClearOnFree(siLangDispatcher_Main);
    cxLocalizer = new TcxLocalizer(DataModule_Library);
    cxLocalizer->SetName("cxLocalizer");
    cxLocalizer->ClearOnFree(cxLocalizer);
    CarregaTraducaoGrades();
    core::Settings().ShortDateFormat = "dd/mm/yyyy";
    estado = Estado::Carregado;
}

void DBSync(void*, const db::Connection* Conexao, void*) {
    IniciaSeNecessario();
    if (estado == Estado::Finalizado) ExigePronto("DBSync");
    // A null handle would leave Database1 opening a connection of its own later,
    // with whatever parameters it has: refuse it before anything changes.
    if (!Conexao || !Conexao->session)
        throw core::Exception(nomeModulo + ": DBSync recebeu um handle de banco de dados nulo.");
    if (instalaInterface) instalaInterface();
    ui::Application->Initialize();
    ui::Application->OnException = [](ui::Component* sender, const std::exception& e) {
        if (F_Erro) F_Erro->Translate(sender, e);
        else ui::Application->ShowException(e);
    };
    ui::Application->SetTransactionMonitor(&monitor);

    db::Database* Database1 = DataModule_Library->Database1;
    Database1->Close();
    Database1->Adopt(Conexao);
    // A database of other schema files would fail later on a missing column or table.
    try {
        database::CheckSchemaVersion(Database1->Engine());
    } catch (...) {
        Database1->Adopt(nullptr);
        throw;
    }
    estado = Estado::Sincronizado;
    std::string parametros = LeParametrosSessao();
    Database1->Adopt(nullptr);
    Database1->Params().SetText(parametros);
    // Where this module prints for the session: the destination the host named in
    // the hand-over (korvahost --print-to) over the settings file, unless one was
    // installed in this copy already. The settings are checked when a job prints: a
    // wrong one never keeps the module from starting.
    print::Session().Begin(ui::Application->Settings(), Database1->Params().Values(print::kSessionPrintTo));
    Database1->Adopt(Conexao);

    int idioma = 1;
    if (!core::TryStrToInt(Database1->Params().Values("LANGUAGE"), idioma)) idioma = 1;
    siLangDispatcher_Main->SetActiveLanguage(idioma);
}

std::string LeParametrosSessao() {
    auto q = NovaQuery(Modulo_sql::Q_ParametrosSessao);
    q->Open();
    core::StringList linhas;
    linhas.SetLineBreak("\r\n");
    for (; !q->Eof(); q->Next()) {
        std::string nome = q->FieldByName("NAME")->AsString();
        for (auto p = nome.find("*BDE*"); p != std::string::npos; p = nome.find("*BDE*", p)) nome.erase(p, 5);
        linhas.Add(nome + "=" + q->FieldByName("C_VALUE")->AsString());
    }
    q->Close();
    NovaQuery(Modulo_sql::Q_ApagaParametrosSessao)->ExecSQL();
    return linhas.IsEmpty() ? std::string() : linhas.Text();
}

bool RelogioDivergente() {
    core::TDateTime servidor = DataHoraServidor();
    core::TDateTime local = core::Now();
    if (servidor - 0.125 > local || servidor + 0.125 < local) {
        ui::MessageDlg("Data/hora do servidor é muito diferente do computador local.", ui::mtWarning, {ui::mbOK});
        return true;
    }
    return false;
}

void LibExit() {
    if (estado == Estado::NaoCarregado || estado == Estado::Finalizado) {
        estado = Estado::Finalizado;
        return;
    }
    ui::Application->OnException = nullptr;
    ui::Application->SetTransactionMonitor(nullptr);
    dialogs::LiberaPesquisasGlobais();
    if (liberaExtras) liberaExtras();
    ui::FreeAndNil(F_Erro);
    TDataModule_Library* dm = DataModule_Library;
    DataModule_Library = nullptr;
    ui::Free(dm);
    if (desinstalaInterface) desinstalaInterface();
    estado = Estado::Finalizado;
}

void ReiniciaParaTestes() {
    LibExit();
    estado = Estado::NaoCarregado;
}

}  // namespace modulo
