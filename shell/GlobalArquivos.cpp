#include "shell/GlobalArquivos.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/core/Exceptions.h"
#include "platform/print/PdfMerge.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"

namespace fs = std::filesystem;

namespace {

std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v && *v ? v : "";
}

std::string Home() { return Env("HOME"); }

std::string HostFolder() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : exe.parent_path().string();
}

}  // namespace

std::string DiretorioSistema() { return "/usr/bin"; }

std::string DiretorioTemporario() {
    std::string t = Env("TMPDIR");
    if (t.empty()) t = "/tmp";
    if (t.back() != '/') t += '/';
    return t;
}

std::string PastaEspecial(int csidl) {
    std::string home = Home();
    auto under = [&](const std::string& xdg, const char* fallback) -> std::string {
        std::string v = Env(xdg.c_str());
        if (!v.empty()) return v;
        return home.empty() ? "" : home + fallback;
    };
    switch (csidl) {
        case CSIDL_DESKTOP: return home.empty() ? "" : home + "/Desktop";
        case CSIDL_PERSONAL: return home;
        case CSIDL_APPDATA: return under("XDG_CONFIG_HOME", "/.config");
        case CSIDL_LOCAL_APPDATA: return under("XDG_DATA_HOME", "/.local/share");
        case CSIDL_COMMON_APPDATA: return "/var/lib";
        case CSIDL_WINDOWS: return "/usr";
        case CSIDL_SYSTEM: return DiretorioSistema();
        case CSIDL_PROGRAM_FILES: return "/opt";
        default: return "";
    }
}

std::string PastaDadosComuns() { return PastaEspecial(CSIDL_COMMON_APPDATA); }

std::string CaminhoModulo() {
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&CaminhoModulo), &info) == 0 || !info.dli_fname) return "";
    std::error_code ec;
    fs::path p = fs::canonical(info.dli_fname, ec);
    return ec ? std::string(info.dli_fname) : p.string();
}

std::string CaminhoRegsvr32() {
    if (chdir(DiretorioSistema().c_str()) != 0) return "";
    fs::path exe = fs::path(DiretorioSistema()) / "regsvr32.exe";
    std::error_code ec;
    return fs::exists(exe, ec) ? exe.string() : "";
}

bool AbreArquivo(const std::string& arquivo) {
    std::error_code ec;
    if (arquivo.empty() || !fs::exists(arquivo, ec)) return false;
    ui::Application->Shell().Execute("open", arquivo, "");
    return true;
}

bool ImprimeArquivo(const std::string& arquivo) {
    std::error_code ec;
    if (arquivo.empty() || !fs::exists(arquivo, ec)) return false;
    ui::Application->Shell().Execute("print", arquivo, "");
    return true;
}

std::vector<std::string> DivideLinhaComando(const std::string& parametros) {
    std::vector<std::string> args;
    std::string cur;
    bool quoted = false, any = false;
    for (char c : parametros) {
        if (c == '"') {
            quoted = !quoted;
            any = true;
        } else if ((c == ' ' || c == '\t') && !quoted) {
            if (any) args.push_back(cur);
            cur.clear();
            any = false;
        } else {
            cur += c;
            any = true;
        }
    }
    if (any) args.push_back(cur);
    return args;
}

bool ExecutaComoAdministrador(const std::string& programa, const std::string& parametros) {
    // The shell service waits while letting the user interface run; the desktop shell
    // has no elevation of its own and runs the program as the user.
    return ui::Application->Shell().RunAndWait(programa, DivideLinhaComando(parametros), true) != -1;
}

bool DLLDisponivel(const std::string& biblioteca) {
    void* h = dlopen(biblioteca.c_str(), RTLD_LAZY | RTLD_LOCAL);
    if (!h) return false;
    dlclose(h);
    return true;
}

void RegistraDLL(const std::string&, const std::string& biblioteca, bool, bool confirma) {
    try {
        void* h = dlopen(biblioteca.c_str(), RTLD_LAZY | RTLD_LOCAL);
        if (!h) return;
        // No component registry exists here: a library that exports the registration
        // entry needs nothing more than to load.
        dlclose(h);
        if (confirma) ui::MessageDlg("DLL " + biblioteca + " registrada com sucesso!", ui::mtInformation, {ui::mbOK});
    } catch (const core::EAbort&) {
        throw;
    } catch (const std::exception& e) {
        ui::MessageDlg("Atenção não foi possível registrar a DLL " + biblioteca + "\r" + e.what(), ui::mtError,
                       {ui::mbOK});
    }
}

void InstalaDLLsPDF(bool confirma) {
    fs::path destino = fs::path(PastaDadosComuns()) / "Brivalto";
    std::error_code ec;
    fs::create_directories(destino, ec);
    fs::path origem = HostFolder();
    for (const char* nome : {"PDFSplitMerge.DLL", "pdfkit.dll"}) {
        std::error_code copyError;
        fs::copy_file(origem / nome, destino / nome, fs::copy_options::skip_existing, copyError);
    }
    RegistraDLL("", (destino / "PDFSplitMerge.DLL").string(), true, confirma);
}

std::string UnePDFs(const std::vector<std::string>& arquivos, const std::string& saida) {
    std::string caminho = DiretorioTemporario() + saida;
    print::MergePdfs(arquivos, caminho);
    return caminho;
}
