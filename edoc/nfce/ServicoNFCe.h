#pragma once
// The NFC-e and CF-e SAT service of the document manager for the points of sale: send,
// resend, resolve, consult, discard and the service status of a coupon (NFC-e, model 65,
// or the same coupon as NF-e, model 55); its cancellation inside a transaction of the
// point-of-sale connection, number voiding, printing, preview, e-mail and XML; the
// server's emission mode and numbering setting, the points of sale's emission type and
// its log; and the CF-e SAT send, resend and cancellation through `TSAT`. No window calls
// it: a point-of-sale program (or the sending thread) makes one, hands it its own
// connection and its receipt tape (the fita), and drives one coupon at a time.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "edoc/manager/ManagerEdoc.h"
#include "edoc/manager/U_eDocRegistros.h"
#include "platform/ui/Types.h"

namespace db {
class Database;
}

namespace edoc::nfce {

// The caller's receipt tape: lines of text in the colour and weight set before each one.
class TFita {
public:
    struct Linha {
        std::string texto;
        ui::TColor cor = ui::clBlack;
        bool negrito = false;
    };
    void Adiciona(const std::string& texto) { linhas_.push_back({texto, cor_, negrito_}); }
    void DefineCor(ui::TColor cor, bool negrito) {
        cor_ = cor;
        negrito_ = negrito;
    }
    // The whole text, one line per line (LF), as the coupon row keeps it.
    std::string Texto() const;
    const std::vector<Linha>& Linhas() const { return linhas_; }
    void Limpa() { linhas_.clear(); }

private:
    std::vector<Linha> linhas_;
    ui::TColor cor_ = ui::clBlack;
    bool negrito_ = false;
};

// The point of sale's parameter row (`Q_Parametros_NFCe_DBE`).
struct ParametrosPDV {
    std::string edoc_usuario, edoc_host, edoc_porta, edoc_grupo, edoc_senha, edoc_serie_scan;
    std::string edoc_motivos_contingencia, edoc_delimitador, versao_xml_nfce, versao_xml, cnpj;
    std::string impressoras_edoc, nfce_impressora, forma_impressao, serie_nota, serie_nfe, contingencia_forma;
    int tipo_emissao_contingencia = 9;
    std::string contingencia_motivo;
};

inline constexpr const char* kSomenteDigitacao =
    "Atenção! Somente é permitido enviar NFCe em Digitação!\rUtilize o botão resolver caso tenha NFCe em "
    "Processamento.";
inline constexpr const char* kSomenteProcessamento =
    "Atenção! Somente é permitido resolver NFCe em Processamento!\rUtilize o botão enviar caso tenha NFCe em "
    "Digitação.";
inline constexpr const char* kMotivoContingencia = "Atenção! Informe o motivo da Contingência para prosseguir! ";
inline constexpr const char* kNumeracaoNFCe =
    "Atenção! Operação não permitida!\r    O ducumento NFC-e está com numeração\r      automática ativa no "
    "ManagerEdoc.";
inline constexpr const char* kNumeracaoNFe =
    "Atenção! Operação não permitida!\r    O ducumento NF-e está com numeração\r      automática ativa no "
    "ManagerEdoc.";
inline constexpr const char* kSomenteAutorizada =
    "Atenção! Somente é permitido cancelar uma nota fiscal de consumidor eletrônica na situação \"Autorizada\"!";
inline constexpr const char* kSomenteAutorizadoCFe =
    "Atenção! Somente é permitido cancelar um CFe-SAT na situação \"Autorizada\"!";
inline constexpr const char* kCaixaFechado = "Fechamento de caixa já realizado.";
inline constexpr const char* kErroCancelamento = "Ocorreu um erro durante o cancelamento do Cupom! ";

// The line of a consult reply read into a record (every field written); `descricao` gives
// a situation's text. Raises core::Exception with the reply's problem.
void lerRetornoConsultaNFCe(const std::string& linha, TRetornoManager& r, std::int64_t idCupom,
                            const std::string& delimitador,
                            const std::function<std::string(const std::string&)>& descricao);

// The NFC-e status reply (`ValidarStatusNFCe`) and the NF-e one (`ValidarStatusNFeParametros`).
TStatusNFCe validarStatusNFCe(const std::string& retorno);
TStatusNFCe validarStatusNFeParametros(const std::string& retorno);

// The accented letters of a text as plain ones (the SAT client's table).
std::string ReplaceCaracteres(const std::string& valor);

// The contingency reading of a send reply (mode text of the emission form chosen).
void interpretarRetornoContingencia(const std::string& chave, const std::string& retorno, TRetornoManager& r,
                                    const std::string& modo, TTipoEnvioNFCe tipo, std::int64_t idCupom,
                                    const std::string& delimitador,
                                    const std::function<std::string(const std::string&)>& descricao);

class TServicoNFCe {
public:
    // `pdv`: the caller's point-of-sale connection, used by every statement here. `principal`:
    // the module's own connection, for the emission-type switch of kind tcBDE (none: refused).
    explicit TServicoNFCe(db::Database& pdv, db::Database* principal = nullptr);
    ~TServicoNFCe();
    TServicoNFCe(const TServicoNFCe&) = delete;
    TServicoNFCe& operator=(const TServicoNFCe&) = delete;

    // --- what the window shows or asks, replaceable by the caller ---
    // Message boxes (warnings, errors, information); the default keeps the last text.
    std::function<void(const std::string&)> mensagem = [this](const std::string& t) { ultimaMensagem = t; };
    // A Yes/No question; the default answers No.
    std::function<bool(const std::string&)> pergunta = [](const std::string&) { return false; };
    // The system's "open" and "print" actions on a file; by default nothing is shown.
    std::function<void(const std::string& verbo, const std::string& arquivo)> acaoArquivo;
    // The window's own running log: lines in colour, and emptied (the NF-e send of a coupon
    // starts on an empty log).
    std::function<void(const std::string&, ui::TColor)> logJanela;
    std::function<void()> limparLogJanela;
    // Where downloaded PDFs and recovered XML land (the system's temporary folder).
    std::string pastaTemporaria;
    // The environment caption of the window (empty: asked of the server's status).
    std::string lblAmbiente;
    std::string ultimaMensagem;
    // The last send or resolve failed with the server's stand-by error.
    bool exceptionStandBy = false;
    // The settings file the SAT client reads its cookie from (empty: the installation's).
    std::string arquivoAjustesSAT;

    TManagerEdoc& Manager() { return manager_; }
    const ParametrosPDV& Parametros() const { return parametros_; }

    // --- setting up, sending and tracking ---
    void setarParametrosEDocNFCe(int empresa, TTipoConexao tipoConexao, std::int64_t sequencialPDV,
                                 TOrigemEnvio_Log origem);
    bool EnviarNFCe(std::int64_t idCupom, TFita* mmFita, const TFormaEmissao& forma, TTipoEnvioNFCe tipoEnvio);
    bool ReenviarNFCe(std::int64_t idCupom, TFita* mmFita, const TFormaEmissao& forma, const std::string& userName,
                      TTipoEnvioNFCe tipoEnvio, int docPendente);
    std::string ResolverNFCe(std::int64_t idCupom, const std::string& chave, TFita* mmFita, TTipoEnvioNFCe tipoEnvio);
    TRetornoManager ConsultarNFCe(std::int64_t idCupom, const std::string& chave, TFita* mmFita, TTipoEnvioNFCe tipoEnvio);
    void DescartarNFCe(std::int64_t idCupom, const std::string& chave, TFita* mmFita, TTipoEnvioNFCe tipoEnvio);
    void TratarRejeicaoManagerNFCe(const std::string& retorno, std::int64_t idCupom);
    TStatusNFCe ConsultarStatusNFCe(TFita* mmFita);
    TStatusNFCe ConsultarStatusNFe(TFita* mmFita);
    bool verificarManagerAtivoNFCe();
    std::int64_t GerarNFCeNumeroLote(TTipoEnvioNFCe tipoEnvio);
    void RegistrarLogNFCe(const std::string& ocorrencia, TFita* mmFita, std::int64_t idCupom);
    TRetornoManager ConsultarChaveNFCe(const std::string& chave, std::int64_t idCupom, TTipoEnvioNFCe tipoEnvio);
    void AtualizarSituacaoCupom(const TRetornoManager& r, TTipoEnvioNFCe tipoEnvio);
    std::string descricaoSituacaoCupom(const std::string& codigo);

    // --- cancellation, voiding, printing, e-mail, XML ---
    void CancelarNFCe(std::int64_t idCupom, const std::string& chave, const std::string& justificativa, TFita* mmFita,
                      const std::string& userName, TTipoEnvioNFCe tipoEnvio);
    TRetornoManager InutilizarNFCe(const std::string& serie, const std::string& notaIni, const std::string& notaFin,
                                   const std::string& motivo, bool mostrarExcecao, TTipoEnvioNFCe tipoEnvio);
    void ImprimirNFCe(const std::string& chave, TFita* mmFita);
    void PreviewNFCe(const std::string& chave, TFita* mmFita);
    std::string ImprimirNFe_NFCeManagerEdoc(const std::string& idCupom, const std::string& chave,
                                            TTipoEnvioNFCe tipoEnvio, const std::string& tipoImpressao);
    void EnviarEmailNFCe(std::int64_t idCupom, const std::string& emails, const std::string& chave, TFita* mmFita,
                         TTipoEnvioNFCe tipoEnvio);
    void RecuperarXMLNFCe(const std::string& chave, TFita* mmFita, std::int64_t idCupom, TTipoEnvioNFCe tipoEnvio);

    // --- emission mode, numbering, the points of sale's emission type ---
    void SetarModoManagerNFCe(const std::string& modo);
    void AlterarModoNFeParametros(const std::string& modo);
    std::string ConsultaFormaEmissaoNFCE();
    std::string ConsultaFormaEmissaoNFE();
    std::string NumeracaoAutomaticaManager(const std::string& tipo);
    void AtualizarTipoEmissaoPDVs(const std::string& tipoEmissao, TTipoConexao tipoConexao, std::int64_t codigoEmpresa,
                                  const std::string& motivo, const std::optional<std::string>& dataContingencia);
    void InserirLogTipoEmissao(std::int64_t sequencialPDV, double tipoEmissao, std::int64_t idUsuario, std::int64_t codigoEmpresa,
                               const std::string& motivo, const std::string& usuario,
                               const std::string& contingenciaForma, TTipoConexao tipoConexao);
    void CarregarMotivosContingenciaNFCe(std::vector<std::string>& itens);

    // --- CF-e SAT ---
    TRetornoManager EnviarCFeSAT(std::int64_t idCupom, TFita* mmFita, const TFormaEmissao& forma, TTipoEnvioNFCe tipoEnvio);
    bool ReenviarCFe(std::int64_t idCupom, TFita* mmFita, const TFormaEmissao& forma, const std::string& userName,
                     TTipoEnvioNFCe tipoEnvio);
    void CancelarCFe(std::int64_t idCupom, const std::string& chave, const std::string& justificativa, TFita* mmFita,
                     const std::string& userName, TTipoEnvioNFCe tipoEnvio);

    // The cancelled update of a coupon (no commit of its own).
    void SetarCupomCancelado(std::int64_t idCupom, const std::string& dataCancelamento, const std::string& motivo,
                             const std::string& userName);
    // The server's date and time, "DD/MM/YYYY HH24:MI:SS".
    std::string fDataServidor();

private:
    struct Cupom;
    Cupom LerCupom(std::int64_t idCupom);
    void Log(const std::string& texto, TFita* fita, std::int64_t idCupom, ui::TColor cor = ui::clBlack, bool negrito = false);
    void Cor(TFita* fita, ui::TColor cor, bool negrito);
    TRetornoManager TransmitirNFCe(std::int64_t idCupom, TFita* fita, const TFormaEmissao& forma, TTipoEnvioNFCe tipo);
    void Situacao(const char* passo, std::int64_t idCupom, const char* falha);
    void SetarCupomAutorizado(const TRetornoManager& r);
    bool ValidarSituacaoEnvioNFCe(std::int64_t idCupom, const std::string& operacao, const TFormaEmissao& forma);
    std::string Ambiente();
    std::string Baixa(const std::string& endereco, const std::string& arquivo);
    db::Database& BaseEmissao(TTipoConexao tipo);
    void GravarXMLRetornoCupom(const std::string& xml, const std::string& retorno, std::int64_t idCupom);
    void AbreArquivo(const std::string& verbo, const std::string& arquivo);

    db::Database& pdv_;
    db::Database* principal_;
    TManagerEdoc manager_;
    ParametrosPDV parametros_;
    bool temParametros_ = false;
    TTipoConexao tipoConexao_ = tcDBE;
    TOrigemEnvio_Log origem_ = oePDV;
};

}  // namespace edoc::nfce
