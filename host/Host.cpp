#include "host/Host.h"

#include <dlfcn.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "database/Schema.h"
#include "database/routines/Routines.h"
#include "host/Script.h"
#include "host/Version.h"
#include "platform/db/Connect.h"
#include "platform/db/Database.h"
#include "platform/print/PrintSession.h"
#include "platform/ui_qt/HostDesktop.h"

namespace host {

namespace {

using DBSyncFn = void (*)(void*, const db::Connection*, void*);
using EntryFn = void (*)(void*, bool);
using LibExitFn = void (*)();

bool TakesValue(const std::string& opt) {
    static const char* const kValued[] = {"--db",      "--screenshot", "--language", "--user",
                                          "--company", "--print-to",   "--script"};
    for (const char* v : kValued)
        if (opt == v) return true;
    return false;
}

bool ParseFlag(const std::string& text, bool& out) {
    static const std::pair<const char*, bool> kWords[] = {
        {"1", true},  {"true", true},   {"modal", true},     {"S", true},
        {"0", false}, {"false", false}, {"modeless", false}, {"N", false},
    };
    for (const auto& [word, value] : kWords)
        if (text == word) {
            out = value;
            return true;
        }
    return false;
}

bool ValidPrintTo(const std::string& v) {
    for (const char* kind : {"pdf:", "device:"})
        if (v.rfind(kind, 0) == 0) return v.size() > std::strlen(kind);
    return v.rfind("queue:", 0) == 0;
}

}  // namespace

std::string Usage() {
    return "uso: korvahost --db ARQUIVO [--create-schema] [--language N] [--user NOME] [--company N]\n"
           "                [--screenshot PASTA [--dump] | --script ROTEIRO]\n"
           "                [--print-to pdf:PASTA|queue:FILA|device:DISPOSITIVO] MODULO ENTRADA [modal|modeless]\n"
           "       korvahost --version | --help\n"
           "\n"
           "Abre o banco ARQUIVO (com --create-schema, cria-o só com o esquema de referência;\n"
           "o banco de demonstração é feito por korva-demo-db), confere a versão do esquema,\n"
           "entrega os parâmetros da sessão em KORVA.KORVA_SESSION, carrega o MODULO (.so),\n"
           "chama DBSync, depois ENTRADA com o indicador modal (padrão: modeless) e, ao fim,\n"
           "LibExit. Com --screenshot, grava um PNG de cada janela mostrada em PASTA, fecha\n"
           "as janelas e termina (plataforma offscreen, sem display); com --dump, grava ao lado\n"
           "de cada PNG um .txt com o que a janela mostra (controles, colunas e linhas das grades).\n"
           "--print-to troca, nesta execução, o destino das impressões do arquivo de configurações\n"
           "(seção [Impressao] de $KORVA_SETTINGS): uma pasta de PDFs, uma fila do lp ou um dispositivo.\n"
           "Com --script, sem display, o módulo executa os passos do ROTEIRO depois da ENTRADA e\n"
           "o código de saída diz se todos valeram (docs/korvahost.md).\n";
}

Options ParseCommandLine(int argc, char** argv) {
    Options o;
    std::vector<std::string> positional;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (!positional.empty() || a.empty() || a[0] != '-') {
            positional.push_back(a);
            continue;
        }
        if (a == "--version") o.version = true;
        else if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--create-schema") o.createSchema = true;
        // The old name promised demo rows it never made.
        else if (a == "--create-demo")
            throw HostError{
                "--create-demo agora é --create-schema (só o esquema); os dados de demonstração vêm de "
                "korva-demo-db"};
        else if (a == "--dump") o.dump = true;
        else if (TakesValue(a)) {
            if (i + 1 >= argc) throw HostError{"a opção " + a + " precisa de um valor"};
            const std::string v = argv[++i];
            if (a == "--db") o.db = v;
            else if (a == "--screenshot") o.screenshotDir = v;
            else if (a == "--language") o.language = v;
            else if (a == "--user") o.user = v;
            else if (a == "--print-to") o.printTo = v;
            else if (a == "--script") o.script = v;
            else o.company = v;
        } else {
            throw HostError{"opção desconhecida: " + a};
        }
    }
    if (o.version || o.help) return o;
    if (o.db.empty()) throw HostError{"falta --db ARQUIVO"};
    if (o.dump && o.screenshotDir.empty()) throw HostError{"--dump só vale com --screenshot PASTA"};
    if (!o.script.empty() && !o.screenshotDir.empty()) throw HostError{"--script não combina com --screenshot"};
    if (positional.size() < 2) throw HostError{"falta o MODULO e a ENTRADA"};
    o.module = positional[0];
    o.entry = positional[1];
    o.args.assign(positional.begin() + 2, positional.end());
    if (o.args.size() > 1) throw HostError{"argumentos demais para " + o.entry};
    bool modal = false;
    if (!o.args.empty() && !ParseFlag(o.args[0], modal)) throw HostError{"indicador modal inválido: " + o.args[0]};
    if (!o.printTo.empty() && !ValidPrintTo(o.printTo))
        throw HostError{"destino de impressão inválido: " + o.printTo +
                        " (use pdf:PASTA, queue:FILA ou device:DISPOSITIVO)"};
    // A folder that is not there is a mistyped one: made silently, the prints would go where
    // nobody looks.
    if (o.printTo.rfind("pdf:", 0) == 0) {
        std::error_code ec;
        if (!std::filesystem::is_directory(o.printTo.substr(4), ec))
            throw HostError{"a pasta de impressão não existe: " + o.printTo.substr(4)};
    }
    for (const std::string* n : {&o.language, &o.company}) {
        char* end = nullptr;
        std::strtol(n->c_str(), &end, 10);
        if (n->empty() || *end) throw HostError{"número inválido: " + *n};
    }
    return o;
}

std::vector<std::pair<std::string, std::string>> SessionParameters(const Options& o) {
    // A file is named by its whole path, so a module's own connections find it from anywhere.
    std::error_code ec;
    std::filesystem::path file = std::filesystem::absolute(o.db, ec);
    if (db::EngineFor(o.db) != db::EngineKind::Embedded) ec = std::make_error_code(std::errc::not_supported);
    std::string user = o.user;
    if (user.empty())
        if (const char* u = std::getenv("USER")) user = u;
    // A file database has no password: none is handed over.
    std::vector<std::pair<std::string, std::string>> rows = {
        {"DATABASE NAME", ec ? o.db : file.string()},
        {"USER NAME", user},
        {"LANGUAGE", o.language},
        {"DEFAULT COMPANY", o.company},
    };
    // The session's print destination, when the run names one; without it the
    // module prints where the installation's settings file says.
    if (!o.printTo.empty()) rows.push_back({print::kSessionPrintTo, o.printTo});
    return rows;
}

namespace {

std::string ReadOnlyFile(const Options& o) {
    return "o banco " + o.db +
           " só pode ser lido (sem permissão de escrita no arquivo); o korvahost grava nele a sessão";
}

// The host writes the session into the database: a file it may only read cannot
// serve, and the user is told which permission is missing.
void CheckWritable(const Options& o, db::Engine& engine) {
    namespace fs = std::filesystem;
    if (::access(o.db.c_str(), W_OK) != 0 || engine.ReadOnly()) throw HostError{ReadOnlyFile(o)};
    // The journal lives beside the file; an existing one is enough.
    std::error_code ec;
    const fs::path folder = fs::absolute(o.db, ec).parent_path();
    if (::access(folder.c_str(), W_OK) != 0 && ::access((o.db + "-wal").c_str(), W_OK) != 0)
        throw HostError{"o banco " + o.db + " só pode ser lido: sem permissão de escrita na pasta " + folder.string() +
                        ", onde fica o seu diário (-wal)"};
}

// A full disk reaches us as the engine's "disk I/O error" (the shared-memory file beside the
// database cannot grow) or "database or disk is full", both as internal errors; below
// this much free space in the database's folder, a failure of the database is told as
// the full disk it is.
constexpr unsigned long long kEspacoMinimo = 1024 * 1024;

// The failure of the database as the user is told it: the full disk when it is one.
// `detalhe` is the engine's own words, kept with the full disk.
HostError FalhaDoBanco(const Options& o, std::string mensagem, const std::string& detalhe) {
    namespace fs = std::filesystem;
    if (db::EngineFor(o.db) != db::EngineKind::Embedded) return HostError{std::move(mensagem)};
    std::error_code ec;
    const fs::path folder = fs::absolute(o.db, ec).parent_path();
    struct statvfs disco {};
    if (::statvfs(folder.c_str(), &disco) != 0) return HostError{std::move(mensagem)};
    const unsigned long long livre = static_cast<unsigned long long>(disco.f_bavail) * disco.f_frsize;
    if (livre >= kEspacoMinimo) return HostError{std::move(mensagem)};
    return HostError{"disco cheio: a pasta " + folder.string() + " do banco " + o.db + " tem " +
                     std::to_string(livre / 1024) + " KiB livres; libere espaço e tente de novo (" + detalhe + ")"};
}

}  // namespace

std::unique_ptr<db::OwnedConnection> OpenDatabase(const Options& o) {
    // A file of the embedded engine: its permissions are told apart before it is opened.
    const bool file = db::EngineFor(o.db) == db::EngineKind::Embedded;
    if (file) {
        const bool exists = std::filesystem::exists(o.db);
        if (!exists && !o.createSchema) throw HostError{"banco de dados não encontrado: " + o.db};
        if (exists && ::access(o.db.c_str(), R_OK) != 0) throw HostError{"sem permissão de leitura no banco " + o.db};
        // Checked first: a database in WAL mode cannot even be read without writing.
        if (exists && ::access(o.db.c_str(), W_OK) != 0) throw HostError{ReadOnlyFile(o)};
    }
    std::unique_ptr<db::OwnedConnection> connection;
    try {
        connection = db::OpenConnection(o.db, o.createSchema);
    } catch (const std::exception& e) {
        throw FalhaDoBanco(o, "não foi possível abrir o banco " + o.db + ": " + e.what(), e.what());
    }
    // Everything up to the full engine only reads: a file that is not one of our
    // databases is left as it was (that engine adds its tables and switches the
    // journal). Reading the catalogue is what tells a database from any other file.
    bool create = false;
    {
        db::EngineOptions look;
        look.lookOnly = true;
        std::unique_ptr<db::Engine> probe;
        std::string why;
        int empty = -1;
        try {
            probe = db::AdoptConnection(connection->Get(), look);
            empty = probe->Empty() ? 1 : 0;
        } catch (const std::exception& e) {
            why = e.what();
        }
        if (empty < 0) throw FalhaDoBanco(o, "não é um banco de dados legível: " + o.db + " (" + why + ")", why);
        create = o.createSchema && empty == 1;
        if (!create) {
            if (empty == 1)
                throw HostError{"o banco " + o.db + " está vazio; use --create-schema para criar o esquema nele"};
            int version = -1;
            try {
                version = database::StoredSchemaVersion(*probe);
            } catch (const std::exception& e) {
                throw HostError{"não foi possível abrir o banco " + o.db + ": " + e.what()};
            }
            if (version < 0)
                throw HostError{
                    o.db + " não é um banco do korva (não tem a tabela KORVA.VERSAO_ESQUEMA); nada foi alterado nele"};
            try {
                database::CheckSchemaVersion(version);
            } catch (const database::ESchemaVersion& e) {
                throw HostError{o.db + ": " + e.what()};
            }
        }
        if (file) CheckWritable(o, *probe);
    }
    try {
        auto engine = db::AdoptConnection(connection->Get());
        if (create) {
            database::LoadSchema(*engine);
            database::CheckSchemaVersion(*engine);
        }
    } catch (const std::exception& e) {
        throw FalhaDoBanco(o,
                           std::string(create ? "não foi possível criar o banco " : "não foi possível abrir o banco ") +
                               o.db + ": " + e.what(),
                           e.what());
    }
    return connection;
}

void CheckCompany(db::Database& session, const Options& o) {
    // The module would open on a company that is not there, or one the user may not
    // work in, and fail later on a missing row.
    const std::string user = SessionParameters(o)[1].second;
    db::Binds b = {
        {"E", db::FieldType::Float, db::ParamDir::In, db::Value(std::strtod(o.company.c_str(), nullptr))},
        {"U", db::FieldType::String, db::ParamDir::In, db::Value(user)},
    };
    std::int64_t counts[4] = {};
    try {
        auto r = session.Execute(
            "SELECT (SELECT COUNT(*) FROM KORVA_FIS.EMPRESA),"
            "       (SELECT COUNT(*) FROM KORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :E),"
            "       (SELECT COUNT(*) FROM KORVA.USUARIO_EMPRESA WHERE UPPER(USERNAME) = UPPER(:U)),"
            "       (SELECT COUNT(*) FROM KORVA.USUARIO_EMPRESA WHERE UPPER(USERNAME) = UPPER(:U) AND CODIGO_EMPRESA = "
            ":E)"
            "  FROM DUAL",
            b);
        if (!r.rows || !r.rows->Next()) throw HostError{"não foi possível ler as empresas do banco"};
        for (int c = 0; c < 4; ++c) {
            const db::Value& v = r.rows->Get(c);
            counts[c] = v.IsInteger() ? v.Integer() : v.IsFloat() ? static_cast<std::int64_t>(v.Float()) : 0;
        }
    } catch (const std::exception& e) {
        throw HostError{std::string("não foi possível ler as empresas do banco: ") + e.what()};
    }
    // A bare schema (--create-schema) has no company yet; the module opens on it empty.
    if (counts[0] == 0) return;
    if (counts[1] == 0) throw HostError{"a empresa " + o.company + " não existe no banco " + o.db};
    // Users listed in USUARIO_EMPRESA work only in their companies, as KORVA.PERMISSAO_EMPRESA says.
    if (counts[2] > 0 && counts[3] == 0)
        throw HostError{"o usuário " + user + " não tem acesso à empresa " + o.company};
}

void WriteSessionRows(db::Database& session, const Options& o) {
    try {
        // Rows left by an earlier run that died before the module read them would
        // be taken for this session's.
        db::Binds none;
        session.Execute("DELETE FROM KORVA.KORVA_SESSION WHERE NAME LIKE '*BDE*%'", none);
        int order = 0;
        for (const auto& [name, value] : SessionParameters(o)) {
            db::Binds b = {
                {"NAME", db::FieldType::String, db::ParamDir::In, db::Value("*BDE*" + name)},
                {"C_VALUE", db::FieldType::String, db::ParamDir::In, value.empty() ? db::Value() : db::Value(value)},
                {"N_VALUE", db::FieldType::Integer, db::ParamDir::In, db::Value(++order)},
            };
            session.Execute(
                "INSERT INTO KORVA.KORVA_SESSION (NAME, C_VALUE, N_VALUE) VALUES (:NAME, :C_VALUE, :N_VALUE)", b);
        }
    } catch (const std::exception& e) {
        throw FalhaDoBanco(o, std::string("não foi possível gravar a sessão: ") + e.what(), e.what());
    }
}

void SetSessionCompany(db::Database& session, const Options& o) {
    // The main program works in its user's company; the modules read it back from
    // the session they share (EmpresaAtual), never from the hand-over rows.
    try {
        db::Binds b = {
            {"EMPRESA", db::FieldType::Float, db::ParamDir::In, db::Value(std::strtod(o.company.c_str(), nullptr))}};
        session.Execute("BEGIN KORVA.PKG_KORVA.SET_EMPRESA(:EMPRESA); END;", b);
    } catch (const std::exception& e) {
        throw FalhaDoBanco(o, std::string("não foi possível definir a empresa da sessão: ") + e.what(), e.what());
    }
}

// ---- the run ---------------------------------------------------------------------------------

namespace {

// Qt gives up on a display it cannot open with an abort and a misleading hint about
// reinstalling; asking the X server first lets the host say what is wrong and exit.
// libxcb is the one the toolkit's X plugin loads; without it the toolkit decides.
bool DisplayReachable(std::string& why) {
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    const bool xcb = platform ? std::strncmp(platform, "xcb", 3) == 0 : !std::getenv("WAYLAND_DISPLAY");
    const char* display = std::getenv("DISPLAY");
    if (!xcb) return true;
    if (!display || !*display) {
        why = "não há display (DISPLAY vazio)";
        return false;
    }
    void* lib = dlopen("libxcb.so.1", RTLD_NOW | RTLD_LOCAL);
    if (!lib) return true;
    using ConnectFn = void* (*)(const char*, int*);
    using HasErrorFn = int (*)(void*);
    using DisconnectFn = void (*)(void*);
    auto connect = reinterpret_cast<ConnectFn>(dlsym(lib, "xcb_connect"));
    auto hasError = reinterpret_cast<HasErrorFn>(dlsym(lib, "xcb_connection_has_error"));
    auto disconnect = reinterpret_cast<DisconnectFn>(dlsym(lib, "xcb_disconnect"));
    bool ok = true;
    if (connect && hasError && disconnect) {
        void* c = connect(display, nullptr);
        ok = c && hasError(c) == 0;
        if (c) disconnect(c);
    }
    dlclose(lib);
    if (!ok) why = std::string("não foi possível conectar ao display ") + display;
    return ok;
}

// Without XDG_RUNTIME_DIR the toolkit warns on every start and uses a folder of its own
// in /tmp; the same folder, made private here, spares the warning.
void QuietRuntimeDir() {
    if (const char* set = std::getenv("XDG_RUNTIME_DIR"); set && *set) return;
    std::error_code ec;
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path(ec) / ("runtime-" + std::to_string(geteuid()));
    if (ec) return;
    std::filesystem::create_directories(dir, ec);
    struct stat st {};
    if (::stat(dir.c_str(), &st) != 0 || st.st_uid != geteuid()) return;
    if ((st.st_mode & 0777) != 0700 && ::chmod(dir.c_str(), 0700) != 0) return;
    setenv("XDG_RUNTIME_DIR", dir.c_str(), 1);
}

// The PNG files in a folder of pictures (none when it cannot be read).
int CountPictures(const std::string& dir) {
    std::error_code ec;
    int n = 0;
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".png") ++n;
    return n;
}

// The write lock another station held past the busy time-out, however the opening step
// that met it wrapped the engine's error.
bool Ocupado(const std::string& erro) { return erro.find("ORA-00054") != std::string::npos; }

// Opening waits for the lock as long as a write inside a session does; past that, the user
// reads that the database is busy, not the engine's text.
std::string BancoOcupado(const Options& o) {
    return "o banco " + o.db + " está ocupado: outra estação está gravando nele e não o liberou em " +
           std::to_string(db::EngineOptions{}.busyTimeoutMs / 1000) + " segundos; tente de novo em instantes";
}

// A database's message may run over lines; the host's failures are one line each.
std::string OneLine(std::string text) {
    for (char& c : text)
        if (c == '\n' || c == '\r') c = ' ';
    return text;
}

template <class F>
bool Call(const char* what, F&& f) {
    try {
        f();
        return true;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "korvahost: %s falhou: %s\n", what, e.what());
    } catch (...) {
        std::fprintf(stderr, "korvahost: %s falhou\n", what);
    }
    return false;
}

}  // namespace

int Run(int argc, char** argv) {
    Options o;
    try {
        o = ParseCommandLine(argc, argv);
    } catch (const HostError& e) {
        std::fprintf(stderr, "korvahost: %s (veja korvahost --help)\n", e.message.c_str());
        return 2;
    }
    if (o.version) {
        std::printf("korvahost %s\n", KORVA_VERSION);
        return 0;
    }
    if (o.help) {
        std::fputs(Usage().c_str(), stdout);
        return 0;
    }
    const bool shots = !o.screenshotDir.empty();
    const bool scripted = !o.script.empty();
    std::string scriptText;
    try {
        if (scripted) scriptText = ReadScript(o.script);
    } catch (const HostError& e) {
        std::fprintf(stderr, "korvahost: %s\n", e.message.c_str());
        return 1;
    } catch (const ScriptRefused& e) {
        std::fprintf(stderr, "korvahost: %s\n", e.message.c_str());
        return 2;
    }
    // Offscreen screens are 800x800 unless configured; a maximized window is shot on a
    // laptop's screen instead. The plugin reads the file when the application starts;
    // it lives in memory only, so a run stopped by a signal leaves no file behind.
    struct ScreenConfig {
        int fd = -1;
        ~ScreenConfig() {
            if (fd >= 0) ::close(fd);
        }
    } screenConfig;
    if (const char* platform = std::getenv("QT_QPA_PLATFORM"); (shots || scripted) && (!platform || !*platform)) {
        static const char kScreens[] =
            "{\"screens\": [{\"name\": \"korvahost\", \"x\": 0, \"y\": 0, \"width\": 1366, \"height\": 768,"
            " \"logicalDpiX\": 96, \"logicalDpiY\": 96, \"dpr\": 1}]}\n";
        screenConfig.fd = ::memfd_create("korvahost-screen.json", MFD_CLOEXEC);
        if (screenConfig.fd >= 0 &&
            ::write(screenConfig.fd, kScreens, sizeof kScreens - 1) == static_cast<ssize_t>(sizeof kScreens - 1))
            setenv("QT_QPA_PLATFORM",
                   ("offscreen:configfile=/proc/self/fd/" + std::to_string(screenConfig.fd)).c_str(), 1);
        else
            setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    // The database and the company are the user's likelier mistakes: they are named
    // before anything is said about the display.
    auto checkDisplay = [&]() -> bool {
        if (shots || scripted) return true;
        std::string why = "não há display";
        const bool none = !std::getenv("QT_QPA_PLATFORM") && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY");
        if (!none && DisplayReachable(why)) return true;
        std::fprintf(stderr, "korvahost: %s; use --screenshot PASTA para rodar sem tela\n", why.c_str());
        return false;
    };

    database::RegisterRoutines();
    std::unique_ptr<db::OwnedConnection> connection;
    // The host's own session on the connection lives as long as the connection: it
    // holds the session state (the company) that the module's engines join.
    db::Database session;
    auto closeHandle = [&] {
        session.Adopt(nullptr);
        connection.reset();
    };
    // Whatever fails here (a lock held past the busy time-out, a row the engine cannot
    // read) ends the run with one line, never an abort.
    try {
        connection = OpenDatabase(o);
        try {
            session.Adopt(&connection->Get());
        } catch (const std::exception& e) {
            throw FalhaDoBanco(o, "não foi possível abrir a sessão no banco " + o.db + ": " + e.what(), e.what());
        }
        CheckCompany(session, o);
        if (!checkDisplay()) {
            closeHandle();
            return kExitNoDisplay;
        }
        if (shots) {
            std::error_code ec;
            std::filesystem::create_directories(o.screenshotDir, ec);
            if (ec) throw HostError{"não foi possível criar " + o.screenshotDir + ": " + ec.message()};
        }
        WriteSessionRows(session, o);
        SetSessionCompany(session, o);
    } catch (const HostError& e) {
        closeHandle();
        std::fprintf(stderr, "korvahost: %s\n", OneLine(Ocupado(e.message) ? BancoOcupado(o) : e.message).c_str());
        return 1;
    } catch (const std::exception& e) {
        closeHandle();
        if (Ocupado(e.what()))
            std::fprintf(stderr, "korvahost: %s\n", BancoOcupado(o).c_str());
        else
            std::fprintf(stderr, "korvahost: não foi possível preparar a sessão no banco %s: %s\n", o.db.c_str(),
                         OneLine(e.what()).c_str());
        return 1;
    } catch (...) {
        closeHandle();
        std::fprintf(stderr, "korvahost: não foi possível preparar a sessão no banco %s\n", o.db.c_str());
        return 1;
    }

    QuietRuntimeDir();
    const int picturesBefore = shots ? CountPictures(o.screenshotDir) : 0;
    int rc = 0;
    {
        ui_qt::HostDesktop desktop(argc, argv);
        if (shots) desktop.ShootWindows(o.screenshotDir, o.dump);

        void* module = dlopen(o.module.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!module) {
            std::fprintf(stderr, "korvahost: não foi possível carregar o módulo %s: %s\n", o.module.c_str(), dlerror());
            closeHandle();
            return 1;
        }
        auto dbsync = reinterpret_cast<DBSyncFn>(dlsym(module, "DBSync"));
        auto entry = reinterpret_cast<EntryFn>(dlsym(module, o.entry.c_str()));
        auto libexit = reinterpret_cast<LibExitFn>(dlsym(module, "LibExit"));
        // A script's entry is the module's to find (its stand-ins of host windows are not
        // exported); executa_roteiro refuses a name it does not know.
        const char* missing = !dbsync ? "DBSync" : !entry && !scripted ? o.entry.c_str() : !libexit ? "LibExit" : nullptr;
        if (missing) {
            std::fprintf(stderr, "korvahost: o módulo %s não exporta %s\n", o.module.c_str(), missing);
            dlclose(module);
            closeHandle();
            return 1;
        }

        bool modal = false;
        if (!o.args.empty()) ParseFlag(o.args[0], modal);
        if (!Call("DBSync", [&] { dbsync(nullptr, &connection->Get(), nullptr); })) rc = 1;
        if (rc == 0 && scripted) rc = PlayScript(module, o, scriptText, modal);
        else if (rc == 0 && !Call(o.entry.c_str(), [&] { entry(nullptr, modal); })) rc = 1;
        if (rc == 0 || scripted) {
            if (shots || scripted) {
                desktop.ShootAll();
                desktop.CloseAll();
                desktop.Flush();
            } else {
                desktop.LoopWhileWindowsOpen();
            }
        }
        if (!Call("LibExit", [&] { libexit(); })) rc = 1;
        // The module's widgets go before its code does.
        desktop.Flush();
        dlclose(module);
        desktop.Flush();
        if (desktop.ShotFailed()) rc = 1;
    }
    closeHandle();
    // A run of pictures that took none says so: an entry may only print, but one asked
    // for its modal window and leaving nothing would pass for one that showed it.
    if (rc == 0 && shots && CountPictures(o.screenshotDir) == picturesBefore) {
        bool modal = false;
        if (!o.args.empty()) ParseFlag(o.args[0], modal);
        if (modal) {
            std::fprintf(stderr, "korvahost: nenhuma janela foi gravada em %s: %s não mostrou a janela modal\n",
                         o.screenshotDir.c_str(), o.entry.c_str());
            rc = 1;
        } else {
            std::printf("korvahost: %s não mostrou janela; nada foi gravado em %s\n", o.entry.c_str(),
                        o.screenshotDir.c_str());
        }
    }
    return rc;
}

}  // namespace host
