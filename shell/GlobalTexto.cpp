/*
 * Implements the text and number utilities, mostly as free functions without state beyond constant
 * tables. Routines that depend on character identity or position decode the UTF-8 input into code
 * points and encode the result again, so an accented letter counts as one character. Substitutions
 * share Map, whose larger tables are built once by BuildMap. The document-number formatters run
 * through DigitsPadded, which extracts the digits, drops leading zeros and pads through
 * ZerosEsquerda and Pad.
 */
#include "shell/GlobalTexto.h"

#include <array>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/FormatSettings.h"
#include "platform/core/Text.h"
#include "platform/core/Utf8.h"

namespace {

// The loop has no increment because DecodeCodePoint moves pos past the bytes it read. The byte
// count reserved is an upper bound, as a code point takes at least one byte.
std::u32string Decode(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    for (std::size_t pos = 0; pos < s.size();) out.push_back(core::DecodeCodePoint(s, pos));
    return out;
}

std::string Encode(std::u32string_view s) {
    std::string out;
    out.reserve(s.size());
    for (char32_t c : s) core::AppendCodePoint(out, c);
    return out;
}

// Applies a per-character map; characters the map does not know are copied.
std::string Map(std::string_view texto, const std::unordered_map<char32_t, char32_t>& map) {
    std::string out;
    out.reserve(texto.size());
    for (std::size_t pos = 0; pos < texto.size();) {
        char32_t c = core::DecodeCodePoint(texto, pos);
        auto it = map.find(c);
        core::AppendCodePoint(out, it == map.end() ? c : it->second);
    }
    return out;
}

// Rows are written as result first, then the characters that become it, and are inverted here for
// lookup by source character. A character listed in two rows takes the result of the later one.
std::unordered_map<char32_t, char32_t> BuildMap(std::initializer_list<std::pair<char32_t, std::u32string_view>> rows) {
    std::unordered_map<char32_t, char32_t> map;
    for (auto& [result, chars] : rows)
        for (char32_t c : chars) map[c] = result;
    return map;
}

const std::array<const char*, 12> kMeses{"Janeiro", "Fevereiro", "Março",    "Abril",   "Maio",     "Junho",
                                         "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};
const std::array<const char*, 12> kNomesMes = kMeses;

// The width is counted on the untrimmed text, so outer blanks reduce the fill: " ab" right-aligned
// to 5 has length 3, gets two blanks and comes out as "  ab", four wide. The fill is a single-byte
// character, which lets its count serve as a character count.
std::string Pad(std::string_view texto, int n, char pad, bool left) {
    int count = n - static_cast<int>(core::CodePointCount(texto));
    std::string trimmed = TiraEspacos(texto);
    std::string fill = count > 0 ? std::string(static_cast<std::size_t>(count), pad) : std::string();
    return left ? fill + trimmed : trimmed + fill;
}

// The kept digits as a number padded with zeros to the width: the width only pads,
// more digits than it holds print in full. Done on the digits themselves, since a
// floating-point detour keeps only 15 of them.
std::string DigitsPadded(std::string_view texto, int width) {
    std::string d = SomenteNumeros(texto);
    // This must precede the zero stripping, which would otherwise turn a text without digits into
    // "0".
    if (d.empty()) throw core::EConvertError("'' is not a valid floating point value");
    std::size_t first = d.find_first_not_of('0');
    // One zero is kept when there is nothing else, so "000" is still a number. "0012" at width 3
    // becomes "12" and then "012".
    d = first == std::string::npos ? "0" : d.substr(first);
    return ZerosEsquerda(d, width);
}

}  // namespace

// Scanning bytes is enough: in UTF-8 the bytes of a multi-byte character are all above 127 and
// cannot match a digit.
std::string SomenteNumeros(std::string_view texto) {
    std::string out;
    for (char c : texto)
        if (c >= '0' && c <= '9') out += c;
    return out;
}

std::string TiraEspacosDireita(std::string_view texto) {
    std::size_t end = texto.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string() : std::string(texto.substr(0, end + 1));
}

std::string TiraEspacosEsquerda(std::string_view texto) {
    std::size_t begin = texto.find_first_not_of(' ');
    // A text of blanks only is answered apart, because substr at npos would throw
    // std::out_of_range.
    return begin == std::string_view::npos ? std::string() : std::string(texto.substr(begin));
}

std::string TiraEspacos(std::string_view texto) { return TiraEspacosEsquerda(TiraEspacosDireita(texto)); }

std::string AlinhaDireita(std::string_view texto, int n) { return Pad(texto, n, ' ', true); }
std::string AlinhaEsquerda(std::string_view texto, int n) { return Pad(texto, n, ' ', false); }
// Zeros go in front of whatever the text holds, a sign included: "-5" at width 4 gives "00-5".
std::string ZerosEsquerda(std::string_view texto, int n) { return Pad(texto, n, '0', true); }

std::string ReplicaCaractere(char32_t caractere, int quantidade) {
    std::string one = core::EncodeCodePoint(caractere);
    return ReplicaTexto(one, quantidade);
}

std::string ReplicaTexto(std::string_view texto, int quantidade) {
    std::string out;
    for (int i = 0; i < quantidade; ++i) out += texto;
    return out;
}

std::string Espacos(int quantidade) {
    // The test keeps a negative count from converting to a huge unsigned length.
    return quantidade > 0 ? std::string(static_cast<std::size_t>(quantidade), ' ') : "";
}

std::string SubstituiCaractere(std::string_view texto, char32_t antigo, char32_t novo) {
    return Map(texto, {{antigo, novo}});
}

std::string RemoveTrecho(std::string_view texto, int posicao, int quantidade) {
    std::u32string s = Decode(texto);
    // A position outside the text or a count below 1 returns the input unchanged; a count running
    // past the end is cut by erase. For example, "ação" with position 2 and count 2 gives "ao".
    if (posicao < 1 || quantidade <= 0 || static_cast<std::size_t>(posicao) > s.size()) return std::string(texto);
    s.erase(static_cast<std::size_t>(posicao - 1), static_cast<std::size_t>(quantidade));
    return Encode(s);
}

std::string MesExtenso(int mes) { return mes >= 1 && mes <= 12 ? kMeses[static_cast<std::size_t>(mes - 1)] : ""; }
std::string NomeMes(int mes) { return mes >= 1 && mes <= 12 ? kNomesMes[static_cast<std::size_t>(mes - 1)] : ""; }

TDataHoraDecodificada DecodificaDataHora(core::TDateTime dataHora) {
    int y, m, d, h, n, s, ms;
    core::DecodeDateTime(dataHora, y, m, d, h, n, s, ms);
    // Braced initialization refuses the narrowing from int, hence the explicit cast. The values
    // must stay in the member order of the struct.
    auto u = [](int v) { return static_cast<std::uint16_t>(v); };
    return {u(y), u(m), u(d), u(h), u(n), u(s), u(ms)};
}

core::TDateTime PrimeiroDiaMes(core::TDateTime data) {
    int y, m, d;
    core::DecodeDate(data, y, m, d);
    // Only year and month are carried over, so any time of day is dropped.
    return core::EncodeDate(y, m, 1);
}

double ArredondaDecimais(int decimais, double valor) {
    // At two decimals, 0.125 becomes 12.5, then 12 and 0.12, while 0.375 becomes 37.5, then 38 and
    // 0.38. Negative decimals round left of the point: 1234 at -2 gives 1200.
    double factor = std::pow(10.0, decimais);
    return std::nearbyint(valor * factor) / factor;  // the default rounding mode is to nearest even
}

std::int32_t ArredondaInteiro(core::Currency valor) {
    std::int64_t raw = valor.Raw();
    std::int64_t whole = raw / core::Currency::Scale;  // toward zero
    std::int64_t rest = raw - whole * core::Currency::Scale;
    // For a negative amount the rest is zero or negative, so this never applies and the fraction
    // is simply dropped: -2.7 gives -2, while 2.5 gives 3.
    if (rest >= core::Currency::Scale / 2) ++whole;
    return static_cast<std::int32_t>(whole);
}

double TextoParaValor(std::string_view texto, double padrao) {
    // Under another separator the text is not parsed at all. Below, every dot is taken as a
    // thousands mark, so "12.5" reads as 125.
    if (core::Settings().DecimalSeparator != ',') return padrao;
    std::string semPontos;
    for (char c : texto)
        if (c != '.') semPontos += c;
    double value;
    return core::TryStrToFloat(semPontos, value) ? value : padrao;
}

std::string RemoveAcentos(std::string_view texto) {
    // Built on the first call and reused. Each character is replaced by exactly one, which keeps
    // column widths: "nº" becomes "no", and quotes and apostrophes become blanks.
    static const auto map = BuildMap({
        {U' ', U"\"'\u00A3\u00A4\u00A9\u00AC\u00B1\u00B6\u00BC\u00BD\u00BE\u00BF\u00DE\u00F7\u00FE\u201D\u2020\u2021"},
        {U'A', U"ÀÁÂÃÄÅÆ"},
        {U'a', U"\u00A6\u00AAàáâãäåæ"},
        {U'C', U"Ç"},
        {U'c', U"\u00A2ç"},
        {U'D', U"Ð"},
        {U'E', U"ÈÉÊË"},
        {U'e', U"èéêë"},
        {U'I', U"\u00A1ÌÍÎÏ"},
        {U'i', U"ìíîï"},
        {U'N', U"Ñ"},
        {U'n', U"ñ"},
        {U'O', U"ÒÓÔÕÖØ"},
        {U'o', U"\u00A7\u00B0\u00BAòóôõöø"},
        {U'U', U"ÙÚÛ"},
        {U'u', U"\u00B5ùúû"},
        {U'Y', U"Ý\u0178"},
        {U'y', U"\u00A5ýÿ"},
        {U'b', U"ß"},
        {U'2', U"\u00B2"},
        {U'3', U"\u00B3"},
        {U'R', U"\u0152"},
        {U'S', U"\u0153\u0160"},
        {U'Z', U"\u017D"},
        {U'z', U"\u017E"},
        {U'f', U"\u0192"},
    });
    return Map(texto, map);
}

std::string RemoveAcentosLetras(std::string_view texto) {
    // Case is kept, as in "Ação" to "Acao". Symbols and letters not listed, such as "º" or "Æ",
    // pass unchanged.
    static const auto map = BuildMap({
        {U'A', U"ÀÁÂÃÄ"},
        {U'C', U"Ç"},
        {U'E', U"ÈÉÊË"},
        {U'I', U"ÌÍÎÏ"},
        {U'N', U"Ñ"},
        {U'O', U"ÒÓÔÕÖ"},
        {U'U', U"ÙÚÛÜ"},
        {U'a', U"àáâãä"},
        {U'c', U"ç"},
        {U'e', U"èéêë"},
        {U'i', U"ìíîï"},
        {U'n', U"ñ"},
        {U'o', U"òóôõö"},
        {U'u', U"ùúûü"},
    });
    return Map(texto, map);
}

std::string FormataCGC15(std::string_view texto) {
    // Answers a text without digits with zeros before DigitsPadded can raise its conversion error.
    if (SomenteNumeros(texto).empty()) return "000000000000000";
    return DigitsPadded(texto, 15);
}

std::string FormataCNPJ(std::string& texto) {
    // The argument is overwritten only after this succeeds, so it keeps its content when the error
    // is raised. "12" is padded to fourteen digits and becomes "00.000.000/0000-12".
    std::string d = DigitsPadded(texto, 14);
    texto = core::Copy(d, 1, 2) + "." + core::Copy(d, 3, 3) + "." + core::Copy(d, 6, 3) + "/" + core::Copy(d, 9, 4) +
            "-" + core::Copy(d, 13, 2);
    return texto;
}

std::string FormataCPF(std::string& texto) {
    // Same scheme with eleven digits grouped 3-3-3-2: "12" becomes "000.000.000-12".
    std::string d = DigitsPadded(texto, 11);
    texto = core::Copy(d, 1, 3) + "." + core::Copy(d, 4, 3) + "." + core::Copy(d, 7, 3) + "-" + core::Copy(d, 10, 2);
    return texto;
}

std::string RemoveSeparadoresCMC7(std::string_view texto) {
    std::u32string out;
    // Compared by code point, since a byte search for "Ç" would also hit the lead byte it shares
    // with other accented letters.
    for (char32_t c : Decode(texto))
        if (std::u32string_view(U"!:<>?Çç").find(c) == std::u32string_view::npos) out += c;
    return Encode(out);
}

std::string NomeArquivoValido(std::string_view texto) {
    // Replaces the characters Windows reserves in file names, path separators included, so pass a
    // bare name and not a path.
    static const auto map = BuildMap({{U'-', U"\"*/:<>?\\|"}});
    return Map(texto, map);
}

// Uses the form convention, where a blank becomes "+" and a real plus sign must therefore be
// escaped: "a b+ç" gives "a+b%2B%C3%A7".
std::string CodificaURL(std::string_view texto) {
    static const char* hex = "0123456789ABCDEF";
    auto percent = [](std::string& out, unsigned char b) {
        out += '%';
        out += hex[b >> 4];
        out += hex[b & 15];
    };
    std::string out;
    for (std::size_t pos = 0; pos < texto.size();) {
        char32_t c = core::DecodeCodePoint(texto, pos);
        // The c < 128 test must come before the cast to char, which would cut a larger code point
        // down to its low byte: U+012E would pass as ".".
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
            (c < 128 && std::string_view("!$'()*-.@_").find(static_cast<char>(c)) != std::string_view::npos)) {
            out += static_cast<char>(c);
        } else if (c == ' ') {
            out += '+';
        } else if (c > 127) {
            // The whole code point as UTF-8: a character outside the basic plane is one
            // four-byte sequence, never two encoded surrogate halves, which no server decodes.
            for (unsigned char b : core::EncodeCodePoint(c)) percent(out, b);
        } else {
            percent(out, static_cast<unsigned char>(c));
        }
    }
    return out;
}
