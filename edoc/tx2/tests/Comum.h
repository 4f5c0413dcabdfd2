#pragma once
// What the TX2 tests read alike: the golden files and the fields of the written lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace tx2_tests {

inline std::filesystem::path GoldenPath(const std::string& nome) {
    return std::filesystem::path(KORVA_TEST_SOURCE_DIR) / "tests" / "golden" / nome;
}

inline std::string Golden(const std::string& nome) {
    std::ifstream f(GoldenPath(nome), std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// Whether the lines hold exactly `linha`.
inline bool Tem(const std::vector<std::string>& linhas, const std::string& linha) {
    return std::find(linhas.begin(), linhas.end(), linha) != linhas.end();
}

// Whether a line sets `campo` ("campo=...") or is the bare field.
inline bool TemCampo(const std::vector<std::string>& linhas, const std::string& campo) {
    return std::any_of(linhas.begin(), linhas.end(),
                       [&](const std::string& l) { return l.rfind(campo + "=", 0) == 0 || l == campo; });
}

// The value of the first line that sets `campo`; "" when none does.
inline std::string Valor(const std::vector<std::string>& linhas, const std::string& campo) {
    for (const std::string& l : linhas)
        if (l.rfind(campo + "=", 0) == 0) return l.substr(campo.size() + 1);
    return {};
}

// A value of two decimals in cents; anything else fails the test.
inline std::int64_t Centavos(const std::string& valor) {
    const auto ponto = valor.find('.');
    EXPECT_NE(ponto, std::string::npos) << valor;
    EXPECT_EQ(valor.size() - ponto - 1, 2u) << valor;
    return std::stoll(valor.substr(0, ponto)) * 100 + std::stoll(valor.substr(ponto + 1));
}

}  // namespace tx2_tests
