// fake-insurer: the loopback cargo insurer of the demo and the scripted sessions. It
// answers on 127.0.0.1 over TLS until it is stopped (SIGTERM or SIGINT) and writes its
// endpoint on the first line of standard output and its certificate file on the second,
// so a script can point the installation settings at it.
#include <csignal>
#include <iostream>
#include <string>
#include <unistd.h>

#include "testing/fake_insurer/FakeInsurer.h"

namespace {

volatile std::sig_atomic_t g_parar = 0;

void Para(int) { g_parar = 1; }

}  // namespace

int main(int argc, char** argv) {
    fake_insurer::Opcoes opcoes;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--pasta" && i + 1 < argc) {
            opcoes.pasta = argv[++i];
        } else {
            std::cerr << "uso: fake-insurer [--pasta PASTA]\n"
                         "  --pasta PASTA  onde fica o certificado feito na partida (padrão: a pasta temporária)\n";
            return 2;
        }
    }
    std::signal(SIGTERM, Para);
    std::signal(SIGINT, Para);
    try {
        fake_insurer::FakeInsurer seguradora(opcoes);
        std::cout << seguradora.Endereco() << "\n" << seguradora.ArquivoCertificado() << std::endl;
        while (!g_parar) ::pause();
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    return 0;
}
