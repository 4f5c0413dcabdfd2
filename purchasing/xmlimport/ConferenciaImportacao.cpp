/*
 * Runs the closing of one imported invoice as a fixed sequence: flag the import in the shared
 * `compras` state, load the invoice, check its key at the tax authority when configured, check the
 * inventory, then close. The first refusal text that is not empty becomes an exception, so
 * `FechaNota` is reached only when every check that applies has passed.
 */
#include "purchasing/xmlimport/ConferenciaImportacao.h"

#include <string>

#include "platform/core/Exceptions.h"
#include "platform/core/Text.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "purchasing/EstadoImportacao.h"
#include "purchasing/invoice/FechamentoNota.h"
#include "purchasing/xmlimport/ConferenciaImportacao.sql.h"
#include "shell/GlobalSessao.h"

namespace xmlimport {

void ConfereNotaImportada(std::int64_t nota) {
    compras::vImportandoXML = true;
    compras::SequenceNotaEntradaImportacao = nota;
    auto q = NovaQuery(ConferenciaImportacao_sql::Q_NotaImportada);
    q->ParamByName("SEQUENCIAL_NOTA_ENTRADA")->SetAsInteger(nota);
    q->Open();
    if (q->IsEmpty()) throw core::Exception("Nota de Entrada " + std::to_string(nota) + " não encontrada.");
    const std::int64_t empresa = q->FieldByName("CODIGO_EMPRESA")->AsInteger();
    const std::string especie = core::UpperCase(q->FieldByName("ESPECIE")->AsString());
    const std::string chave = q->FieldByName("CHAVE_ACESSO_NFE")->AsString();
    // The supplier's NF-e at the tax authority, as the closing checks it.
    const Variant valida = LeConfiguracao("VALIDA_SITUACAO_NE_FECHAMENTO");
    // A setting that is null or empty counts as off. An invoice of another `especie`, or one with
    // a blank key, skips the lookup and goes straight to the inventory check.
    if (!valida.IsNull() && !valida.IsEmpty() && valida.AsInteger() == 1 && especie == "NFE" &&
        !core::Trim(chave).empty()) {
        const std::string recusa = compras::RecusaSituacaoSefaz(q->FieldByName("NOTA_ENTRADA")->AsString(), chave,
                                                                compras::SituacaoChaveSefaz(empresa, especie, chave));
        if (!recusa.empty()) throw core::Exception(recusa);
        // Reached only for a key that was not refused, since a refusal has raised above.
        compras::RegistraManifesto(empresa, especie, chave, true);
    }
    const std::string inventario = compras::RecusaInventario(nota, "Fechar");
    if (!inventario.empty()) throw core::Exception(inventario);
    compras::FechaNota(nota);
}

}  // namespace xmlimport
