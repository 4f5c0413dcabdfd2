// The workbench's tests link no plug-in, so no entry-point table is generated for
// them: this one is empty, as a module exporting nothing would have it.
#include "shell/EntryPoints.h"

namespace entrypoints {
std::span<const EntryPoint> Tabela() { return {}; }
}  // namespace entrypoints
