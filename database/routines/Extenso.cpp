// Stand-in of KORVA.EXTENSO: an amount of money in Portuguese words, as the printed
// documents write it ("mil quinhentos e trinta reais e vinte e cinco centavos").
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "database/routines/Builders.h"
#include "database/routines/Routines.h"
#include "platform/core/Decimal.h"

namespace database {

namespace {

const char* const kUnidades[] = {"zero",  "um",     "dois",    "três",     "quatro",    "cinco",    "seis",
                                 "sete",  "oito",   "nove",    "dez",      "onze",      "doze",     "treze",
                                 "quatorze", "quinze", "dezesseis", "dezessete", "dezoito", "dezenove"};
const char* const kDezenas[] = {"", "", "vinte", "trinta", "quarenta", "cinquenta", "sessenta", "setenta", "oitenta",
                                "noventa"};
const char* const kCentenas[] = {"",           "cento",      "duzentos",  "trezentos", "quatrocentos",
                                 "quinhentos", "seiscentos", "setecentos", "oitocentos", "novecentos"};

// 1..999.
std::string Grupo(int n) {
    if (n == 100) return "cem";
    std::vector<std::string> partes;
    if (n >= 100) partes.push_back(kCentenas[n / 100]);
    const int resto = n % 100;
    if (resto >= 20) {
        partes.push_back(kDezenas[resto / 10]);
        if (resto % 10) partes.push_back(kUnidades[resto % 10]);
    } else if (resto > 0) {
        partes.push_back(kUnidades[resto]);
    }
    std::string r;
    for (const std::string& p : partes) r += (r.empty() ? "" : " e ") + p;
    return r;
}

// A whole number in words (0 gives "zero"); "mil", never "um mil".
std::string Inteiro(std::uint64_t n) {
    if (n == 0) return "zero";
    struct Escala {
        std::uint64_t valor;
        const char *singular, *plural;
    };
    static const Escala escalas[] = {{1000000000000ULL, "trilhão", "trilhões"},
                                     {1000000000ULL, "bilhão", "bilhões"},
                                     {1000000ULL, "milhão", "milhões"},
                                     {1000ULL, "mil", "mil"}};
    std::string r;
    std::uint64_t resto = n;
    for (const Escala& e : escalas) {
        const std::uint64_t g = resto / e.valor;
        if (g == 0) continue;
        resto %= e.valor;
        std::string parte = e.valor == 1000 && g == 1 ? std::string() : Inteiro(g) + " ";
        parte += g == 1 ? e.singular : e.plural;
        if (e.valor == 1000 && g == 1) parte = "mil";
        r += (r.empty() ? "" : " ") + parte;
    }
    // The last group joins with "e" when it is below a hundred or whole hundreds.
    if (resto > 0) r += (r.empty() ? "" : (resto < 100 || resto % 100 == 0) ? " e " : " ") + Grupo(int(resto));
    return r;
}

}  // namespace

std::string ValorPorExtenso(double valor) {
    const bool negativo = valor < 0;
    const auto centavosTotal = static_cast<std::uint64_t>(std::llround(std::fabs(core::RoundDecimal(valor, 2)) * 100.0));
    const std::uint64_t reais = centavosTotal / 100, centavos = centavosTotal % 100;
    std::string r;
    if (reais > 0 || centavos == 0) {
        r = Inteiro(reais);
        // Whole millions and above take "de": "um milhão de reais".
        if (reais >= 1000000 && reais % 1000000 == 0) r += " de";
        r += reais == 1 ? " real" : " reais";
    }
    if (centavos > 0) r += (r.empty() ? "" : " e ") + Inteiro(centavos) + (centavos == 1 ? " centavo" : " centavos");
    return negativo ? "menos " + r : r;
}

void RegisterExtenso(db::RoutineRegistry& registry) {
    registry.Register(builders::Function("KORVA.EXTENSO", db::FieldType::String, {{"P_VALOR", db::FieldType::Float}},
                                         [](db::RoutineCall& c) {
                                             if (c.Arg(0).IsNull()) return;
                                             c.result = db::Value(ValorPorExtenso(builders::Number(c.Arg(0))));
                                         }));
}

}  // namespace database
