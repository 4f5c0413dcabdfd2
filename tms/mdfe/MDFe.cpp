/*
 * Hands LigaServico this unit's registry, wording and service file, and wraps what it returns in a
 * new IMDFe.
 */
#include "tms/mdfe/MDFe.h"

#include "tms/Endereco.h"

namespace tms::mdfe {

std::unique_ptr<IMDFe> GetIMDFe(bool usarWsdl, const std::string& endereco,
                                std::shared_ptr<net::ClienteSoapDocumento> cliente) {
    return std::make_unique<IMDFe>(
        LigaServico(Registro(), "de MDF-e", kArquivoServico, usarWsdl, endereco, std::move(cliente)));
}

}  // namespace tms::mdfe
