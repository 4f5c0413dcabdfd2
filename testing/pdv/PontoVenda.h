#pragma once
// A small point-of-sale program as the NFC-e and CF-e service sees one: it opens its own
// connection to the database (a second connection beside the module's), keeps a receipt
// tape, and drives the service of edoc/nfce one coupon at a time with its company and
// point-of-sale number. Tests, the scripted sessions and the benchmark use it.
#include <memory>
#include <string>
#include <vector>

#include "edoc/nfce/ServicoNFCe.h"
#include "platform/db/Database.h"

namespace pdv {

class PontoVenda {
public:
    // `principal`: the module's connection (its database on disk); the point of sale opens a
    // second one to the same database and sets the service up for company and PDV.
    PontoVenda(db::Database& principal, int empresa, std::int64_t sequencialPDV,
               TOrigemEnvio_Log origem = oePDV);

    db::Database& Conexao() { return *conexao_; }
    edoc::nfce::TServicoNFCe& Servico() { return *servico_; }
    edoc::nfce::TFita& Fita() { return fita_; }

    // The emission forms a clerk picks: normal, or offline contingency with its reason.
    static TFormaEmissao Normal();
    static TFormaEmissao Offline(const std::string& motivo);

    // Sends the coupon as NFC-e and stores the whole tape on it, as the counter does.
    bool Envia(std::int64_t idCupom, const TFormaEmissao& forma = Normal());
    // The message boxes the service showed, in order.
    const std::vector<std::string>& Mensagens() const { return mensagens_; }
    // Files the service asked the system to open or print ("verb path").
    const std::vector<std::string>& Arquivos() const { return arquivos_; }

private:
    std::unique_ptr<db::Database> conexao_;
    std::unique_ptr<edoc::nfce::TServicoNFCe> servico_;
    edoc::nfce::TFita fita_;
    std::vector<std::string> mensagens_;
    std::vector<std::string> arquivos_;
};

}  // namespace pdv
