// fake-xmlstore: the loopback XML store of the scripted sessions. It answers on 127.0.0.1
// over TLS until it is stopped (SIGTERM or SIGINT) and writes its base address on the first
// line of standard output and its certificate file on the second.
#include <csignal>
#include <iostream>
#include <string>
#include <unistd.h>
#include <vector>

#include "testing/fake_xmlstore/FakeXmlStore.h"

namespace {

volatile std::sig_atomic_t g_parar = 0;

void Para(int) { g_parar = 1; }

int Uso() {
    std::cerr << "uso: fake-xmlstore [--pasta PASTA] [--grupo GRUPO] [--documento CHAVE:SITUACAO:DESTINATARIO:EMISSAO]...\n"
                 "  --pasta PASTA   onde fica o certificado feito na partida (padrão: a pasta temporária)\n"
                 "  --grupo GRUPO   o grupo que o armazém conhece (padrão MATRIZ)\n"
                 "  --documento D   um documento guardado: a chave, a situação (AUTORIZADA, CANCELADA...),\n"
                 "                  o CNPJ do destinatário e a emissão dd/mm/aaaa\n";
    return 2;
}

std::vector<std::string> Partes(const std::string& texto) {
    std::vector<std::string> partes(1);
    for (char c : texto) {
        if (c == ':')
            partes.emplace_back();
        else
            partes.back() += c;
    }
    return partes;
}

}  // namespace

int main(int argc, char** argv) {
    fake_xmlstore::Opcoes opcoes;
    std::vector<fake_xmlstore::Documento> documentos;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--pasta" && i + 1 < argc) {
            opcoes.pasta = argv[++i];
        } else if (a == "--grupo" && i + 1 < argc) {
            opcoes.grupo = argv[++i];
        } else if (a == "--documento" && i + 1 < argc) {
            const auto p = Partes(argv[++i]);
            if (p.size() != 4) return Uso();
            fake_xmlstore::Documento d;
            d.chave = p[0];
            d.situacao = p[1];
            d.docdestinatario = p[2];
            d.dtemissao = p[3];
            if (d.chave.size() == 44) d.cnpj = d.chave.substr(6, 14);
            documentos.push_back(d);
        } else {
            return Uso();
        }
    }
    std::signal(SIGTERM, Para);
    std::signal(SIGINT, Para);
    try {
        fake_xmlstore::FakeXmlStore armazem(opcoes);
        for (const auto& d : documentos) armazem.DefineDocumento(d);
        std::cout << armazem.Base() << "\n" << armazem.ArquivoCertificado() << std::endl;
        while (!g_parar) ::pause();
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    return 0;
}
