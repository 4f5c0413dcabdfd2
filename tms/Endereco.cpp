/*
 * Refuses an empty address or a WSDL binding, then makes or accepts the SOAP client and gives it
 * the address last, so that a refused client is left unchanged.
 */
#include "tms/Endereco.h"

#include "platform/core/Exceptions.h"

namespace tms {

std::shared_ptr<net::ClienteSoapDocumento> LigaServico(const net::contrato::Registro& unidade,
                                                       const std::string& descricao, const std::string& arquivoServico,
                                                       bool usarWsdl, const std::string& endereco,
                                                       std::shared_ptr<net::ClienteSoapDocumento> cliente) {
    if (endereco.empty())
        throw core::Exception("O endereço do serviço " + descricao + " (" + arquivoServico +
                              ") não foi configurado na integração.");
    if (usarWsdl)
        throw core::Exception("A descrição WSDL do serviço " + descricao +
                              " não é lida: o serviço é chamado pelo endereço configurado.");
    if (!cliente) cliente = std::make_shared<net::ClienteSoapDocumento>(unidade);
    // Units are compared by identity, not by name: a second registry loaded from the same tables
    // would be refused as well.
    if (&cliente->Unidade() != &unidade)
        throw core::Exception("O cliente SOAP é da unidade " + cliente->Unidade().Unidade() +
                              " e não oferece a interface " + unidade.Servico().nome + ".");
    cliente->DefineEndereco(endereco);
    return cliente;
}

}  // namespace tms
