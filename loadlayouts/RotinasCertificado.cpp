/*
 * Cleans and justifies observation text by decoding UTF-8 into code points, working on those and
 * encoding the result again, so an accented letter counts as one column and is never split.
 */
#include "loadlayouts/RotinasCertificado.h"

#include "platform/core/Utf8.h"

namespace {

// Widths count characters, as the forms do: the texts are worked on as code points.
std::u32string Pontos(std::string_view s) {
    std::u32string r;
    // The loop has no step of its own: DecodeCodePoint moves i past the bytes it reads.
    for (std::size_t i = 0; i < s.size();) r.push_back(core::DecodeCodePoint(s, i));
    return r;
}

std::string Texto(const std::u32string& s) {
    std::string r;
    for (char32_t c : s) core::AppendCodePoint(r, c);
    return r;
}

}  // namespace

std::string RemoveQuebrasLinha(std::string_view Line) {
    std::u32string t = Pontos(Line);
    std::size_t inicio = 0, fim = t.size();
    while (inicio < fim && t[inicio] <= U' ') ++inicio;
    while (fim > inicio && t[fim - 1] <= U' ') --fim;
    const std::size_t n = fim - inicio;
    // The replacement is one for one, so a carriage return with a line feed becomes two blanks.
    for (std::size_t i = 0; i < n && i < t.size(); ++i)
        if (t[i] == U'\r' || t[i] == U'\n') t[i] = U' ';
    return Texto(t);
}

std::string JustificaTexto(std::string_view Texto_, int Largura) {
    std::u32string t = Pontos(Texto_);
    const int L = static_cast<int>(t.size());
    // A negative width is taken as 0 and gives an empty text.
    if (L >= Largura) return Texto(t.substr(0, static_cast<std::size_t>(Largura < 0 ? 0 : Largura)));
    if (t.find(U' ') == std::u32string::npos) return Texto(t);
    // P is 1-based, as the search and the insertion point are counted.
    std::size_t P = 1;
    // "a b c" widened to 8 gets a blank in the first gap, then in the second, and the third goes
    // before the "c": "a  b   c".
    for (int i = 0; i < Largura - L; ++i) {
        const std::u32string trecho = P - 1 < t.size() ? t.substr(P - 1, static_cast<std::size_t>(L)) : std::u32string();
        const std::size_t achado = trecho.find(U' ');
        const std::size_t c = achado == std::u32string::npos ? 0 : achado + 1;
        const std::size_t onde = P + c - 1;
        // P can run past the end when the text ends in a blank; the insertion point is then held
        // at the end.
        t.insert(onde < t.size() ? onde : t.size(), 1, U' ');
        P = P + c + 1;
    }
    return Texto(t);
}
