#pragma once
// What the stand-ins of the host's document lists share: the layouts of a family offered
// in their combo and the ticked rows of their list.
#include <cstdint>
#include <vector>

#include "shell/EntryPoints.h"

namespace db {
class DataSet;
}
namespace ui {
class ComboBox;
}

namespace layouts::host {

// The family's layouts this library has, as its table names them; the first chosen.
void OfereceLayouts(ui::ComboBox& combo, entrypoints::Familia familia);
// The `chave` of every row whose SELECIONADO is 1, in the list's order.
std::vector<std::int64_t> Marcadas(db::DataSet& lista, const char* chave);

}  // namespace layouts::host
