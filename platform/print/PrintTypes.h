#pragma once
// Vocabulary of the dot-matrix print job: the enumerations and bit sets the
// layouts are written in, with the numeric values they rely on.
#include <cstdint>

namespace print {

// Line spacing, in lines per inch.
enum class TTamanhoQteLPP { Seis, Oito };

// Default pitch; the declaration order is the component's own.
enum class TFonteTamanhoPadrao { S05cpp, S10cpp, S12cpp, S17cpp, S20cpp, S15cpp };

// Font set of ImpF: a bit set, layouts pass numeric sums such as 33 (bold + comp12).
using TTipoFonte = std::uint16_t;
inline constexpr TTipoFonte negrito = 1;
inline constexpr TTipoFonte italico = 2;
inline constexpr TTipoFonte sublinhado = 4;
inline constexpr TTipoFonte expandido = 8;
inline constexpr TTipoFonte normal = 16;
inline constexpr TTipoFonte comp12 = 32;
inline constexpr TTipoFonte comp17 = 64;
inline constexpr TTipoFonte comp20 = 128;
inline constexpr TTipoFonte comp15 = 256;

// The colour argument of ImpF; every layout passes clNone.
enum class TColor { clNone };
inline constexpr TColor clNone = TColor::clNone;

// State of the preview window's print button.
enum class TBotaoImprimir { Ativo, Inativo, Invisivel };

// How Portuguese letters reach the printer: kept as stored (Latin-1), in the
// printer's code page (CP850), or reduced to plain ASCII.
enum class TAcentuacao { Normal, Transliterate, SemAcento };

// Printer family of the component; only Epson speaks ESC/P.
enum class TModeloImpressora { Epson, HP };

double LinesPerInch(TTamanhoQteLPP lpp);
double CharsPerInch(TFonteTamanhoPadrao pitch);

// The pitch a font set asks for, or the default when it names none.
// Several compressions in one set: the most compressed wins.
double PitchOf(TTipoFonte fonts, TFonteTamanhoPadrao defaultPitch);

}  // namespace print
