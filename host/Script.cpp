#include "host/Script.h"

#include <dlfcn.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "host/Host.h"
#include "platform/ui_qt/HostDesktop.h"

// The module's side of the call (shell/module/HostEntryPoints.h), repeated here since
// the host never includes a module's headers.
struct KorvaRelatoRoteiro {
    void* contexto;
    void (*linha)(void* contexto, const char* texto);
    void (*falhou)(void* contexto, const char* janela);
};

namespace host {

namespace {

using RoteiroFn = int (*)(const char*, const char*, bool, const KorvaRelatoRoteiro*);

struct Relato {
    std::string file;
    std::string dump;  // the window a failure left open, printed after the failure's line
};

void Linha(void* contexto, const char* texto) {
    auto* r = static_cast<Relato*>(contexto);
    std::fprintf(stderr, "korvahost: %s: %s\n", r->file.c_str(), texto);
}

void Falhou(void* contexto, const char* janela) {
    auto* r = static_cast<Relato*>(contexto);
    if (ui_qt::HostDesktop::DescribeShownWindow(janela, r->dump)) return;
    r->dump = "(a janela " + std::string(janela) + " não está na tela)\n";
}

}  // namespace

std::string ReadScript(const std::string& path) {
    std::error_code ec;
    // A folder opens as a stream that reads nothing: an empty script that would pass.
    if (std::filesystem::is_directory(path, ec)) throw ScriptRefused{"o roteiro " + path + " é uma pasta"};
    std::ifstream in(path, std::ios::binary);
    if (!in) throw HostError{"não foi possível ler o roteiro " + path};
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) throw HostError{"não foi possível ler o roteiro " + path};
    std::string s = text.str();
    if (auto nul = s.find('\0'); nul != std::string::npos) {
        const long linha = 1 + std::count(s.begin(), s.begin() + static_cast<long>(nul), '\n');
        throw ScriptRefused{"o roteiro " + path + " tem um byte nulo na linha " + std::to_string(linha)};
    }
    return s;
}

int PlayScript(void* module, const Options& o, const std::string& text, bool modal) {
    auto play = reinterpret_cast<RoteiroFn>(dlsym(module, "executa_roteiro"));
    if (!play) {
        std::fprintf(stderr, "korvahost: o módulo %s não exporta executa_roteiro\n", o.module.c_str());
        return 1;
    }
    Relato relato{o.script, {}};
    KorvaRelatoRoteiro r{&relato, &Linha, &Falhou};
    int rc = 1;
    try {
        rc = play(text.c_str(), o.entry.c_str(), modal, &r);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "korvahost: executa_roteiro falhou: %s\n", e.what());
        return 1;
    }
    if (!relato.dump.empty()) std::fputs(relato.dump.c_str(), stderr);
    return rc;
}

}  // namespace host
