#pragma once
// The life of a CT-e at the document-manager server, without a window: the send (in lots,
// or one at a time for companies on layout 4.00), the consult that follows, the situation
// each reply causes, "Resolve" of CT-e left in processing, discard, the service status and
// the mode change. The window holds one `TEnvioCTe` over its `TManagerEdoc`, hands it the
// ticked CT-e (also written to key list 1) and shows what it logs.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "edoc/manager/ManagerEdoc.h"
#include "edoc/tx2/TX2CTe.h"
#include "platform/ui/Types.h"

namespace edoc::cte {

// One ticked CT-e, in the order of the grid it was ticked on.
struct CTeSelecionado {
    std::int64_t id_cte = 0;
    std::string chave_acesso;
    std::string numero_documento;
};

// The CT-e emission modes of the window's mode box, by item: 0 (and any other) Normal 1,
// 1 FS-DA 5, 2 SVC-RS 7, 3 SVC-SP 8.
TFormaEmissao formaEmissaoCTe(int item);

// The reply of a resolve tells a paused SEFAZ: the log line, or empty.
std::string servicoParalisado(const std::string& resposta);

// What the status reply shows: the environment, the mode box item (-1 leaves the box as
// it is), the SCAN and SEFAZ labels.
struct StatusCTe {
    std::string ambiente;
    int itemModo = -1;
    std::string scan;
    std::string sefaz;
};
StatusCTe exibirStatusServicoCTe(const std::string& resposta);

inline constexpr const char* kSelecioneCTe = "Atenção! Selecione um CTe para prosseguir! ";
inline constexpr const char* kSomenteEnviar =
    "Atenção! Somente é permitido enviar CTe fechado e em Digitação!\rUtilize o botão resolver caso tenha CTe em "
    "Processamento.";
inline constexpr const char* kSomenteResolver =
    "Atenção! Somente é permitido resolver CTe em Processamento!\rUtilize o botão enviar caso tenha CTe em Digitação.";
inline constexpr const char* kNumeracaoAutomaticaCTe =
    "Atenção! Operação não permitida!\r    O ducumento CT-e está com numeração\r      automática ativa no ManagerEdoc.";
inline constexpr const char* kResolveSomenteNormal = "Atenção! Somente é possível utilizar o Resolve no modo Normal!";

// Database steps, each committing itself; failures raise the step's phrase followed by
// the database's message.
void setarSituacaoCTeProcessamento(std::int64_t id_cte);
void setarSituacaoCTeAutorizado(const TRetornoManager& r);
void setarSituacaoCTeDigitacao(std::int64_t id_cte);
void setarSituacaoCTeDenegado(std::int64_t id_cte);

// After the CT-e documents dialog: the purchase note of each new freight letter (key list
// 6) and of each letter printed before that still has none (key list 5), of the selected
// CT-e (key list 1). Failures pass on.
void geraNotaEntradaCartaFrete();

class TEnvioCTe {
public:
    explicit TEnvioCTe(TManagerEdoc& manager);

    // The running log (black, green, red lines); may be empty.
    std::function<void(const std::string&, ui::TColor)> log;
    // Clears the running log before a send, a resolve or a mode change; may be empty.
    std::function<void()> limparLog;
    // The window's warning box; may be empty.
    std::function<void(const std::string&)> aviso;
    // The mode the box shows and the contingency reason.
    std::function<TFormaEmissao()> formaEmissaoAtual = [] { return formaEmissaoCTe(0); };
    std::function<std::string()> motivoContingencia = [] { return std::string(); };
    // The company's CT-e version (KORVA_NFE.PARAMETROS.VERSAO_CTE_MODAL, as stored).
    std::string versaoCteModal;
    // The window shows a load list whose notes travel on a CT-e trip.
    bool romaneioComViagem = false;
    // The tag check (vehicles and ICMS fields, `ValidarTagsCTe`): false skips the CT-e,
    // which it names by its number in a lot and by its key when sent alone.
    std::function<bool(std::int64_t id_cte, const std::string& rotulo)> validarTagsCTe;
    // The endorsement at the insurer that follows a send and a resolve; may be empty.
    std::function<void(const std::vector<CTeSelecionado>&)> averbar;
    // The status refresh before a send or resolve; may be empty.
    std::function<void()> atualizarStatus;
    // Re-ticks the selection in the grid after a failure; may be empty.
    std::function<void(const std::vector<CTeSelecionado>&)> remarcarSelecaoCTe;
    tx2::ContextoTX2CTe contextoTX2;

    // The selection check of a send ('E') or resolve ('R') over key list 1: every
    // refusal is shown; true when none.
    bool validarSelecaoCTe(const std::vector<CTeSelecionado>& selecao, char operacao);

    // "Envia": check, status, the send and the endorsement; errors re-tick the selection
    // and are logged in red.
    void enviarCTeSelecionados(std::vector<CTeSelecionado>& selecao);
    void enviarLoteCTe(std::vector<CTeSelecionado>& selecao);
    // "Resolve": only in Normal mode.
    void resolverCTeSelecionados(std::vector<CTeSelecionado>& selecao);
    TRetornoManager resolverCTe(std::int64_t id_cte, const std::string& chave);

    TRetornoManager consultarCTe(const std::string& chave, std::int64_t id_cte);
    void atualizarSituacaoCTe(const TRetornoManager& r, bool doResolve);
    void gravarXMLCTe(const TRetornoManager& r);
    void exibirRetornoCTe(const TRetornoManager& r);
    void descartarCTe(const std::string& chave);
    void setarFormaEmissaoCTe(TCTe& cte);

    // The service status reply (the window shows it through exibirStatusServicoCTe).
    std::string consultarStatusServicoCTe();
    // Asks the server for the mode (its description); returns the information text.
    std::string alterarModoCTe(const std::string& descricao);

private:
    void Log(const std::string& texto, ui::TColor cor = ui::clBlack) const;
    void Aviso(const std::string& texto) const;
    // A CT-e's TX2 into the list, after its mode and situation are set.
    void preparar(const CTeSelecionado& c, core::StringList& lista);
    bool passaTags(const CTeSelecionado& c, const std::string& rotulo) const;
    TManagerEdoc& manager_;
};

}  // namespace edoc::cte
