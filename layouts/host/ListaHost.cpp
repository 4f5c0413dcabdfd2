#include "layouts/host/ListaHost.h"

#include "platform/db/DataSet.h"
#include "platform/ui/StdCtrls.h"

namespace layouts::host {

void OfereceLayouts(ui::ComboBox& combo, entrypoints::Familia familia) {
    for (const entrypoints::EntryPoint& e : entrypoints::Tabela())
        if (e.familia == familia) combo.Items().Add(e.nome);
    if (combo.Items().Count() > 0) combo.SetItemIndex(0);
}

std::vector<std::int64_t> Marcadas(db::DataSet& lista, const char* chave) {
    std::vector<std::int64_t> ids;
    if (!lista.Active()) return ids;
    for (lista.First(); !lista.Eof(); lista.Next())
        if (lista.FieldByName("SELECIONADO")->AsFloat() == 1) ids.push_back(lista.FieldByName(chave)->AsInteger());
    return ids;
}

}  // namespace layouts::host
