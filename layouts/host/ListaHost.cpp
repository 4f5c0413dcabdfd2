/*
 * Fills a list window's layout combo and reads keys from its ticked rows and typed edits, keeping
 * nothing between calls.
 */
#include "layouts/host/ListaHost.h"

#include <cmath>

#include "platform/core/Format.h"
#include "platform/core/Text.h"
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
    // The walk moves the dataset's own cursor and leaves it at the end, so a caller that needs its
    // current row must go back to it.
    for (lista.First(); !lista.Eof(); lista.Next())
        if (lista.FieldByName("SELECIONADO")->AsFloat() == 1) ids.push_back(lista.FieldByName(chave)->AsInteger());
    return ids;
}

std::int64_t ChaveDigitada(const std::string& texto) {
    const std::string limpo = core::Trim(texto);
    std::int64_t inteiro = 0;
    if (core::TryStrToInt64(limpo, inteiro)) return inteiro;
    double v = 0;
    // The bound keeps the cast inside 64 bits; 12.7 gives 12.
    return core::TryStrToFloat(limpo, v) && std::isfinite(v) && std::fabs(v) < 9.2e18 ? static_cast<std::int64_t>(v) : 0;
}

}  // namespace layouts::host
