#pragma once
// The endorsement (averbação) of CT-e at the cargo insurer: after a send, a resolve or a
// cancellation, and from "Averbar Seguro". The CT-e's XML and the insurer's account come
// from the database; the call is the insurer's SOAP operation averbaCTe20 over verified
// TLS; the outcome goes to the CT-e's insurance row, the trip orders' insurance and the
// endorsement list of the manifest that carries the CT-e. The account's user and password
// go into the request only: never into the log, an error text or the database.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/net/Soap.h"
#include "platform/ui/Types.h"

namespace edoc::cte {

enum class TTipoRetorno { trAverbado, trErroAverbacao, trTeste, trNaoUtilizaWebService, trNaoPossuiSeguradora };

struct TEnvioAverbacao {
    bool utilizaWebService = false;
    std::string usuario, senha, codAtm, xmlCte, xmlCteCancel;
    int retorno = -1;  // 1 the service, 0 not, -1 no insurer row
};

struct TXMLAverbacao {
    std::string XML, NumDoc, SerieDoc, FilialDoc, CNPJEmissor, DataAverbacao, HoraAverbacao, ProtocoloAverbacao,
        CodigoErro, ValorEnviado, ValorEsperado, Limite, DescCompletaErro;
    TTipoRetorno tipoRetorno = TTipoRetorno::trErroAverbacao;
};

// The insurer's endpoint is an installation setting ([CTe] EnderecoAverbacao); without it
// nothing is endorsed.
inline constexpr const char* kSemEnderecoAverbacao =
    "Endereço do serviço de averbação da seguradora não configurado. Informe-o nas configurações da instalação "
    "([CTe] EnderecoAverbacao).";

// The service as the insurers publish it, at the endpoint given; raises
// kSemEnderecoAverbacao for an empty one.
net::ServicoSoap servicoAverbacao(const std::string& endereco);

TEnvioAverbacao lerDadosAverbacao(std::int64_t id_cte);
// Reads the insurer's answer; raises core::Exception for one that is not a whole XML
// document (its element not closed).
TXMLAverbacao lerRetornoAverbacao(const std::string& resposta);
void gravarAverbacaoCTe(const TXMLAverbacao& r, bool cancelamento, std::int64_t id_cte);
// The cancelled CT-e whose endorsement cancellation is pending and still retried.
std::vector<std::int64_t> selecionarCTeAverbacaoPendente();

class TAverbacaoSeguro {
public:
    TAverbacaoSeguro(net::ServicoSoap servico, net::OpcoesHttp opcoes = {});

    std::function<void(const std::string&, ui::TColor)> log;

    TXMLAverbacao averbarCTe(bool cancelamento, std::int64_t id_cte);
    // Each CT-e: a cancelled one has its endorsement cancelled, any other endorsed. An
    // answer that cannot be read is logged in red naming the CT-e, which is left as it was,
    // and the next one follows; an insurer that does not answer stops the run.
    void averbarCTes(const std::vector<std::int64_t>& ctes);
    // The selection, then the pending cancellations. Errors stop the run and are raised.
    void processarAverbacaoSeguro(const std::vector<std::int64_t>& selecao);

private:
    void Log(const std::string& texto, ui::TColor cor) const;
    net::ClienteSoap cliente_;
};

}  // namespace edoc::cte
