// fake-trips: the loopback trip-monitoring provider of the scripted sessions. It answers on
// 127.0.0.1 over TLS until it is stopped (SIGTERM or SIGINT) and writes its base address on
// the first line of standard output and its certificate file on the second, so a script
// can point the integration settings at it. It accepts the user, password and application
// id of fake_trips::Opcoes; --registro FILE appends each request it received (method and
// path, then the body) when it stops.
#include <csignal>
#include <fstream>
#include <iostream>
#include <string>
#include <unistd.h>

#include "testing/fake_trips/FakeTrips.h"

namespace {

volatile std::sig_atomic_t g_parar = 0;

void Para(int) { g_parar = 1; }

}  // namespace

int main(int argc, char** argv) {
    fake_trips::Opcoes opcoes;
    std::string registro;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--pasta" && i + 1 < argc) {
            opcoes.pasta = argv[++i];
        } else if (a == "--registro" && i + 1 < argc) {
            registro = argv[++i];
        } else {
            std::cerr << "uso: fake-trips [--pasta PASTA] [--registro ARQUIVO]\n"
                         "  --pasta PASTA       onde fica o certificado feito na partida (padrão: a pasta temporária)\n"
                         "  --registro ARQUIVO  onde ficam as requisições recebidas, ao parar\n";
            return 2;
        }
    }
    std::signal(SIGTERM, Para);
    std::signal(SIGINT, Para);
    try {
        fake_trips::FakeTrips trips(opcoes);
        std::cout << trips.Endereco() << "\n" << trips.ArquivoCertificado() << std::endl;
        while (!g_parar) ::pause();
        if (!registro.empty()) {
            std::ofstream f(registro, std::ios::app);
            for (const auto& c : trips.Chamadas()) f << c.metodo << " " << c.caminho << "\n" << c.corpo << "\n";
        }
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    return 0;
}
