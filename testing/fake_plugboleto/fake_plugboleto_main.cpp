// fake-plugboleto: the loopback boleto-registration service of the scripted sessions. It
// answers on 127.0.0.1 over TLS (plain HTTP with --http) until stopped (SIGTERM or SIGINT) and
// writes the service address on the first line of standard output, the download address on
// the second and its certificate file on the third (an empty line without TLS). Each --situacao SITUACAO makes newly registered titles start
// in it; each --recusa NOSSO_NUMERO:STATUS refuses that title's inclusion.
#include <csignal>
#include <iostream>
#include <string>
#include <unistd.h>

#include "testing/fake_plugboleto/FakePlugBoleto.h"

namespace {
volatile std::sig_atomic_t g_parar = 0;
void Para(int) { g_parar = 1; }
}  // namespace

int main(int argc, char** argv) {
    fake_plugboleto::Opcoes opcoes;
    std::string situacao;
    std::vector<std::pair<std::string, int>> recusas;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--pasta" && i + 1 < argc) {
            opcoes.pasta = argv[++i];
        } else if (a == "--http") {
            opcoes.tls = false;
        } else if (a == "--situacao" && i + 1 < argc) {
            situacao = argv[++i];
        } else if (a == "--recusa" && i + 1 < argc && std::string(argv[i + 1]).find(':') != std::string::npos) {
            const std::string v = argv[++i];
            recusas.emplace_back(v.substr(0, v.find(':')), std::atoi(v.substr(v.find(':') + 1).c_str()));
        } else {
            std::cerr << "uso: fake-plugboleto [--pasta PASTA] [--http] [--situacao SITUACAO] [--recusa NOSSO_NUMERO:STATUS]...\n";
            return 2;
        }
    }
    std::signal(SIGTERM, Para);
    std::signal(SIGINT, Para);
    try {
        fake_plugboleto::FakePlugBoleto servico(opcoes);
        if (!situacao.empty()) servico.DefineSituacaoInicial(situacao);
        for (const auto& [nn, status] : recusas) servico.RecusaInclusao(nn, status, "recusado pelo banco");
        std::cout << servico.EnderecoServico() << "\n"
                  << servico.EnderecoDownload() << "\n"
                  << servico.ArquivoCertificadoServico() << std::endl;
        while (!g_parar) ::pause();
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    return 0;
}
