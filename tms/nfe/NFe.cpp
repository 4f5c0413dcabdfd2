/*
 * Binds the NF-e registry and service file name to the caller's address and client through
 * LigaServico, and wraps the result in an INFe.
 */
#include "tms/nfe/NFe.h"

#include "tms/Endereco.h"

namespace tms::nfe {

std::unique_ptr<INFe> GetINFe(bool usarWsdl, const std::string& endereco,
                              std::shared_ptr<net::ClienteSoapDocumento> cliente) {
    return std::make_unique<INFe>(
        LigaServico(Registro(), "de NF-e", kArquivoServico, usarWsdl, endereco, std::move(cliente)));
}

}  // namespace tms::nfe
