#pragma once
// The life of an NF-e at the document-manager server, without a window: the lot of the
// selected notes (TX2, post, one consult, each note's outcome), the resend of one note,
// the situation updates each reply causes, "Resolve" of the notes left in processing,
// discard, cancellation request, e-mail resend, XML export, mode change and the service
// status. The window `TF_eDoc` holds one `TEnvioNFe` over its `TManagerEdoc`, hands it its
// selection and shows what it logs.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "edoc/manager/ManagerEdoc.h"
#include "edoc/tx2/TX2.h"
#include "platform/ui/Types.h"

namespace edoc::nfe {

// One selected note as the send reads and refreshes it.
struct NotaSelecionada {
    std::int64_t id_nota = 0;
    std::string chave_acesso;
    std::string numero_documento;
    std::string serie;
    int forma_emissao = 1;
    int tipo_documento = 1;
    std::int64_t id_entidade_dest = 0;
    std::string nome_dest;
};

// The document result line (`exibirRetornoManager`): its text and colour.
struct LinhaLog {
    std::string texto;
    ui::TColor cor = ui::clBlack;
};
LinhaLog linhaRetornoManager(const TRetornoManager& r, const std::string& prefixo);

// True when the server's numbering setting ("NumeroAutomatico=1") is on.
bool numeracaoAutomaticaAtiva(const std::string& resposta);

// The key of a lot reply line: the text between its first two delimiters.
std::string chaveDaLinha(const std::string& linha, const std::string& delimitador);

inline constexpr const char* kNumeracaoAutomatica =
    "Atenção! Operação não permitida!\r    O ducumento NF-e está com numeração\r      automática ativa no ManagerEdoc.";
inline constexpr const char* kEntradaAntesDaDevolucao =
    "Por favor, selecione e envie primeiro a Nota de Entrada e depois a Nota de Devolução!";

// Database steps, each committing itself; failures raise the step's phrase followed by
// the database's message.
void setarNFeProcessamento(std::int64_t id_nota);
void setarNFeAutorizada(const TRetornoManager& r);
// The numbers of the notes of key list 1 that the operation ("E" send, "R" resolve) may
// not take.
std::vector<std::string> notasForaDaOperacao(const std::string& operacao);
// Raises when the answer to a lot sent is empty or is not that lot's number: the lot was
// not confirmed, whatever the transport said.
void validarRespostaEnvio(const std::string& resposta, std::int64_t numeroLote);
// The authorisation with its XML, in one statement.
void setarNFeAutorizada(const TRetornoManager& r, const std::string& xml);
void setarNFeDigitacao(std::int64_t id_nota);
void setarNFeDenegada(std::int64_t id_nota);
void validarRegraTransportadora(std::int64_t id_nota);
void setarFormaEmissaoNota(std::int64_t id_nota, int codigo, const std::string& motivo);
// The database side of a cancellation, inside the caller's transaction: the kept
// justification (else the note's, else "Erro na Digitação da Nota Fiscal") and the
// cancellation data of the dialog.
void registrarCancelamentoNFe(std::int64_t id_nota, double dataCancelamento, const std::string& justificativaNota);

// Whether a manifest that carries the note (CT-e id 0) or the CT-e (note id 0) is
// neither in entry nor cancelled; `situacao` gets its situation's description.
bool possuiMDFeAtivo(std::int64_t id_cte, std::int64_t id_nota, std::string* situacao = nullptr);

class TEnvioNFe {
public:
    explicit TEnvioNFe(TManagerEdoc& manager);

    // The running log of the window (black, green, red lines); may be empty.
    std::function<void(const std::string&, ui::TColor)> log;
    // The emission mode the window's combo shows and the contingency reason chosen.
    std::function<TFormaEmissao()> formaEmissaoAtual = [] {
        TFormaEmissao f;
        f.descricao = "Normal";
        return f;
    };
    std::function<std::string()> motivoContingencia = [] { return std::string(); };
    // A purchase-order view: exit and entry notes never go in one lot.
    bool ordemDeCompra = false;
    // What the TX2 writer takes from the window (environment, printer, CSRT code).
    tx2::ContextoTX2 contextoTX2;
    // Runs once a note's cancellation is committed (the integrations that follow it);
    // what it raises reaches the caller of `cancelarNFe`.
    std::function<void(std::int64_t id_nota)> aposCancelamento;

    // The lot of the selection (at most 50 notes, checked by the window before): each note
    // set to P and written as TX2, the lot posted and consulted once; every reply line
    // whose key is in the selection moves its note. Rows are refreshed from the database.
    // Returns the last note's result.
    TRetornoManager enviarLoteNFe(std::vector<NotaSelecionada>& selecao);
    // One note again alone (EPEC contingency), ignoring the server's mode.
    TRetornoManager enviarNFeUnica(std::int64_t id_nota, const std::string& chave);
    void atualizarSituacaoNFe(const TRetornoManager& r, bool lote);

    // "Resolve" of the selection (checked by the window before): notes with a key are
    // consulted and resolved at the server, those without go back to entry. The window's
    // mode must be Normal (1) or SCAN (3); otherwise the warning is returned and nothing
    // happens. Errors of one note are logged in red and the next follows.
    std::string resolverNFeFacade(std::vector<NotaSelecionada>& selecao);
    // Told of each note as the resolve reaches it (the EPEC list counts them); may be empty.
    std::function<void(std::int64_t id_nota)> aoResolverNota;
    TRetornoManager resolverNFe(std::int64_t id_nota, const std::string& chave);

    TRetornoManager consultarNFePorChave(const std::string& chave, std::int64_t id_nota);
    void descartarNFe(const std::string& chave);

    // The cancellation request of an authorised note, in one transaction with the
    // database step; `justificativa` comes from the cancellation dialog.
    void cancelarNFe(const std::string& chave, std::int64_t id_nota);
    void setarSituacaoNFeCancelada(const std::string& chave, const std::string& protocolo,
                                   const std::string& dataCancelamento, std::int64_t id_nota);

    // The e-mail of an authorised note to each address of its recipient; errors are
    // logged, never raised.
    void enviarEmailNFe(const std::string& chave, const std::string& nomeDestinatario, const std::string& numero,
                        std::int64_t id_entidade);
    // The note's XML into folder + "/" + key + ".xml".
    void exportarXMLDocumento(const std::string& pasta, const std::string& chave);
    // Asks the server to switch the NF-e mode; returns the text to inform.
    std::string alterarModoEmissao(const std::string& modo);

private:
    void Log(const std::string& texto, ui::TColor cor = ui::clBlack) const;
    void exibirRetornoManager(const TRetornoManager& r, const std::string& prefixo) const;
    // The XML an authorisation stores: the reply's, else the server's for the key.
    std::string xmlAutorizado(const TRetornoManager& r);
    TManagerEdoc& manager_;
    std::string ultimoCancelamento_;
};

}  // namespace edoc::nfe
