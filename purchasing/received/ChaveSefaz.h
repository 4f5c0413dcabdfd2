#pragma once
// The tax-authority situation of a typed NF-e key, asked of the XML store (its SOAP
// ConsultaNotasDestinadas) and, when the store does not know the key yet, after a DF-e
// synchronisation request to the document manager. The purchase-invoice window holds one
// VerificacaoChaveSefaz and shows its panel; the save reads `ErroChaveAcessoSefaz`.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "edoc/manager/ManagerEdoc.h"
#include "platform/core/DateTime.h"
#include "platform/net/Http.h"
#include "purchasing/received/DocumentosRecebidos.h"

namespace recebidos {

// One document of the store (XML type "NFeStruct" of "urn:U_SDM").
struct NFeStruct {
    std::string chave, situacao, serie, dtautorizacao, dtemissao, dtcancelamento, docdestinatario, nomedestinatario,
        cnpj;
    std::int64_t nnf = 0, codnf = 0;
    std::string xmldestinatario;
    std::int64_t eventos = 0;
    std::string email;
};

// The store's address and how it is reached: "[ArmazemXML] Endereco" and "Certificado" of the
// installation's settings; a connection within 15 s and an answer within 60 s.
struct ArmazemXml {
    std::string endereco;  // the SOAP endpoint, ".../XmlDbWS.dll/soap/ISDM"
    net::OpcoesHttp http;
};
ArmazemXml ArmazemDaInstalacao();
// The endpoint of a base address ("https://host:port"): the SOAP or the WSDL form.
std::string EnderecoIsdm(const std::string& base, bool wsdl = false);

// The documents of an NFeStructArray answer; raises net::ESoap for a fault or an answer that
// is not one.
std::vector<NFeStruct> LeNFeStructArray(const std::string& resposta);

// The ISDM proxy: only the call this system makes.
class ClienteIsdm {
public:
    explicit ClienteIsdm(ArmazemXml armazem) : armazem_(std::move(armazem)) {}
    std::vector<NFeStruct> ConsultaNotasDestinadas(const std::string& grupo, const std::string& cnpj,
                                                   const std::string& dataInicial, const std::string& dataFinal,
                                                   int limit, const std::string& customwhere);

private:
    ArmazemXml armazem_;
};

// What the document manager's answer to the DF-e request means.
enum class RespostaDfe { MaisDocumentos, Sincronizado, ConsumoIndevido, Erro };
struct ClassificacaoDfe {
    RespostaDfe tipo = RespostaDfe::Erro;
    std::string texto;  // the label's text
    Cor cor = Cor::Vermelho;
};
ClassificacaoDfe ClassificaRespostaDfe(const std::string& resposta, const std::string& delimitador);

// The key-check panel as the window shows it.
struct PainelChaveSefaz {
    bool rotuloVisivel = false;
    std::string rotulo;
    Cor cor = Cor::Preto;
    bool iconeOk = false, iconeErro = false;
};

class VerificacaoChaveSefaz {
public:
    // `gerenciador` is the window's connection to the document manager (its own HTTP options,
    // a CA file for an https host).
    VerificacaoChaveSefaz(std::int64_t empresa, ArmazemXml armazem, edoc::TManagerEdoc& gerenciador);

    // "N" authorised or not checked; "NÃO LOCALIZADA"; else the store's situation.
    std::string ErroChaveAcessoSefaz = "N";
    int SincronizaSefaz = 0;
    PainelChaveSefaz painel;
    // The error box the window shows after a check (none: no box).
    std::optional<std::string> caixaErro;

    // Reads the company's parameters and prepares the manager's connection; raises
    // "Atenção! Host não configurado para CNPJ ..." when one is missing.
    void PreparaConexaoGerenciador();
    // The store query of the key over the invoice's dates (emission to entry, else the 15 days
    // before the entry). An unknown key asks the manager to synchronise once and asks again.
    void ConsultaNotaDestinadaSefaz(const std::string& chave, core::TDateTime dataEntrada,
                                    std::optional<core::TDateTime> dataEmissao);
    // The DF-e synchronisation request; after 137 or 138 the store is asked again.
    void SolicitaDFe();
    // The key and dates a synchronisation asked first looks up afterwards.
    void Documento(const std::string& chave, core::TDateTime dataEntrada, std::optional<core::TDateTime> dataEmissao);

private:
    std::int64_t empresa_;
    ArmazemXml armazem_;
    edoc::TManagerEdoc& gerenciador_;
    edoc::ParametrosManager parametros_;  // as the last preparation read them
    std::string grupo_, cnpj_, delimitador_;
    std::string chave_;
    core::TDateTime entrada_ = 0;
    std::optional<core::TDateTime> emissao_;
};

}  // namespace recebidos
