/*
 * Opens a second connection from the given database, builds the NFC-e service on it and keeps what
 * that service reports: its callbacks append message texts and file requests to vectors here.
 * Envia sends one coupon and then logs the tape on it.
 */
#include "testing/pdv/PontoVenda.h"

namespace pdv {

PontoVenda::PontoVenda(db::Database& principal, int empresa, std::int64_t sequencialPDV, TOrigemEnvio_Log origem)
    : conexao_(principal.OpenSecondConnection()),
      servico_(std::make_unique<edoc::nfce::TServicoNFCe>(*conexao_, &principal)) {
    servico_->mensagem = [this](const std::string& t) { mensagens_.push_back(t); };
    servico_->acaoArquivo = [this](const std::string& verbo, const std::string& arquivo) {
        arquivos_.push_back(verbo + " " + arquivo);
    };
    servico_->setarParametrosEDocNFCe(empresa, tcDBE, sequencialPDV, origem);
}

TFormaEmissao PontoVenda::Normal() {
    TFormaEmissao f;
    f.codigo = 1;
    f.descricao = "Normal";
    return f;
}

TFormaEmissao PontoVenda::Offline(const std::string& motivo) {
    TFormaEmissao f;
    f.codigo = 9;
    f.descricao = "OFFLINE";
    f.MotivoContingencia = motivo;
    return f;
}

bool PontoVenda::Envia(std::int64_t idCupom, const TFormaEmissao& forma) {
    const bool ok = servico_->EnviarNFCe(idCupom, &fita_, forma, teNFCE);
    // Runs whether or not the send succeeded, so a refused coupon gets its tape too; the caller
    // still receives the result of the send.
    servico_->RegistrarLogNFCe("Gravar", &fita_, idCupom);
    return ok;
}

}  // namespace pdv
