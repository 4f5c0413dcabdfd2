#pragma once
// The files attached to a payable title (KORVA_FIN.TITULO_PAGAR_ANEXOS), kept whole in the
// database. A file is stored under its plain name; opening one writes its bytes to this
// process's private folder (print::WritePrivateFile) under that name, reduced again on the
// way out (no folder parts, no "..", no control characters), and hands it to the desktop,
// except for the types that would run a program: the user gets a message instead.
#include <cstdint>
#include <optional>
#include <string>

#include "payables/TituloPagar.h"

namespace anexos {

// The plain file name of a chosen or stored name: what follows the last "/" or "\", without
// control characters; "anexo" when nothing usable is left.
std::string NomeSimples(const std::string& nome);
// Whether the desktop would run the file rather than show it.
bool TipoExecutavel(const std::string& nome);

// An attachment as its dialog saves it: `id` 0 for a new one; `arquivo` the bytes of a
// file chosen in the dialog (none: the stored bytes stay).
struct TAnexo {
    std::int64_t id = 0;
    std::int64_t titulo = 0;
    std::string descricao;
    std::string nomeArquivo;
    std::optional<std::string> arquivo;
};

// The save rules: a file, then a description.
std::optional<titulos::TRecusa> ChecaAnexo(const TAnexo& anexo);
// Writes the row and, when a file was chosen, its bytes, in one transaction (joining the
// caller's when one runs). Returns the attachment's key.
std::int64_t GravaAnexo(TAnexo anexo);
void ExcluiAnexo(std::int64_t id);

// Opens the stored file with the desktop; returns the message shown instead, if any.
std::optional<std::string> AbreAnexo(std::int64_t id);
// The same for a purchase invoice's own attachment (KORVA_MAT.NOTA_ENTRADA_ANEXOS).
std::optional<std::string> AbreAnexoNota(std::int64_t id);

}  // namespace anexos
