#include "platform/print/Extenso.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "platform/print/PrintError.h"

namespace print {

namespace {

const char* const kUnits[] = {"",         "um",     "dois",      "três",      "quatro",  "cinco",   "seis",
                              "sete",     "oito",   "nove",      "dez",       "onze",    "doze",    "treze",
                              "quatorze", "quinze", "dezesseis", "dezessete", "dezoito", "dezenove"};
const char* const kTens[] = {"",          "",         "vinte",   "trinta",  "quarenta",
                             "cinquenta", "sessenta", "setenta", "oitenta", "noventa"};
const char* const kHundreds[] = {"",           "cento",      "duzentos",   "trezentos",  "quatrocentos",
                                 "quinhentos", "seiscentos", "setecentos", "oitocentos", "novecentos"};

struct Scale {
    const char* singular;
    const char* plural;
};
// Index 0 is the group of units; "mil" does not change in the plural.
const Scale kScales[] = {
    {"", ""}, {"mil", "mil"}, {"milhão", "milhões"}, {"bilhão", "bilhões"}, {"trilhão", "trilhões"}};

std::string BelowThousand(int n) {
    if (n == 100) return "cem";
    std::string out;
    auto join = [&out](const std::string& part) {
        if (part.empty()) return;
        out += out.empty() ? part : " e " + part;
    };
    join(kHundreds[n / 100]);
    int rest = n % 100;
    if (rest < 20) {
        join(kUnits[rest]);
    } else {
        join(kTens[rest / 10]);
        join(kUnits[rest % 10]);
    }
    return out;
}

// "e" joins the last group when it is below one hundred or a whole hundred
// ("mil e cinquenta", "mil e duzentos", but "mil duzentos e trinta").
bool JoinsWithE(int group) { return group < 100 || group % 100 == 0; }

// Cents of |value|, rounded half up from the decimal digits that print the
// value (the shortest text that reads back as it), not from its binary
// approximation: 1.005 is stored as 1.00499999... but is written 1.005.
long long CentsOf(double value) {
    if (std::isnan(value) || std::isinf(value))
        throw PrintError("Valor inválido para escrever por extenso.", "TExtenso: value is not a number");
    double magnitude = std::fabs(value);
    if (magnitude > TExtenso::kMaximo)
        throw PrintError("Valor fora da faixa para escrever por extenso (máximo 9.999.999.999.999,99).",
                         "TExtenso: value out of range");
    // Room for the smallest double written out in full ("0." and 323 zeros before
    // its digits), so a tiny amount rounds to cents like any other.
    char buf[400];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::fixed);
    if (ec != std::errc())
        throw PrintError("Valor inválido para escrever por extenso.", "TExtenso: value cannot be written");
    std::string_view digits(buf, static_cast<std::size_t>(end - buf));
    std::size_t dot = digits.find('.');
    std::string_view whole = digits.substr(0, dot);
    std::string_view fraction = dot == std::string_view::npos ? std::string_view{} : digits.substr(dot + 1);
    long long cents = 0;
    for (char c : whole) cents = cents * 10 + (c - '0');
    for (std::size_t i = 0; i < 2; ++i) cents = cents * 10 + (i < fraction.size() ? fraction[i] - '0' : 0);
    if (fraction.size() > 2 && fraction[2] >= '5') ++cents;
    return cents;
}

std::size_t Utf8Length(const std::string& s) {
    std::size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

}  // namespace

std::string NumeroPorExtenso(long long n) {
    if (n == 0) return "zero";
    if (n < 0) return "menos " + NumeroPorExtenso(-n);
    std::vector<int> groups;  // least significant first
    for (long long v = n; v > 0; v /= 1000) groups.push_back(static_cast<int>(v % 1000));
    std::string out;
    int lastNonZero = 0;
    while (groups[static_cast<std::size_t>(lastNonZero)] == 0) ++lastNonZero;
    for (int i = static_cast<int>(groups.size()) - 1; i >= 0; --i) {
        int g = groups[static_cast<std::size_t>(i)];
        if (g == 0) continue;
        std::string words;
        if (i == 1 && g == 1) words = "mil";  // "mil", not "um mil"
        else if (i == 0) words = BelowThousand(g);
        else words = BelowThousand(g) + " " + (g == 1 ? kScales[i].singular : kScales[i].plural);
        if (!out.empty()) out += (i == lastNonZero && JoinsWithE(g)) ? " e " : " ";
        out += words;
    }
    return out;
}

std::string TExtenso::Text() const {
    long long cents = CentsOf(value_);
    long long whole = cents / 100;
    long long fraction = cents % 100;
    auto blank = [](const std::string& s) { return s.find_first_not_of(' ') == std::string::npos; };
    auto withWord = [&](std::string words, const std::string& word) {
        return blank(word) ? words : words + " " + word;
    };

    std::string out;
    if (whole > 0 || fraction == 0) {
        std::string words = NumeroPorExtenso(whole);
        // Whole millions and above take "de": "um milhão de reais".
        bool takesDe = whole >= 1000000 && whole % 1000000 == 0;
        const std::string& currency = whole == 1 ? moedaSingular_ : moedaPlural_;
        if (takesDe && !blank(currency)) words += " de";
        out = withWord(words, currency);
    }
    if (fraction > 0) {
        std::string cent = withWord(NumeroPorExtenso(fraction), fraction == 1 ? centavoSingular_ : centavoPlural_);
        out = out.empty() ? cent : out + " e " + cent;
    }
    if (value_ < 0 && cents > 0) out = "menos " + out;
    return out;
}

std::vector<std::string> QuebraEmLinhas(const std::string& text, std::size_t width) {
    std::vector<std::string> lines;
    std::string line;
    std::size_t length = 0, start = 0;
    while (start < text.size()) {
        std::size_t stop = text.find(' ', start);
        if (stop == std::string::npos) stop = text.size();
        std::string word = text.substr(start, stop - start);
        start = stop + 1;
        if (word.empty()) continue;
        std::size_t w = Utf8Length(word);
        if (!line.empty() && length + 1 + w > width) {
            lines.push_back(line);
            line.clear();
            length = 0;
        }
        if (!line.empty()) {
            line += ' ';
            ++length;
        }
        line += word;
        length += w;
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

std::vector<std::string> TExtenso::Linhas(std::size_t width) const { return QuebraEmLinhas(Text(), width); }

}  // namespace print
