#pragma once
// The import declaration an item of an import invoice must carry before it is saved: the
// first datum missing, and the check that shows it on the item window's "Importação" page.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/db/DataSet.h"

class TF_Nota_Entrada_Detalhe_Item_Novo;

namespace compras {

struct TFaltaImportacao {
    std::string campo;      // the item's column
    std::string mensagem;   // the warning, as the clerk reads it
    std::string subpagina;  // the caption of the sub-page of "Importação" the field is on
};

// The first import datum the item lacks; none when the declaration is complete. Customs
// expenses and IOF may be 0; the base of the import tax may not.
std::optional<TFaltaImportacao> FaltaDadoImportacao(db::DataSet& item);

// The check of the current item: on the first missing datum, its warning, the item window
// brought to "Importação" and the field's sub-page with the field focused; false then.
bool validaDadosImportacao(db::DataSet& item, TF_Nota_Entrada_Detalhe_Item_Novo* janela);

}  // namespace compras
