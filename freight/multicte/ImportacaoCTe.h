#pragma once
// How the transport-management window turns an authorised CT-e into a purchase invoice
// of the company: the purchase entry's XML import does it. Until that import is part of
// this version the shipped one refuses every CT-e in words, and the window writes the
// refusal on the CT-e's own item row, as it does any import error.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/DateTime.h"

namespace freight {

// The purchase entry's automatic entry-tax rules: whether they are on and from when.
struct RegrasImpostoEntrada {
    bool ligadas = false;
    std::optional<core::TDateTime> inicio;
};

// One CT-e to import, with the settings the company gives its purchase invoices.
struct CTeParaImportar {
    std::int64_t empresa = 0;
    std::string ufEmpresa;
    std::string chave;
    std::string xml;
    core::TDateTime emissao = 0, entrada = 0;
    std::int64_t categoria = 0, conta = 0, objetoCusto = 0;
    std::string descricaoConta, descricaoObjetoCusto;
};

class ImportacaoCTe {
public:
    virtual ~ImportacaoCTe() = default;
    // The rules the import applies; none when it has none to check.
    virtual std::optional<RegrasImpostoEntrada> Regras() = 0;
    // Writes the purchase invoice; raises with the reason when it cannot.
    virtual void Importa(const CTeParaImportar& cte) = 0;
};

inline constexpr const char* kImportacaoIndisponivel = "A importação de CT-e não está disponível nesta versão.";

// The import of this version: no rules, and every CT-e refused with kImportacaoIndisponivel.
std::shared_ptr<ImportacaoCTe> ImportacaoCTeDestaVersao();

}  // namespace freight
