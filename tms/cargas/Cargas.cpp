/*
 * Binds the load interface in one step: LigaServico checks and addresses the client, and a new
 * ICargas takes it.
 */
#include "tms/cargas/Cargas.h"

#include "tms/Endereco.h"

namespace tms::cargas {

std::unique_ptr<ICargas> GetICargas(bool usarWsdl, const std::string& endereco,
                                    std::shared_ptr<net::ClienteSoapDocumento> cliente) {
    return std::make_unique<ICargas>(
        LigaServico(Registro(), "de cargas", kArquivoServico, usarWsdl, endereco, std::move(cliente)));
}

}  // namespace tms::cargas
