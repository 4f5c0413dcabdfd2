#pragma once
// What the document manager runs after it sent the notes of load lists: the customers'
// expedition files and the carriers' e-mails, both queued as notifications for the
// dispatcher (nothing here sends mail). Each step writes its progress to the caller's
// running log and never undoes the send that came before.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/Types.h"

namespace db {
class Database;
}

namespace edoc::integracoes {

// The window's running log: one line in a colour (black progress, green success, red failure).
using Log = std::function<void(const std::string& texto, ui::TColor cor)>;

// One selected note, as the window's selection gives it.
struct NotaSelecionada {
    std::int64_t idNotaFiscal = 0;
    std::int64_t idEntidadeDest = 0;
    std::int64_t codigoEmpresa = 0;
    std::string numeroDocumento;
    std::string situacao;
    std::string linhaDigitavel;  // of the note's boleto
};

// Queues one e-mail (KORVA.NOTIFICACAO, ENVIADO 0) and, when `nomeArquivo` is given, its
// attachment, in one transaction: a notification never goes out without its file.
struct Notificacao {
    std::int64_t processo = 0;
    std::string remetente, destinatario, assunto, mensagem;
    std::string chave;  // the note's id
    std::int64_t codigoEmpresa = 0;
    std::string nomeArquivo;  // without folder
    std::string anexo;        // the file's bytes
};
void InserirNotificacao(db::Database& banco, const Notificacao& n);

// The expedition files of the selected notes' customers (their layouts in
// KORVA_VEN.LAYOUT_ARQUIVO_EXP_REC), one e-mail per invoicing address of the customer.
// `numeroPedido` replaces "<NUMERO_PEDIDO>" in the e-mail's auto text.
void EnviarArquivosExpedicao(db::Database& banco, const std::vector<NotaSelecionada>& notas,
                             const std::string& numeroPedido, const Log& log);

// The text of one note's expedition file in a layout (the file's bytes), or nothing
// when the note has no expedition data; raises on a layout the data cannot take.
// `extensao` gets ".txt", ".json" or ".csv"; an unknown kind gives an empty extension.
struct ArquivoGerado {
    bool temDados = false;
    std::string extensao;
    std::string bytes;
};
ArquivoGerado GerarArquivoExpedicao(db::Database& banco, std::int64_t idLayout, std::int64_t idNotaFiscal,
                                    std::string* colunaAtual = nullptr);

// The carriers (KORVA_VEN.TRANSPORTADORA.ENVIAR_EMAIL_TRANSPORTADORA = 1) of the load lists
// holding the authorised notes among `notas` get their template's e-mail listing the load
// list's notes, ten to an e-mail. `atual` is the note the window's list stands on, whose
// id and company the notifications carry.
void EnviarEmailTransportadora(db::Database& banco, const std::vector<NotaSelecionada>& notas,
                               const NotaSelecionada& atual, const Log& log);

}  // namespace edoc::integracoes
