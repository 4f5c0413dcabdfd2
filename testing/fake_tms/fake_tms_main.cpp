// fake-tms: the loopback transport-management service of the demo and the scripted
// sessions, with its load, NF-e, MDF-e and CT-e endpoints (Cargas.svc, NFe.svc, MDFe.svc, CTe.svc). It answers on 127.0.0.1 over TLS until it
// is stopped (SIGTERM or SIGINT) and writes its base address on the first line of standard
// output, its certificate file on the second and the access token it expects on the third.
#include <csignal>
#include <iostream>
#include <string>
#include <unistd.h>

#include "testing/fake_tms/FakeTms.h"
#include "testing/fake_tms/CTeFake.h"
#include "testing/fake_tms/CargasFake.h"
#include "testing/fake_tms/MDFeFake.h"
#include "testing/fake_tms/NFeFake.h"
#include "tms/cargas/Cargas.h"
#include "tms/cte/CTe.h"
#include "tms/mdfe/MDFe.h"
#include "tms/nfe/NFe.h"

namespace {

volatile std::sig_atomic_t g_parar = 0;

void Para(int) { g_parar = 1; }

}  // namespace

int main(int argc, char** argv) {
    fake_tms::Opcoes opcoes;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--pasta" && i + 1 < argc) {
            opcoes.pasta = argv[++i];
        } else if (a == "--token" && i + 1 < argc) {
            opcoes.token = argv[++i];
        } else {
            std::cerr << "uso: fake-tms [--pasta PASTA] [--token TOKEN]\n"
                         "  --pasta PASTA  onde fica o certificado feito na partida (padrão: a pasta temporária)\n"
                         "  --token TOKEN  o token de acesso que o serviço aceita\n";
            return 2;
        }
    }
    std::signal(SIGTERM, Para);
    std::signal(SIGINT, Para);
    try {
        fake_tms::FakeTms servico(opcoes);
        fake_tms::NFeFake nfe(servico, tms::nfe::Registro());
        fake_tms::MDFeFake mdfe(servico, tms::mdfe::Registro());
        fake_tms::CTeFake cte(servico, tms::cte::Registro());
        fake_tms::CargasFake cargas(servico, tms::cargas::Registro(), nfe, cte, mdfe);
        std::cout << servico.Base() << "\n" << servico.ArquivoCertificado() << "\n" << servico.Token() << std::endl;
        while (!g_parar) ::pause();
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    return 0;
}
