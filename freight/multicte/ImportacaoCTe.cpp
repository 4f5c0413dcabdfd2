/*
 * Supplies the shipped importer: it reports no tax rules and throws kImportacaoIndisponivel on
 * every import, so callers get a real object and one ordinary error.
 */
#include "freight/multicte/ImportacaoCTe.h"

#include "platform/core/Exceptions.h"

namespace freight {

namespace {

class Indisponivel : public ImportacaoCTe {
public:
    std::optional<RegrasImpostoEntrada> Regras() override { return std::nullopt; }
    void Importa(const CTeParaImportar&) override { throw core::Exception(kImportacaoIndisponivel); }
};

}  // namespace

std::shared_ptr<ImportacaoCTe> ImportacaoCTeDestaVersao() { return std::make_shared<Indisponivel>(); }

}  // namespace freight
