#pragma once
// The "Multi CTe" tab's import: each CT-e the transport-management service issued for the
// company's load lists (and each complementary one) becomes a freight purchase invoice through
// the import window of its layout, driven unseen. Every refusal is stored on the document's
// own row (CTE_LOG_ERROS); nothing here shows a message.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/DateTime.h"
#include "platform/ui/Application.h"

namespace db {
class Query;
}
namespace ui {
class Component;
}

namespace multicte {

// One row of the tab.
struct DocumentoMultiCte {
    std::string tipo;  // "MultiCTe" or "MultiCTe Complementar"
    std::int64_t id = 0, protocolo = 0;
    std::string chave, numero, xml;
    std::optional<core::TDateTime> emissao;
    bool Complementar() const;
};
// The tab's current row.
DocumentoMultiCte DocumentoDaLinha(db::Query& q);

// The company's sales parameters of the import (or its head company's).
struct ParametroMultiCte {
    std::int64_t categoria = 0, categoriaComplementar = 0, contaContabil = 0, objetoCusto = 0, conta = 0;
    int possuiCentroCusto = 0;
    std::string descricaoConta, descricaoObjetoCusto;
};
ParametroMultiCte LeParametroMultiCte(std::int64_t empresa);

// Stores the message as the document's error ("" clears it).
void GravaLogErroMultiCTE(const DocumentoMultiCte& d, const std::string& mensagem);

// What the import window of the CT-e's layout receives.
struct PedidoImportacao {
    const DocumentoMultiCte* documento = nullptr;
    std::int64_t empresa = 0;
    std::string ufEmpresa, versao;
    std::int64_t categoria = 0;
    ParametroMultiCte parametro;
};
// Opens the window of the layout, saves through it and releases it; raises what stopped it.
using AbreJanelaMultiCte = std::function<void(const PedidoImportacao&)>;
// The real windows: a CT-e 3.00 through the current generation's window, a 4.00 through the
// older one, both owned by `dono`.
AbreJanelaMultiCte JanelasImportacao(ui::Component* dono);

// One document through every step; true when its invoice was written. `log` takes the red
// line a version refusal leaves in the "Importação XML" tab.
bool ImportaDocumentoMultiCte(const DocumentoMultiCte& d, std::int64_t empresa, const std::string& ufEmpresa,
                              const AbreJanelaMultiCte& abre, const std::function<void(const std::string&)>& log);

// For its lifetime the application's handler of unhandled errors stores them on the document
// being imported; the handler it replaced is back afterwards, also after a failure.
class ManipuladorErroMultiCte {
public:
    explicit ManipuladorErroMultiCte(const DocumentoMultiCte& d);
    ~ManipuladorErroMultiCte();
    ManipuladorErroMultiCte(const ManipuladorErroMultiCte&) = delete;
    ManipuladorErroMultiCte& operator=(const ManipuladorErroMultiCte&) = delete;

private:
    ui::ExceptionEvent anterior_;
};

}  // namespace multicte
