#include "shell/module/Roteiro.h"

#include <functional>
#include <memory>
#include <string>

#include "platform/core/Exceptions.h"
#include "platform/db/Query.h"
#include "platform/print/PrintSession.h"
#include "platform/ui_qt/QtUi.h"
#include "shell/EntryPoints.h"
#include "shell/GlobalSessao.h"
#include "shell/module/HostEntryPoints.h"
#include "shell/module/Modulo.h"
#include "testing/robot/Driver.h"
#include "testing/robot/Script.h"

namespace modulo {

namespace {

using EntradaHost = void (*)(void*, bool);

// Only the entry points that open windows (the others take other arguments), or a
// stand-in of a host window registered for the sessions.
std::function<void(bool)> EntradaDoRoteiro(const std::string& nome) {
    for (const char* proibida : {"DBSync", "LibExit", "executa_roteiro"})
        if (nome == proibida) throw core::Exception("O roteiro não pode chamar " + nome + ".");
    if (entrypoints::CriaJanelaDeRoteiro cria = entrypoints::JanelaDeRoteiro(nome))
        return [cria, nome](bool modal) {
            IniciaSeNecessario();
            ExigeModulo(nome.c_str());
            ui::Form* janela = cria();
            ExibeJanela(janela, modal);
        };
    const entrypoints::EntryPoint& e = entrypoints::ExigeDaFamilia(nome, entrypoints::Familia::host);
    auto entrada = reinterpret_cast<EntradaHost>(e.endereco);
    return [entrada](bool modal) { entrada(nullptr, modal); };
}

// The first column of the first row, on the library's own connection.
std::string Consulta(const std::string& sql) {
    auto q = NovaQuery({sql});
    q->Open();
    if (q->Eof()) throw core::Exception("a consulta não devolveu linhas");
    if (q->FieldCount() == 0) throw core::Exception("a consulta não devolveu colunas");
    return q->Fields(0)->AsString();
}

}  // namespace

int ExecutaRoteiro(const char* Texto, const char* Entrada, bool Modal, const KorvaRelatoRoteiro* Relato) {
    auto linha = [&](const std::string& texto) {
        if (Relato && Relato->linha) Relato->linha(Relato->contexto, texto.c_str());
    };
    std::function<void(bool)> entrada;
    try {
        entrada = EntradaDoRoteiro(Entrada ? Entrada : "");
    } catch (const std::exception& e) {
        linha(e.what());
        return 2;
    }
    robot::ScriptHooks hooks;
    hooks.entry = [&] { entrada(Modal); };
    hooks.query = &Consulta;
    hooks.screenshot = [](ui::Form& form, const std::string& arquivo) { return ui_qt::SaveScreenshot(form, arquivo); };
    // The script's print-to redirects the session's prints (the host's --print-to or
    // the settings file's) from its step on; the other print settings of the
    // installation still apply (the session reads them from its file, never from the
    // robot that stands in for the desktop's settings), and the session's own
    // destination is back when the script ends.
    print::ScopedRedirection destino;
    hooks.printTo = [&](const std::string& texto) { destino.To(texto); };
    hooks.failed = [&](ui::Form* ativa) {
        if (Relato && Relato->falhou && ativa) Relato->falhou(Relato->contexto, ativa->Name().c_str());
    };
    robot::ScriptOutcome fim;
    {
        // The robot answers for the desktop; the windows keep their Qt widgets, so a
        // failure's window can be dumped and a step can take a screenshot.
        robot::Driver robo(robot::Driver::Render::Keep);
        fim = robot::PlayScript(robo, Texto ? Texto : "", hooks);
    }
    for (const robot::ScriptError& e : fim.errors)
        linha((e.line > 0 ? "linha " + std::to_string(e.line) + ": " : std::string()) + e.message);
    return fim.ok ? 0 : fim.refused ? 2 : 1;
}

}  // namespace modulo
