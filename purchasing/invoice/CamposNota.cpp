/*
 * Reads the supplier's reference from the header and binds a row's code to a query parameter, with
 * a missing or empty value handled in both.
 */
#include "purchasing/invoice/CamposNota.h"

#include "platform/core/Text.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"

namespace compras {

std::string ReferenciaFornecedor(db::DataSet& cabecalho) {
    // A field the dataset lacks reads as empty, like a null one.
    auto texto = [&](const char* nome) {
        const db::Field* f = cabecalho.FindField(nome);
        return f && !f->IsNull() ? core::Trim(f->AsString()) : std::string();
    };
    const std::string matriz = texto("CGC_MATRIZ");
    return matriz.empty() ? texto("CGC_FORNECEDOR") : matriz;
}

void LigaCodigoOuNulo(db::Query& q, const char* nome, const db::Field* campo) {
    db::Param* p = q.ParamByName(nome);
    if (campo->IsNull()) {
        p->Clear();
        // The type follows Clear so the null still goes out as an integer.
        p->SetDataType(db::FieldType::Integer);
        p->SetBound(true);
    } else {
        p->SetAsInteger(campo->AsInteger());
    }
}

}  // namespace compras
