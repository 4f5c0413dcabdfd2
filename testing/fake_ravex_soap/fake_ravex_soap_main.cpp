// fake-ravex-soap: the loopback SOAP trip-monitoring service of the scripted sessions. It
// answers on 127.0.0.1 over TLS until it is stopped (SIGTERM or SIGINT) and writes its
// address on the first line of standard output and its certificate file on the second.
// --sql FILE --empresa N writes the statement that points company N's sales parameters at
// it (layout "R", its login and password); --registro FILE appends, when it stops, each
// trip it holds ("viagem ID IDENTIFICADOR [cancelada ANOMALIA]"); each --viagem
// ID:IDENTIFICADOR is a trip it already holds.
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <utility>
#include <vector>
#include <unistd.h>

#include "testing/fake_ravex_soap/FakeRavexSoap.h"

namespace {

volatile std::sig_atomic_t g_parar = 0;
void Para(int) { g_parar = 1; }

}  // namespace

int main(int argc, char** argv) {
    fake_ravex_soap::Opcoes opcoes;
    std::string registro, sql;
    int empresa = 0;
    std::vector<std::pair<int, std::string>> viagens;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--pasta" && i + 1 < argc) {
            opcoes.pasta = argv[++i];
        } else if (a == "--registro" && i + 1 < argc) {
            registro = argv[++i];
        } else if (a == "--sql" && i + 1 < argc) {
            sql = argv[++i];
        } else if (a == "--empresa" && i + 1 < argc && std::atoi(argv[i + 1]) > 0) {
            empresa = std::atoi(argv[++i]);
        } else if (a == "--viagem" && i + 1 < argc && std::string(argv[i + 1]).find(':') != std::string::npos &&
                   std::atoi(argv[i + 1]) > 0) {
            const std::string v = argv[++i];
            viagens.emplace_back(std::atoi(v.c_str()), v.substr(v.find(':') + 1));
        } else {
            std::cerr << "uso: fake-ravex-soap [--pasta PASTA] [--registro ARQUIVO] [--sql ARQUIVO --empresa N] [--viagem ID:IDENTIFICADOR]...\n";
            return 2;
        }
    }
    if (!sql.empty() && empresa <= 0) {
        std::cerr << "fake-ravex-soap: --sql pede --empresa\n";
        return 2;
    }
    std::signal(SIGTERM, Para);
    std::signal(SIGINT, Para);
    fake_ravex_soap::FakeRavexSoap f(opcoes);
    for (const auto& [id, identificador] : viagens) f.AdicionaViagem(id, identificador);
    if (!sql.empty()) {
        std::ofstream s(sql);
        s << "UPDATE KORVA_VEN.PARAMETROS SET UTILIZA_MONITORAMENTO_VIAGEM = 1, LAYOUT_INTEGRACAO = 'R', "
             "WEB_SERVICE_URL = '"
          << f.Endereco() << "', WEB_SERVICE_USUARIO = '" << opcoes.login << "', WEB_SERVICE_SENHA = '" << opcoes.senha
          << "' WHERE CODIGO_EMPRESA = " << empresa << ";\n";
    }
    std::cout << f.Endereco() << "\n" << f.ArquivoCertificado() << std::endl;
    while (!g_parar) pause();
    if (!registro.empty()) {
        std::ofstream r(registro, std::ios::app);
        for (const auto& v : f.Viagens()) {
            r << "viagem " << v.id << " " << v.identificador;
            if (v.cancelada) r << " cancelada " << v.anomalia;
            r << "\n";
        }
    }
    return 0;
}
