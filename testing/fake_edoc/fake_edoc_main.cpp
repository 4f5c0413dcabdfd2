// fake-edoc: the loopback document-manager server of the demo. It answers on 127.0.0.1
// until it is stopped (SIGTERM or SIGINT) and writes its port on the first line of
// standard output, so a script can point the demo companies at it.
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

#include "testing/fake_edoc/FakeEdoc.h"

namespace {

// Turns the command line into the server's options and a list of outcomes by note number, then
// runs the server until a signal sets the flag below. Arguments are read in full before the server
// is built, so a refused one ends with status 2 and no port line. The outcomes and the supplier
// XML go in before the port is printed, so whoever reads the port finds them in place.
volatile std::sig_atomic_t g_parar = 0;

// Only sets the flag, which is all a signal handler may safely do here; the signal also ends the
// pause() in main, so its loop tests the flag again.
void Para(int) { g_parar = 1; }

int Uso() {
    std::cerr << "uso: fake-edoc [--porta N] [--delimitador D] [--tls PASTA] [--recebida] [--registro ARQUIVO] [--banco-nfse ARQUIVO]\n"
                 "                 [--rejeita NUMERO:CODIGO] [--denega NUMERO[:CODIGO]] [--duplicidade NUMERO]\n"
                 "                 [--xml-fornecedor PASTA] [--acesso-xml USUARIO:SENHA]\n"
                 "  --porta N        a porta (0, o padrão: uma livre)\n"
                 "  --delimitador D  o separador dos campos das respostas (padrão \"|\")\n"
                 "  --tls PASTA      fala TLS; o certificado feito na partida fica em PASTA\n"
                 "  --recebida       as notas enviadas ficam em processamento até o \"Resolve\"\n"
                 "  --registro ARQ   acrescenta cada pedido recebido a ARQ, uma linha por pedido\n"
                 "  --banco-nfse ARQ as NFS-e ficam na tabela TspdNFSe do arquivo de banco ARQ (o \"EdocNFSe\")\n"
                 "  --rejeita N:C    o primeiro documento de número N enviado é rejeitado com o código C da SEFAZ\n"
                 "                   (207, 208, 225, 237, 253, 407, 518, 519, 564, 610, 777)\n"
                 "  --denega N[:C]   o primeiro documento de número N tem o uso denegado (C: 301, o padrão, ou 302)\n"
                 "  --duplicidade N  o primeiro documento de número N volta com \"Duplicidade de NF-e\" (204)\n"
                 "  --xml-fornecedor PASTA  os XML de fornecedor da PASTA, entregues pela chave em \"/ManagerAPIWeb/nfe/xml\"\n"
                 "  --acesso-xml U:S usuário e senha exigidos desses pedidos (autenticação básica)\n"
                 "  (as opções de número podem repetir-se; os demais documentos passam pelas validações da SEFAZ)\n";
    return 2;
}

// "N:C" into the number and the code; no ":" leaves the code empty.
std::pair<std::string, std::string> NumeroECodigo(const std::string& v) {
    // Splits at the first ":", so "fiscal:a:b" gives "fiscal" and "a:b": a password may hold a
    // colon, a user name may not.
    const auto p = v.find(':');
    if (p == std::string::npos) return {v, ""};
    return {v.substr(0, p), v.substr(p + 1)};
}

// The emptiness test is needed because find_first_not_of gives npos for an empty text too.
bool SoDigitos(const std::string& s) { return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos; }

}  // namespace

int main(int argc, char** argv) {
    fake_edoc::Opcoes opcoes;
    // Kept aside in command-line order, as outcomes are set on a server that does not exist yet.
    std::vector<std::pair<std::string, fake_edoc::Desfecho>> porNumero;
    std::string pastaXml;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // An option that needs a value but comes last matches no branch below and falls through to
        // the usage text.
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
        } else if (a == "--xml-fornecedor" && temValor) {
            pastaXml = argv[++i];
        } else if (a == "--acesso-xml" && temValor) {
            auto [usuario, senha] = NumeroECodigo(argv[++i]);
            // A value without ":" leaves the password empty and is refused here.
            if (usuario.empty() || senha.empty()) return Uso();
            opcoes.acessoXml = std::pair(usuario, senha);
        } else if (a == "--recebida") {
            opcoes.situacaoEnvio = "RECEBIDA";
        } else if ((a == "--rejeita" || a == "--denega") && temValor) {
            auto [numero, codigo] = NumeroECodigo(argv[++i]);
            if (a == "--denega" && codigo.empty()) codigo = "301";
            const bool denegacao = codigo == "301" || codigo == "302";
            auto desfecho = fake_edoc::FakeEdoc::DesfechoDoCodigo(codigo);
            // The option and the kind of code must agree: "--rejeita 4471:301" and "--denega
            // 4471:564" both end in the usage text.
            if (!SoDigitos(numero) || !desfecho || denegacao != (a == "--denega")) return Uso();
            porNumero.emplace_back(numero, *desfecho);
        } else if (a == "--duplicidade" && temValor) {
            const std::string numero = argv[++i];
            if (!SoDigitos(numero)) return Uso();
            porNumero.emplace_back(numero, fake_edoc::FakeEdoc::DesfechoDuplicidade());
        } else {
            return Uso();
        }
    }
    // Set before the port is announced, so a caller that stops the program as soon as it reads the
    // port still gets status 0.
    std::signal(SIGTERM, Para);
    std::signal(SIGINT, Para);
    try {
        fake_edoc::FakeEdoc servidor(opcoes);
        for (const auto& [numero, desfecho] : porNumero) servidor.DefineDesfechoNumero(numero, desfecho);
        if (!pastaXml.empty()) servidor.CarregaXmlFornecedor(pastaXml);
        // endl flushes: with output sent to a file, the line would otherwise stay in the buffer
        // while the program waits.
        std::cout << servidor.Porta() << std::endl;
        // With TLS, a second line names the certificate file.
        if (opcoes.tls) std::cout << servidor.ArquivoCertificado() << std::endl;
        while (!g_parar) ::pause();
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    return 0;
}
