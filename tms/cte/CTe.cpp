/*
 * Hands LigaServico this unit's registry, wording and service file, and wraps what it returns in a
 * new ICTe.
 */
#include "tms/cte/CTe.h"

#include "tms/Endereco.h"

namespace tms::cte {

std::unique_ptr<ICTe> GetICTe(bool usarWsdl, const std::string& endereco,
                              std::shared_ptr<net::ClienteSoapDocumento> cliente) {
    return std::make_unique<ICTe>(
        LigaServico(Registro(), "de CT-e", kArquivoServico, usarWsdl, endereco, std::move(cliente)));
}

}  // namespace tms::cte
