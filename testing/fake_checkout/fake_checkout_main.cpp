// fake-checkout: the loopback checkout API of the scripted sessions. It answers on
// 127.0.0.1 over TLS until it is stopped (SIGTERM or SIGINT) and writes its base address on
// the first line of standard output and its certificate file on the second, so a script
// can point the installation's settings at it. Each --pago LINK:ORDER:CENTS names a link made
// earlier whose payment of that amount the customer authorised under that checkout order.
#include <algorithm>
#include <csignal>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>
#include <unistd.h>

#include "testing/fake_checkout/FakeCheckout.h"

namespace {

volatile std::sig_atomic_t g_parar = 0;

void Para(int) { g_parar = 1; }

}  // namespace

int main(int argc, char** argv) {
    fake_checkout::Opcoes opcoes;
    struct Pago {
        std::string link, pedido, centavos;
    };
    std::vector<Pago> pagos;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--pasta" && i + 1 < argc) {
            opcoes.pasta = argv[++i];
        } else if (a == "--pago" && i + 1 < argc && std::count(argv[i + 1], argv[i + 1] + std::strlen(argv[i + 1]), ':') == 2) {
            const std::string v = argv[++i];
            const auto a1 = v.find(':'), a2 = v.find(':', a1 + 1);
            pagos.push_back({v.substr(0, a1), v.substr(a1 + 1, a2 - a1 - 1), v.substr(a2 + 1)});
        } else {
            std::cerr << "uso: fake-checkout [--pasta PASTA] [--pago LINK:PEDIDO:CENTAVOS]...\n"
                         "  --pasta PASTA       onde fica o certificado feito na partida (padrão: a pasta temporária)\n"
                         "  --pago LINK:PEDIDO:CENTAVOS  um link já feito cujo pagamento desse valor foi autorizado sob esse pedido\n";
            return 2;
        }
    }
    std::signal(SIGTERM, Para);
    std::signal(SIGINT, Para);
    try {
        fake_checkout::FakeCheckout checkout(opcoes);
        for (const Pago& p : pagos) {
            checkout.AdicionaLink(p.link);
            checkout.DefineAutorizacao(p.pedido, std::stoll(p.centavos));
            checkout.DefinePagamentos(p.link, R"({"$id":"1","productId":")" + p.link + R"(","orders":[{"$id":"2","orderNumber":")" +
                                                  p.pedido + R"(","payment":{"$id":"3","price":")" + p.centavos +
                                                  R"(","numberOfPayments":"1","createdDate":"2024-03-13T09:30:00",)"
                                                  R"("status":"Authorized"}}]})");
        }
        std::cout << checkout.Endereco() << "\n" << checkout.ArquivoCertificado() << std::endl;
        while (!g_parar) ::pause();
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    return 0;
}
