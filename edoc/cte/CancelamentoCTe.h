#pragma once
// The CT-e after its authorisation: the cancellation at the tax authority through the
// document-manager server (the database's package first, inside a transaction that only an
// accepted reply commits), the cancellation event's XML, the export of the XML into a
// folder and the e-mail to the party that pays the freight. The window hands the ticked
// CT-e (key list 1, `Q_CTeSelecionado`) and shows what is logged; the justification comes
// from the cancellation dialog. Also the undo of a CT-e's invoicing while it is in entry.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "edoc/manager/ManagerEdoc.h"
#include "platform/ui/Types.h"

namespace edoc::cte {

// One ticked CT-e as the cancel, export and e-mail actions read it.
struct CTeAcao {
    std::int64_t id_cte = 0;
    std::string numero;
    std::string situacao;
    int formaEmissao = 1;
    std::string chave;
    int tomadorPapel = -1;
    // The parties by role: 0 sender, 1 dispatcher, 2 receiver, 3 recipient, 4 taker.
    std::array<std::int64_t, 5> idParte{};
    std::array<std::string, 5> nomeParte;
};

inline constexpr const char* kSelecioneUmaCTe = "Atenção! Selecione uma CTe para prosseguir! ";
inline constexpr const char* kSomenteAutorizada = "Atenção! Somente é permitido cancelar uma CTe na situação \"Autorizada\"!";
inline constexpr const char* kTituloRecebido =
    "Atenção! O CTe possui título a receber com valor recebido. Estorne a baixa do título antes de cancelar o CTe!";
inline constexpr const char* kErroCancelamento =
    "Ocorreu um erro durante o cancelamento da CTe.\rVerifique a mensagem destacada em vermelho no campo \"Progresso\" !";
inline constexpr const char* kJustificativaPadrao = "Erro na Digitação da Nota Fiscal";

// The refusal of a selection (empty: it may go on). `formaEmissaoAtual` is the code of the
// window's mode as the NF-e family reads it.
std::string verificaSelecaoCancelamentoCTe(const std::vector<CTeAcao>& selecao, int formaEmissaoAtual);
std::string verificaSelecaoExportaXMLCTe(const std::vector<CTeAcao>& selecao);
std::string verificaSelecaoReenviarEmailCTe(const std::vector<CTeAcao>& selecao);

// Who gets a CT-e's e-mail: the party that pays the freight; another role gives entity 0
// and no name.
std::pair<std::int64_t, std::string> destinatarioEmailCTe(const CTeAcao& c);

// The cancellation event out of the server's reply: the first 9 characters dropped, up to
// and including "</procEventoCTe>"; empty when the closing tag is missing.
std::string extrairEventoCancelamento(const std::string& resposta);

// A cancellation reply: protocol, cStat, then the message (the rest, delimiters kept).
struct RetornoCancelamentoCTe {
    std::string protocolo, cStat, mensagem;
};
RetornoCancelamentoCTe lerRetornoCancelamentoCTe(const std::string& resposta, const std::string& delimitador);

// The undo of the invoicing of each CT-e, in order, each call committing by itself: the
// load list's own CT-e (`ligadoAoRomaneio`) go back without their trip, the others with
// `viagem`. The first failure is raised; the CT-e before it stay undone, the ones after it
// untouched.
void desfazerFaturamentoCTe(const std::vector<std::int64_t>& ctes, bool ligadoAoRomaneio, std::int64_t viagem);

class TCancelamentoCTe {
public:
    explicit TCancelamentoCTe(TManagerEdoc& manager) : manager_(manager) {}

    // The running log; may be empty.
    std::function<void(const std::string&, ui::TColor)> log;
    // The window's warning and error boxes; may be empty.
    std::function<void(const std::string&)> aviso;
    std::function<void(const std::string&)> erro;
    // The CT-e service status, asked before the cancellations; may be empty.
    std::function<void()> atualizarStatus;
    // What the cancellation dialog handed over.
    std::string justificativa;
    bool confirmado = false;

    // The dialog's part is done: the status, then each ticked CT-e in order. The first
    // failure is raised; the CT-e before it stay cancelled.
    void gerenciaCancelamentoCTe(const std::vector<CTeAcao>& selecao);
    // One CT-e: true when it was cancelled. Refusals (not authorised, an active MDF-e, a
    // received title) are warnings and leave it as it is.
    bool cancelarCTe(std::int64_t id_cte);
    // The database's part of the cancellation, with the justification fallbacks.
    void cancelarCTeBanco(std::int64_t id_cte, const std::string& dataCancelamento, const std::string& guardada);
    // Reads an accepted reply onto the CT-e and answers its cStat; another cStat raises the message.
    std::string validaRetornoCancelamentoCTe(const std::string& resposta, std::int64_t id_cte);
    // The cancellation's date and event XML onto the CT-e; 'R' (found cancelled by a
    // consult) runs the package as well.
    void setarSituacaoCTeCancelado(const std::string& chave, char tipo, std::int64_t id_cte);
    std::string buscarXMLCancelamentoCTe(const std::string& chave);

    // The XML of the CT-e into `pasta`, named after its key (a basename). Raises
    // "Problemas ao exportar XML!\r" + the error.
    void exportarXMLCTe(const std::string& chave, const std::string& pasta);
    // Each ticked CT-e's e-mail from the first; the first failure is logged in red and
    // stops the rest.
    void gerenciaReenvioEmailsCte(const std::vector<CTeAcao>& selecao);
    void enviarEmailCTe(const std::string& chave, const std::string& nome, const std::string& numero,
                        std::int64_t id_entidade);

    const std::string& ultimaMensagem() const { return mensagem_; }

private:
    void Log(const std::string& texto, ui::TColor cor = ui::clBlack) const;
    TManagerEdoc& manager_;
    std::string mensagem_;
};

}  // namespace edoc::cte
