#include "tms/cargas/Cargas.h"

#include "platform/core/Exceptions.h"

namespace tms::cargas {

std::unique_ptr<ICargas> GetICargas(bool usarWsdl, const std::string& endereco,
                                    std::shared_ptr<net::ClienteSoapDocumento> cliente) {
    if (endereco.empty())
        throw core::Exception("O endereço do serviço de cargas (" + std::string(kArquivoServico) +
                              ") não foi configurado na integração.");
    if (usarWsdl)
        throw core::Exception("A descrição WSDL do serviço de cargas não é lida: o serviço é chamado pelo endereço "
                              "configurado.");
    if (!cliente) cliente = std::make_shared<net::ClienteSoapDocumento>(Registro());
    if (&cliente->Unidade() != &Registro())
        throw core::Exception("O cliente SOAP é da unidade " + cliente->Unidade().Unidade() +
                              " e não oferece a interface ICargas.");
    cliente->DefineEndereco(endereco);
    return std::make_unique<ICargas>(std::move(cliente));
}

}  // namespace tms::cargas
