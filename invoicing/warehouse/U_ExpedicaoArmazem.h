#pragma once
// The export warehouse's reception return file of a load list ("Expedição Armazém" of
// the closing window): the warehouse's fixed-width layout, reading the file (UTF-8, else
// Windows-1252), checking every line and every product-and-order total through
// KORVA_VEN.PKG_ROMANEIO, the import and its undo. The window's "&Importar" calls
// ImportaArquivoRetorno or DesfazImportacaoRetorno and then shows EstadoRetorno.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One field of the warehouse's layout: its name, 1-based first character and size.
struct TCampoLayout {
    std::string nome;
    int posicao = 1;
    int tamanho = 0;
};

class TLayoutRetorno {
public:
    std::vector<TCampoLayout> campos;  // by first position

    // The layout of the load list's export warehouse (every field of every record).
    static TLayoutRetorno DoRomaneio(std::int64_t romaneio);
    bool Vazio() const { return campos.empty(); }
    bool Tem(const std::string& nome) const;
    // The field's characters of the line, trimmed; empty past the line's end; nullopt
    // when the layout has no such field (names are exact).
    std::optional<std::string> Campo(std::string_view linha, const std::string& nome) const;
};

// The file's lines as UTF-8 text: the bytes as UTF-8 when they are valid UTF-8, else as
// Windows-1252. Line ends are LF or CR LF; a last line end adds no empty line.
std::vector<std::string> LinhasArquivoRetorno(std::string_view bytes);

// A number written with "." as decimal point (sign and digits only); nullopt otherwise.
std::optional<double> NumeroArquivoRetorno(const std::string& texto);

// What the import ended in.
enum class TResultadoRetorno { Cancelado, Inconsistente, Importado };

// Stores the file with the load list and checks every line and total; the work table is
// emptied first. Runs inside the caller's transaction and commits nothing. An invalid
// order key or product code raises, naming the line.
void ProcessaArquivoRetorno(std::int64_t romaneio, const std::string& bytes, const TLayoutRetorno& layout);

// The import's write step, with no dialog: in one transaction the file is stored and
// checked, and imported by the package when no mandatory inconsistency exists. Any
// failure rolls back and raises again.
TResultadoRetorno GravaArquivoRetorno(std::int64_t romaneio, const std::string& bytes, const TLayoutRetorno& layout);
// The whole "&Importar" of a load list not imported yet: the layout check, the file
// dialog, the write step and the messages.
TResultadoRetorno ImportaArquivoRetorno(std::int64_t romaneio);
// "Desfazer &Importar": the package undo in a block that commits by itself.
void DesfazImportacaoRetorno(std::int64_t romaneio);

// The load list's import state: whether a file is stored, and its inconsistencies.
struct TEstadoRetorno {
    bool importado = false;
    int inconsistencias = 0;
    int obrigatorias = 0;
    std::string Legenda() const { return importado ? "Desfazer &Importar" : "&Importar"; }
    bool DetalhesHabilitado() const { return importado && inconsistencias == 0; }
};
TEstadoRetorno EstadoRetorno(std::int64_t romaneio);
