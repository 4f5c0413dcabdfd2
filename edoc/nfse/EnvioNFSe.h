#pragma once
// The service invoices (NFS-e) at the document-manager server, without a window: the lot
// of the selected notes (one RPS each, `edoc/tx2`), each reply line followed up (an RPS
// the server already holds is consulted by number and series; a new one is resolved by
// its handle after the user had the chance to type the town's key), the resolve of the
// selection by consult, and the discard of a rejected note. The server's own NFS-e table
// is reached directly by the key dialog's step (`aplicarChaveNFSe`).
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "edoc/manager/ManagerEdoc.h"
#include "edoc/tx2/TX2.h"
#include "platform/ui/Types.h"

namespace db {
class Database;
}

namespace edoc::nfse {

// The follow-up of a lot always names this town, whatever the company's.
inline constexpr const char* kCidadeRetorno = "Pedralva";
inline constexpr const char* kCamposConsulta =
    "nprotocolo,idintegracao,motivo,situacao,envemail,email,dtCancelamento,dtAutorizacao,nrps,serie,nprotcanc";

struct NotaNFSe {
    std::int64_t id_nota = 0;
    std::string numero_documento;
    std::string serie;
};

// The RPS number between "rps(" and ")" and the series between "série(" and ")" of a
// reply line; empty when missing.
std::string entre(const std::string& linha, const std::string& inicio);

// The server's own NFS-e database, reached under the alias "EdocNFSe", in the file the
// installation's setting names.
std::unique_ptr<db::Database> abrirEdocNFSe(const std::string& arquivo);

// The key dialog's step on that database: the rejected RPS `numero` becomes ENVIADA with
// the typed key. Returns the text to show: "Informe a chave!" when the key has fewer than
// 8 characters or the number is empty (nothing written), else "Ok, chave aplicada!".
// `hoje` is "dd/mm/yyyy". Database errors pass on.
std::string aplicarChaveNFSe(db::Database& banco, const std::string& chave, const std::string& numero,
                             const std::string& hoje);

class TEnvioNFSe {
public:
    explicit TEnvioNFSe(TManagerEdoc& manager);

    // The running log of the window (black, green, red lines); may be empty.
    std::function<void(const std::string&, ui::TColor)> log;
    // What the RPS writer takes from the window (printer, e-mail lines).
    tx2::ContextoTX2 contextoTX2;
    // The key dialog, shown with the number of the reply line's own RPS; may be empty.
    std::function<void(const std::string& numero)> informarChave;
    // Each note as it joins the lot, in processing: the window shows its number, series and
    // key as the database now has them; may be empty.
    std::function<void(std::int64_t id_nota)> aoAdicionarNota;

    // The lot of the selection: each note to P and written as RPS, the lot posted and
    // every reply line followed up; an error on one line is logged in red and the next
    // follows. The company's town decides the standard ("TecnoNFSe" but in Pedralva).
    void enviarLoteNFSe(const std::vector<NotaNFSe>& selecao, const std::string& cidade);
    // Consults each note and applies the reply; a note the server does not know goes back
    // to entry. Errors of one note are logged in red and the next follows.
    void resolverNFSe(const std::vector<NotaNFSe>& selecao);
    // Reads a consult line and moves the note it names.
    TRetornoManager lerRetornoNFSe(const std::string& linha);
    void atualizarSituacaoNFSe(const TRetornoManager& r);
    // The server's handle of the note; raises when the server does not know it.
    std::string handleNFSe(std::int64_t id_nota);
    void descartarNFSe(std::int64_t id_nota);
    // The cancellation of an authorised note after the cancellation dialog: the database
    // step and the town's request (by town, RPS series and number, integration id) in one
    // transaction; the note is cancelled once the server took it. Raises on refusal.
    void cancelarNFSe(const NotaNFSe& nota, const std::string& cidade);

private:
    void Log(const std::string& texto, ui::TColor cor = ui::clBlack) const;
    std::string consultaPorNumero(const std::string& numero, const std::string& serie);
    void trataLinha(std::string linha, const std::map<std::string, std::string>& numeros);
    std::string numeroDaLinha(const std::string& linha, const std::string& handle,
                              const std::map<std::string, std::string>& numeros);
    TManagerEdoc& manager_;
};

}  // namespace edoc::nfse
