#pragma once
// What the stand-ins of the host's document lists share: the layouts of a family offered
// in their combo and the ticked rows of their list.
#include <cstdint>
#include <string>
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
// A key typed in an edit: a whole number is read with every digit; a fraction names the
// key below it; any other text, or none, is 0.
std::int64_t ChaveDigitada(const std::string& texto);

}  // namespace layouts::host
