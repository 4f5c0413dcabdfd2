// fake-edoc: the loopback document-manager server of the demo. It answers on 127.0.0.1
// until it is stopped (SIGTERM or SIGINT) and writes its port on the first line of
// standard output, so a script can point the demo companies at it.
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <string>
#include <unistd.h>

#include "testing/fake_edoc/FakeEdoc.h"

namespace {

volatile std::sig_atomic_t g_parar = 0;

void Para(int) { g_parar = 1; }

int Uso() {
    std::cerr << "uso: fake-edoc [--porta N] [--delimitador D] [--tls PASTA] [--recebida] [--registro ARQUIVO] [--banco-nfse ARQUIVO]\n"
                 "  --porta N        a porta (0, o padrão: uma livre)\n"
                 "  --delimitador D  o separador dos campos das respostas (padrão \"|\")\n"
                 "  --tls PASTA      fala TLS; o certificado feito na partida fica em PASTA\n"
                 "  --recebida       as notas enviadas ficam em processamento até o \"Resolve\"\n"
                 "  --registro ARQ   acrescenta cada pedido recebido a ARQ, uma linha por pedido\n"
                 "  --banco-nfse ARQ as NFS-e ficam na tabela TspdNFSe do arquivo de banco ARQ (o \"EdocNFSe\")\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    fake_edoc::Opcoes opcoes;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        bool temValor = i + 1 < argc;
        if (a == "--porta" && temValor) {
            opcoes.porta = std::atoi(argv[++i]);
        } else if (a == "--delimitador" && temValor) {
            opcoes.delimitador = argv[++i];
        } else if (a == "--tls" && temValor) {
            opcoes.tls = true;
            opcoes.pasta = argv[++i];
        } else if (a == "--registro" && temValor) {
            opcoes.arquivoRegistro = argv[++i];
        } else if (a == "--banco-nfse" && temValor) {
            opcoes.bancoNFSe = argv[++i];
        } else if (a == "--recebida") {
            opcoes.situacaoEnvio = "RECEBIDA";
        } else {
            return Uso();
        }
    }
    std::signal(SIGTERM, Para);
    std::signal(SIGINT, Para);
    try {
        fake_edoc::FakeEdoc servidor(opcoes);
        std::cout << servidor.Porta() << std::endl;
        if (opcoes.tls) std::cout << servidor.ArquivoCertificado() << std::endl;
        while (!g_parar) ::pause();
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    return 0;
}
