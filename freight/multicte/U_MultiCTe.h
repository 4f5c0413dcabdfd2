#pragma once
// TF_MultiCTe: one load list at the outside transport-management service. "Envia" adds
// each authorised NF-e of the load list to a load there (the last one closes it);
// "Resolve" uploads and ties the NF-e XML, fetches the CT-e and the MDF-e with their PDFs
// and imports the authorised CT-e as purchase invoices, or follows a cancellation in
// progress; "Cancela" asks for a reason and cancels the load; the CT-e and MDF-e buttons
// merge the stored PDFs and open or print them. Every call but the situation refresh is
// recorded in KORVA_MAT.INTEGRACAO_LOG with what went and what came back, the access
// token masked; every failure is a red line of the progress log, never a dialog.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "freight/multicte/ImportacaoCTe.h"
#include "freight/multicte/U_MultiCTe.form.h"
#include "platform/net/Http.h"
#include "platform/net/contract/Objeto.h"
#include "shell/forms/C_Form5.h"

namespace net {
class ClienteSoapDocumento;
}

struct TContextoMultiCTe {
    std::int64_t romaneio = 0;
    // The CT-e import; empty: this version's (ImportacaoCTeDestaVersao).
    std::shared_ptr<freight::ImportacaoCTe> importacao;
    // The calls' TLS and bounds; an empty CA file takes [MultiCTe] Certificado of the
    // installation's settings (else the system's trust store).
    net::OpcoesHttp http;
};

class TF_MultiCTe : public TF_Single_Form5, public TF_MultiCTe_Componentes {
    friend struct TF_MultiCTe_Componentes;

public:
    TF_MultiCTe(ui::Component* AOwner, TContextoMultiCTe contexto);
    static TF_MultiCTe* Exemplo(ui::Component* AOwner);
    const char* ClassName() const override { return "TF_MultiCTe"; }

    std::int64_t SequencialRomaneio() const { return contexto_.romaneio; }

    // The endpoints: 0 loads, 1 NF-e, 2 CT-e, 3 MDF-e ("<URL>/<file>", nothing trimmed).
    std::string URLServico(int tipo) const;
    // Raises "Processo abortado! ..." when a setting of the service is missing.
    void ValidaConfiguracaoAPI();
    // Whether an answer's code is a success for the operation.
    static bool Aceito(const std::string& operacao, std::int64_t codigo);
    void exibirLog(const std::string& texto, ui::TColor cor);
    // The progress log as text, one line each.
    std::string TextoLog() const;
    // Number of ticked grid rows.
    int QuantidadeSelecionados() const;

    void B_LocalizaClick(ui::Component* Sender = nullptr);
    void btnEnviarNFeClick(ui::Component* Sender = nullptr);
    void btnResolveNFeClick(ui::Component* Sender = nullptr);
    void btnCancelaNFeClick(ui::Component* Sender = nullptr);
    void btnVisualizaCTeClick(ui::Component* Sender = nullptr);
    void btnImprimeCTeClick(ui::Component* Sender = nullptr);
    void btnVisualizaMDFeClick(ui::Component* Sender = nullptr);
    void btnImprimeMDFeClick(ui::Component* Sender = nullptr);
    void b_SelecionarTodosClick(ui::Component* Sender = nullptr);
    void b_DesmarcarTodosClick(ui::Component* Sender = nullptr);
    void b_InverterSelecaoClick(ui::Component* Sender = nullptr);

private:
    void FormShow(ui::Component* Sender);

    // One call: the answer's envelope (null when it has none), its code and message.
    struct Resposta {
        std::unique_ptr<net::contrato::Objeto> envelope;
        std::int64_t codigo = 0;
        std::string mensagem;
        const net::contrato::Objeto* Objeto() const { return envelope ? envelope->Filho("Objeto") : nullptr; }
    };
    std::shared_ptr<net::ClienteSoapDocumento> CriaClienteSOAP(const net::contrato::Registro& unidade);
    Resposta Le(std::unique_ptr<net::contrato::Objeto> envelope, const std::string& operacao);
    static std::string ErroCodigo(const Resposta& r);
    void GravaLogIntegracao(const std::string& operacao, const std::string& chave, const std::string& identificador,
                            const std::string& mensagem, bool pendente);
    static std::string MensagemDe(const Resposta& r, bool sucesso);
    void AtualizaSituacaoCarga(std::int64_t protocolo);
    // The live load row of the load list (made with a new key when `cria` and none exists).
    std::int64_t LinhaCarga(bool cria);
    std::int64_t LinhaItem(std::int64_t pedido, bool cria);
    std::int64_t ProtocoloCarga();

    // The send.
    void ValidaSituacaoNotas();
    std::unique_ptr<net::contrato::Objeto> GeraCarga(bool fechar);
    std::unique_ptr<net::contrato::Objeto> GeraDestinatario();
    std::unique_ptr<net::contrato::Objeto> GeraRemetente();
    std::unique_ptr<net::contrato::Objeto> GeraTransportadora();
    std::unique_ptr<net::contrato::Objeto> GeraVeiculo();
    // Uploads the NF-e's XML; the token the service keeps it under.
    std::string EnviaXMLNFe(std::int64_t pedido, std::int64_t idNotaFiscal);
    void IntegraNotaFiscal(std::int64_t protocoloCarga, std::int64_t protocoloPedido, const std::string& token,
                           std::int64_t pedido);
    void MarcaNotas(int valor);

    // Back from the service: one page of the load's documents, each item written by `grava`.
    void BuscaDocumentos(const std::string& documentos, const std::string& operacao,
                         const std::function<std::unique_ptr<net::contrato::Objeto>(std::int64_t, std::int32_t)>& chama,
                         const std::function<void(const net::contrato::Objeto&, std::int64_t)>& grava);
    void BuscaCTesCarga();
    void BuscaMDFesCarga();
    void SolicitaCancelamentoCarga(std::int64_t protocolo, const std::string& motivo, const std::string& usuario);
    void ConsultaCancelamentoCarga(std::int64_t protocolo);
    enum class Modo { Visualizar, Imprimir };
    enum class Documento { CTe, MDFe };
    void ExibePDF(Modo modo, Documento documento);
    std::string SalvaPDFTemporario(std::int64_t chave, Documento documento);
    // Imports the current grid row's CT-e; false when a failed check ends the run.
    bool ImportaCTe();
    void GravaLogErroMultiCTE(std::int64_t protocolo, const std::string& mensagem);

    TContextoMultiCTe contexto_;
    std::string FXMLRequest, FXMLResponse;
};

extern TF_MultiCTe* F_MultiCTe;
