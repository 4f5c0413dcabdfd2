#pragma once
// The import window fed with one received document, as "&Gerar Nota Entrada" hands it over:
// the company and its state, the key, the stored XML, the issuer read and its supplier, then
// shown modally and released when it closes.
#include "purchasing/received/DocumentosRecebidos.h"

namespace ui {
class Component;
}

namespace recebidos {
AbreImportacao AbreJanelaImportacao(ui::Component* dono);
}  // namespace recebidos
