#pragma once
// The life of an MDF-e (electronic cargo manifest) at the document-manager server, without
// a window: the send of a lot and the consult of each manifest that follows, the situation
// each reply causes, "Resolve" of manifests left in processing, discard, the service
// status and the mode change; then the events of an authorised manifest: cancellation,
// closing and an added driver; the XML export and the e-mail to the parties. The window
// holds one `TEnvioMDFe` over its `TManagerEdoc`, hands it the ticked manifests (also in
// key list 1) and shows what it logs.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "edoc/manager/ManagerEdoc.h"
#include "edoc/tx2/TX2MDFe.h"
#include "platform/ui/Types.h"

namespace db {
class DataSet;
}

namespace edoc::mdfe {

// One ticked manifest, in the order of the grid it was ticked on.
struct MDFeSelecionado {
    std::int64_t id_mdfe = 0;
    std::string chave_acesso;
    std::string numero;
    std::string situacao;
    int formaEmissao = 1;
};

// The manifests of a selection query (ID_MDFE, CHAVE_ACESSO, NUMERO_MDFE, SITUACAO,
// FORMA_EMISSAO), from its first row.
std::vector<MDFeSelecionado> lerSelecao(db::DataSet& selecao);

// The MDF-e modes of the window's box: item 1 is contingency (2, "CONTINGENCIA"), any
// other Normal (1, "NORMAL").
TFormaEmissao formaEmissaoMDFe(int item);

// What the status reply shows: the environment, the mode box item, the SEFAZ label.
struct StatusMDFe {
    std::string ambiente;
    int itemModo = 0;
    std::string sefaz;
};
StatusMDFe lerStatusServicoMDFe(const std::string& resposta);

inline constexpr const char* kSelecioneMDFe = "Atenção! Selecione um MDFe para prosseguir! ";
inline constexpr const char* kSelecioneUmaMDFe = "Atenção! Selecione uma MDFe para prosseguir! ";
inline constexpr const char* kSomenteEnviar =
    "Atenção! Somente é permitido enviar MDFe em Digitação!\rUtilize o botão resolver caso tenha MDFe em "
    "Processamento.";
inline constexpr const char* kSomenteResolver =
    "Atenção! Somente é permitido resolver MDFe em Processamento!\rUtilize o botão enviar caso tenha MDFe em "
    "Digitação.";
inline constexpr const char* kInformeMotivo = "Atenção! Informe o motivo da Contingência para prosseguir! ";
inline constexpr const char* kNumeracaoAutomaticaMDFe =
    "Atenção! Operação não permitida!\r    O ducumento MDF-e está com numeração\r      automática ativa no "
    "ManagerEdoc.";
inline constexpr const char* kResolveSomenteNormal = "Atenção! Somente é possível utilizar o Resolve no modo Normal!";
inline constexpr const char* kErroEncerramento =
    "Ocorreu um erro durante o Encerramento da MDFe.\rVerifique a mensagem destacada em vermelho no campo "
    "\"Progresso\" !";

// Database steps, each committing itself; failures raise the step's phrase followed by
// the database's message.
void setarMDFeProcessamento(std::int64_t id_mdfe);
void setarMDFeAutorizado(const TRetornoManager& r);
void setarMDFeEncerrado(const TRetornoManager& r);
void setarSituacaoMDFeDenegado(std::int64_t id_mdfe);
void setarSituacaoMDFeDigitacao(std::int64_t id_mdfe);

class TEnvioMDFe {
public:
    explicit TEnvioMDFe(TManagerEdoc& manager);

    // The running log (black, green, red lines); may be empty.
    std::function<void(const std::string&, ui::TColor)> log;
    // Clears the running log; may be empty.
    std::function<void()> limparLog;
    // The window's warning box; may be empty.
    std::function<void(const std::string&)> aviso;
    // The mode the box shows and the contingency reason.
    std::function<TFormaEmissao()> formaEmissaoAtual = [] { return formaEmissaoMDFe(0); };
    std::function<std::string()> motivoContingencia = [] { return std::string(); };
    // The status consult before a send, resolve or event; may be empty.
    std::function<void()> atualizarStatus;
    // Re-ticks the processed selection in the list; may be empty.
    std::function<void(const std::vector<MDFeSelecionado>&)> remarcar;
    tx2::ContextoTX2MDFe contextoTX2;

    // ---- sending (key list 1 holds the selection)
    bool validarSelecaoEnvioMDFe(const std::vector<MDFeSelecionado>& selecao, char operacao);
    void enviarMDFeSelecionados(const std::vector<MDFeSelecionado>& selecao);
    TRetornoManager enviarLoteMDFe(const std::vector<MDFeSelecionado>& selecao);
    void setarFormaEmissaoMDFe(TMDFe& mdfe, const std::string& motivo);
    void atualizarSituacaoMDFe(const TRetornoManager& r, bool resolvendo);
    void gravarXMLMDFe(const TRetornoManager& r);
    void setarSituacaoMDFeCancelado(std::int64_t id_mdfe, const std::string& chave);
    TRetornoManager consultarMDFePorChave(const std::string& chave, std::int64_t id_mdfe);
    void registrarResultadoMDFe(const TRetornoManager& r);
    void resolverMDFeSelecionados(const std::vector<MDFeSelecionado>& selecao);
    TRetornoManager resolverMDFe(std::int64_t id_mdfe, const std::string& chave);
    void descartarMDFe(const std::string& chave);
    // The status reply, checked; the window reads it with lerStatusServicoMDFe.
    std::string consultarStatusServicoMDFe();
    // Asks the server for "NORMAL" or "CONTINGENCIA"; returns the information text.
    std::string alterarModoEmissaoMDFe(const std::string& modo);

    // ---- events of authorised manifests
    // Refusals raise core::EAbort after their warning.
    void validarSelecaoCancelamentoMDFe(const std::vector<MDFeSelecionado>& selecao);
    // Each manifest with the justification the user typed; errors pass on.
    void cancelarMDFeSelecionados(const std::vector<MDFeSelecionado>& selecao, const std::string& justificativa);
    void cancelarMDFe(std::int64_t id_mdfe, const std::string& justificativa);
    // The reply's return code; raises its text unless the code is 135; records the
    // cancellation (no commit: the caller's transaction does).
    std::string validaRetornoCancelamentoMDFe(const std::string& resposta, std::int64_t id_mdfe,
                                              const std::string& justificativa);
    void encerrarMDFeSelecionados(const std::vector<MDFeSelecionado>& selecao);
    void encerrarMDFe(std::int64_t id_mdfe);
    // Adds the employee `codigo` as a driver of each selected authorised manifest; stops at
    // the first one not authorised. False when the employee has no entity.
    bool inserirCondutorMDFe(const std::vector<MDFeSelecionado>& selecao, const std::string& codigo);

    // ---- XML and e-mail
    // Refusals raise core::EAbort after their warning.
    void verificaSelecaoExportaXMLMDFe(const std::vector<MDFeSelecionado>& selecao);
    void verificaSelecaoReenviarEmailMDFe(const std::vector<MDFeSelecionado>& selecao);
    // The XML into `pasta` under the key (a basename); errors raise "Problemas ao exportar XML!\r...".
    void exportarXMLMDFe(const std::string& chave, const std::string& pasta);
    void gerenciaReenvioEmailsMDFe(const std::vector<MDFeSelecionado>& selecao);
    // One request per billing address; the first failure is logged in red and ends it.
    void enviarEmailMDFe(const std::string& chave, std::int64_t id_mdfe, const std::string& numero);

    // The last cancellation reply's text.
    const std::string& retornoCancelamento() const { return retornoCancelamento_; }

private:
    void Log(const std::string& texto, ui::TColor cor = ui::clBlack) const;
    void Aviso(const std::string& texto) const;
    void Remarca(const std::vector<MDFeSelecionado>& selecao) const;
    TManagerEdoc& manager_;
    std::string retornoCancelamento_;
};

}  // namespace edoc::mdfe
