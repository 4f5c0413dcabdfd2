/*
 * Keeps uploaded NF-e files and ties them to loads through two behaviours registered with FakeTms.
 * EnviarArquivoXMLNFe stores the bytes and answers a token; IntegrarNotasFiscais accepts only
 * tokens issued that way, so an upload must come first. Both behaviours and the accessors share
 * one Estado under its own mutex.
 */
#include "testing/fake_tms/NFeFake.h"

#include <cstdio>
#include <mutex>

namespace fake_tms {

// Shared with the registered lambdas by shared_ptr, so they can still run after the NFeFake object
// is destroyed.
struct NFeFake::Estado {
    mutable std::mutex m;
    std::vector<ArquivoNFe> arquivos;
    std::vector<NotasDaCarga> integracoes;
    std::function<std::string(std::int64_t, std::int64_t)> aoIntegrar;

    // Call with m held; the pointer is valid only until another file is added.
    const ArquivoNFe* Acha(const std::string& token) const {
        for (const ArquivoNFe& a : arquivos)
            if (a.token == token) return &a;
        return nullptr;
    }
};

namespace {

Resposta Recusa(std::string mensagem) { return fake_tms::Recusa(NFeFake::kRecusa, std::move(mensagem)); }

}  // namespace

NFeFake::NFeFake(FakeTms& fake, const net::contrato::Registro& unidade) : e_(std::make_shared<Estado>()) {
    fake.Registra("NFe.svc", unidade);
    fake.DefineComportamento("NFe.svc", "EnviarArquivoXMLNFe", [e = e_](const Chamada& c) {
        const std::string& bytes = c.parametros.at(0).texto;
        if (bytes.empty()) return Recusa("O arquivo XML da NF-e está vazio.");
        std::lock_guard<std::mutex> g(e->m);
        char token[40];
        // The number is the count of files plus one, so the first token ends in 000000000001.
        // Files are not removed, so tokens do not repeat; reading the size and adding the file
        // must stay under the same lock.
        std::snprintf(token, sizeof token, "5b1f0c7e-2d4a-4e9b-8c3f-%012zu", e->arquivos.size() + 1);
        e->arquivos.push_back({token, bytes});
        Resposta r;
        r.mensagem = "Arquivo recebido.";
        r.preenche = [t = std::string(token)](net::contrato::Objeto& envelope, const net::contrato::Registro&) {
            envelope.DefineTexto("Objeto", t);
        };
        return r;
    });
    fake.DefineComportamento("NFe.svc", "IntegrarNotasFiscais", [e = e_](const Chamada& c) {
        // A missing object or protocol is refused before either number is read.
        const net::contrato::Objeto* protocolo = c.parametros.at(0).objeto.get();
        if (!protocolo || !protocolo->Presente("protocoloIntegracaoCarga") ||
            !protocolo->Presente("protocoloIntegracaoPedido"))
            return Recusa("Os protocolos da carga e do pedido não foram informados.");
        NotasDaCarga n;
        n.protocoloCarga = protocolo->Inteiro("protocoloIntegracaoCarga");
        n.protocoloPedido = protocolo->Inteiro("protocoloIntegracaoPedido");
        std::lock_guard<std::mutex> g(e->m);
        // The tie is built in a local and stored only at the end, so a bad token, even the last
        // one, leaves nothing recorded. A token given twice is kept twice.
        for (const net::contrato::Valor& item : c.parametros.at(1).itens) {
            const net::contrato::Objeto* token = item.objeto.get();
            if (!token || !token->Presente("Token") || !e->Acha(token->Texto("Token")))
                return Recusa("O token " + (token ? token->Texto("Token") : std::string()) +
                              " não corresponde a nenhum arquivo enviado.");
            n.tokens.push_back(token->Texto("Token"));
            // Pushed together with the token, so tipos[i] belongs to tokens[i].
            n.tipos.push_back(token->Enum("TipoNotaFiscalIntegrada"));
        }
        if (n.tokens.empty()) return Recusa("Nenhum token de NF-e foi informado.");
        // Asked last, once the tokens are known to be valid. The callback runs with this mutex and
        // FakeTms's held, so it must not call Arquivos, Integracoes or AoIntegrar, nor the locking
        // methods of FakeTms.
        if (e->aoIntegrar)
            if (std::string recusa = e->aoIntegrar(n.protocoloCarga, n.protocoloPedido); !recusa.empty())
                return Recusa(std::move(recusa));
        e->integracoes.push_back(std::move(n));
        Resposta r;
        // Clears the default "Sucesso", so a successful tie answers with an empty message.
        r.mensagem = "";
        r.preenche = [](net::contrato::Objeto& envelope, const net::contrato::Registro&) {
            envelope.DefineBooleano("Objeto", true);
        };
        return r;
    });
}

std::vector<ArquivoNFe> NFeFake::Arquivos() const {
    std::lock_guard<std::mutex> g(e_->m);
    return e_->arquivos;
}

void NFeFake::AoIntegrar(std::function<std::string(std::int64_t, std::int64_t)> f) {
    std::lock_guard<std::mutex> g(e_->m);
    e_->aoIntegrar = std::move(f);
}

// Returns a copy, in the order the ties were accepted.
std::vector<NotasDaCarga> NFeFake::Integracoes() const {
    std::lock_guard<std::mutex> g(e_->m);
    return e_->integracoes;
}

}  // namespace fake_tms
