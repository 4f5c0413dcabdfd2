#pragma once
// The CF-e SAT client of one coupon: the point of sale's SAT settings, the coupon's TX2 in
// the SAT layout, its send, consult and cancellation at the document-manager server beside
// the SAT device (the point of sale's own address and port), its print, and the coupon
// row as the consult found it. Every statement runs on the point-of-sale connection.
#include <functional>
#include <string>

#include "edoc/manager/U_eDocRegistros.h"
#include "platform/core/Exceptions.h"
#include "platform/net/Http.h"

namespace db {
class Database;
class DataSet;
}

namespace edoc::nfce {

struct ParametrosPDV;

// The SAT does not know the coupon; callers tell it apart from other failures.
class ERegistroNaoEncontrado : public core::Exception {
public:
    using core::Exception::Exception;
};

inline constexpr const char* kParametrosSAT =
    "Os parâmetros de comunicação do SAT não estão informados na Tela Parametros de PDV, aba SAT.";
inline constexpr const char* kDelimitadorSAT =
    "O Delimitador de arquivo, para documentos do tipo CFE, configurado no sitema está diferente do Delimitador "
    "configurado no RivovUdar, por favor verifique.";

// The field lines of the current row up to the column named "FIM": nulls skipped, accents
// made plain, lines joined and trimmed.
void GerarTags(core::StringList& arquivo, const db::DataSet& q);

class TSAT {
public:
    // For a coupon. `arquivoAjustes`: the settings file that holds the server's cookie
    // values (section [SAT]: CNPJ, Grupo, Usuario, Senha); empty, the installation's.
    TSAT(db::Database& pdv, std::int64_t idCupom, TTipoConexao tipoConexao, const std::string& arquivoAjustes = {});
    // For a point of sale (its address, printer, series and print form).
    TSAT(db::Database& pdv, std::int64_t sequencialPDV, const std::string& arquivoAjustes = {});

    // Where the PDF to print lands, and the system's "print" action on it (none by default).
    std::string pastaTemporaria;
    std::function<void(const std::string& verbo, const std::string& arquivo)> acaoArquivo;

    void GerarTX2Sat(int existeCST900, TNFCe& rCFe, const ParametrosPDV& parametros);
    TRetornoManager enviarCFESat(int existeCST900, TNFCe& rCFe, const ParametrosPDV& parametros);
    TRetornoManager ConsultarCFeSAT();
    TRetornoManager CancelarCFESAT(const std::string& chave, const std::string& justificativa);
    std::string ImprimirCFE(const std::string& chave);

    const std::string& descricao() const { return descricao_; }
    const std::string& chave() const { return chave_; }
    const std::string& numeroCupom() const { return numeroCupom_; }
    const std::string& protocolo() const { return protocolo_; }
    const std::string& delimitador() const { return delimitador_; }
    const std::string& Stat() const { return stat_; }
    const std::string& NomeImpressora() const { return nomeImpressora_; }
    const std::string& Serie() const { return serie_; }
    // "http://<ip>:<port>".
    std::string Endereco() const { return "http://" + ipSat_ + ":" + portaSat_; }

private:
    void DefineCookie(const std::string& arquivoAjustes);
    std::string Get(const std::string& caminho);
    std::string Post(const std::string& caminho, const std::string& corpo);
    void VerificarExcecaoSAT(const std::string& retorno) const;
    void ExigeDelimitador(const std::string& retorno) const;
    void LerRetornoEnvioSAT(const std::string& retorno);
    void LerRetornoCancelamentoSAT(const std::string& retorno);
    void LerRetornoConsultaSAT(const std::string& retorno);
    void AtualizarCupomSAT(const std::string& situacao);

    db::Database& pdv_;
    net::ClienteHttp cliente_;
    std::string portaSat_, ipSat_, serie_, idCupom_, delimitador_;
    std::int64_t sequencialPDV_ = 0;
    std::string descricao_, chave_, numeroCupom_, protocolo_, stat_, numeroCupomConsulta_;
    std::string nomeImpressora_, formaImpressao_, dataEmissao_, horaEmissao_;
};

}  // namespace edoc::nfce
