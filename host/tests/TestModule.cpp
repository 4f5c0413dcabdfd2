// A tiny plug-in with the host's entry points: it records each call (and the
// session parameters it was handed) in the file $KORVA_TEST_LOG, and shows a
// window, so the host's tests need no real module.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/db/Database.h"
#include "platform/print/PrintSession.h"
#include "platform/print/RDprint.h"
#include "platform/ui/Application.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui_qt/QtUi.h"
#include "testing/robot/Driver.h"
#include "testing/robot/Script.h"

#define EXPORT extern "C" __attribute__((visibility("default")))

namespace {

void Log(const std::string& line) {
    const char* path = std::getenv("KORVA_TEST_LOG");
    if (!path) return;
    if (std::FILE* f = std::fopen(path, "a")) {
        std::fprintf(f, "%s\n", line.c_str());
        std::fclose(f);
    }
}

db::Database* g_db = nullptr;
ui::Form* F_Teste = nullptr;

void ImprimeNota(bool comSetup, bool preview, bool naPorta = false);

}  // namespace

EXPORT void DBSync(void*, const db::Connection* conexao, void*) {
    Log(std::string("DBSync ") + (conexao && conexao->session ? "handle" : "null") +
        (ui_qt::Install() ? " qt" : " headless"));
    if (!g_db) g_db = new db::Database;
    g_db->Adopt(conexao);
    db::Binds none;
    auto rows = g_db->Execute("select * from korva.korva_session where name like '*BDE*%' order by n_value", none).rows;
    std::string printTo;
    while (rows && rows->Next()) {
        std::string name = rows->Get(0).IsText() ? rows->Get(0).Text() : std::string();
        if (name.rfind("*BDE*", 0) == 0) name.erase(0, 5);
        const std::string value = rows->Get(1).IsText() ? rows->Get(1).Text() : std::string();
        if (name == print::kSessionPrintTo) printTo = value;
        Log("param " + name + "=" + value);
    }
    g_db->Execute("delete korva.korva_session where name like '*BDE*%'", none);
    // As the real module does: the destination the host named for the session, over the settings.
    print::Session().Begin(ui::Application->Settings(), printTo);
}

EXPORT void abre_janela(void*, bool modal) {
    Log(std::string("abre_janela modal=") + (modal ? "1" : "0"));
    if (!F_Teste) {
        ui::CreateForm<ui::Form>(ui::Application, F_Teste);
        F_Teste->SetName("F_Teste");
        F_Teste->SetCaption("Janela de teste");
        F_Teste->SetBounds(0, 0, 320, 200);
        auto* label = new ui::Label(F_Teste);
        label->SetParent(F_Teste);
        label->SetBounds(16, 16, 200, 20);
        label->SetCaption("Romaneio 123");
        auto* ok = new ui::Button(F_Teste);
        ok->SetParent(F_Teste);
        ok->SetBounds(16, 120, 75, 25);
        ok->SetCaption("&OK");
        ok->SetModalResult(ui::mrOk);
        auto* imprime = new ui::Button(F_Teste);
        imprime->SetParent(F_Teste);
        imprime->SetName("B_Imprime");
        imprime->SetBounds(100, 120, 75, 25);
        imprime->SetCaption("&Imprime");
        imprime->OnClick = [](ui::Component*) { ImprimeNota(false, false); };
    }
    if (modal) Log("resultado " + std::to_string(F_Teste->ShowModal()));
    else F_Teste->Show();
}

EXPORT void falha(void*, bool) { throw std::runtime_error("falha de teste"); }
// The host stopped by a signal in the middle of its run, as a user's kill would.
EXPORT void morre(void*, bool) { std::raise(SIGKILL); }

namespace {

// A layout's shape: set-up (when asked), rows, end of job; the note counts as
// printed only when the job says its pages reached the destination.
void ImprimeNota(bool comSetup, bool preview, bool naPorta) {
    print::TRDprint job;
    // Straight to the port's device, without the print manager.
    if (naPorta) job.SetUsaGerenciadorImpr(false);
    job.SetTamanhoQteLinhas(24);
    job.SetTamanhoQteColunas(80);
    job.OpcoesPreview().SetPreview(preview);
    job.SetCaptionSetup("Impressão da Nota");
    job.Abrir();
    if (comSetup && !job.Setup()) {
        Log("cancelado");
        return;
    }
    job.ImpF(2, 10, "NOTA FISCAL 000123", print::negrito);
    job.Imp(4, 10, "Açougue São João");
    job.Novapagina();
    job.Imp(2, 10, "PÁGINA 2");
    if (job.Fechar().Impresso()) Log("marcada impressa");
}

}  // namespace

EXPORT void imprime(void*, bool) { ImprimeNota(false, false); }
EXPORT void imprime_configurando(void*, bool) { ImprimeNota(true, false); }
EXPORT void imprime_visualizando(void*, bool) { ImprimeNota(false, true); }
EXPORT void imprime_na_porta(void*, bool) { ImprimeNota(false, false, true); }

// As the real module plays a script: the robot in place of the desktop, the entry
// point by name, and print-to replacing the run's destination.
struct KorvaRelatoRoteiro {
    void* contexto;
    void (*linha)(void* contexto, const char* texto);
    void (*falhou)(void* contexto, const char* janela);
};

EXPORT int executa_roteiro(const char* texto, const char* entrada, bool modal, const KorvaRelatoRoteiro* relato) {
    using Entrada = void (*)(void*, bool);
    const std::string nome = entrada ? entrada : "";
    Entrada chama = nome == "abre_janela"        ? &abre_janela
                    : nome == "imprime"          ? &imprime
                    : nome == "imprime_na_porta" ? &imprime_na_porta
                                                 : nullptr;
    if (!chama) return 2;
    robot::ScriptHooks hooks;
    hooks.entry = [&] { chama(nullptr, modal); };
    robot::ScriptOutcome fim;
    {
        print::ScopedRedirection destino;
        hooks.printTo = [&](const std::string& d) { destino.To(d); };
        robot::Driver robo(robot::Driver::Render::Keep);
        fim = robot::PlayScript(robo, texto ? texto : "", hooks);
    }
    for (const robot::ScriptError& e : fim.errors)
        if (relato && relato->linha)
            relato->linha(relato->contexto, ("linha " + std::to_string(e.line) + ": " + e.message).c_str());
    return fim.ok ? 0 : fim.refused ? 2 : 1;
}

EXPORT void LibExit() {
    Log("LibExit");
    if (F_Teste) ui::FreeAndNil(F_Teste);
    ui_qt::Uninstall();
    if (g_db) {
        g_db->Adopt(nullptr);
        delete g_db;
        g_db = nullptr;
    }
}
