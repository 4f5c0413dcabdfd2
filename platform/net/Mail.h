#pragma once
// Outgoing mail over SMTP. `Enviar` keeps the argument order of the mail library the
// invoicing code was written against; it always talks TLS (implicit, or STARTTLS that
// the server must offer), verifies the server's certificate and never logs the password.
#include <string>
#include <vector>

#include "platform/core/Exceptions.h"

namespace net {

// A message that was not sent; the text is the user's (Portuguese) and never holds a password.
class EMail : public core::Exception {
public:
    using core::Exception::Exception;
};

// Installation-wide options of the SMTP client. An empty CA file means the system's
// trust store; the time limit covers one whole dialogue.
struct OpcoesSmtp {
    std::string arquivoAutoridades;
    long tempoLimiteSegundos = 60;
};
void DefineOpcoesSmtp(const OpcoesSmtp& opcoes);
const OpcoesSmtp& OpcoesSmtpAtuais();

// The longest text the mail library takes for anything but the body.
inline constexpr std::size_t kLimiteTexto = 255;

// `texto` without carriage returns and line feeds (a header can never be split by them).
std::string SemQuebras(const std::string& texto);

// The addresses, each followed by ";", as many whole ones as fit in `limite` bytes
// (an address is never cut in the middle). Blank addresses are skipped.
std::string JuntaEnderecos(const std::vector<std::string>& enderecos, std::size_t limite = kLimiteTexto);

// Sends one plain message. The arguments, in the mail library's order:
//  servidor (SMTP host), pop3 (not used: no POP-before-SMTP), remetente (From),
//  prioridade (1 normal), confirmacaoLeitura (0 none), tipoConteudo ("text/plain"),
//  conexaoSegura (1: TLS from the first byte; 0: STARTTLS, which is then required),
//  autentica (1: log in with usuario/senha), corpo (any length), anexo (not supported:
//  must be empty), assunto, destinatarios ("a@x;b@y;"), copia ("a@x;" or empty),
//  usuario, senha, responderPara, porta (0: 465 with TLS from the start, else 587),
//  servidorPop and senhaPop (not used).
// Raises EMail when the message could not be handed to the server.
void Enviar(const std::string& servidor, int pop3, const std::string& remetente, int prioridade, int confirmacaoLeitura,
            const std::string& tipoConteudo, int conexaoSegura, int autentica, const std::string& corpo,
            const std::string& anexo, const std::string& assunto, const std::string& destinatarios,
            const std::string& copia, const std::string& usuario, const std::string& senha,
            const std::string& responderPara, int porta, const std::string& servidorPop, const std::string& senhaPop);

}  // namespace net
