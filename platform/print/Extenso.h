#pragma once
// Amounts written out in Brazilian Portuguese ("mil duzentos e trinta reais e
// cinco centavos"). Set Value, read Text. The currency words can be changed;
// blank currency words give plain numbers (a day or a year in words).
#include <cstddef>
#include <string>
#include <vector>

namespace print {

class TExtenso {
public:
    double Value() const { return value_; }
    void SetValue(double v) { value_ = v; }

    const std::string& MoedaSingular() const { return moedaSingular_; }
    void SetMoedaSingular(std::string v) { moedaSingular_ = std::move(v); }
    const std::string& MoedaPlural() const { return moedaPlural_; }
    void SetMoedaPlural(std::string v) { moedaPlural_ = std::move(v); }
    const std::string& CentavoSingular() const { return centavoSingular_; }
    void SetCentavoSingular(std::string v) { centavoSingular_ = std::move(v); }
    const std::string& CentavoPlural() const { return centavoPlural_; }
    void SetCentavoPlural(std::string v) { centavoPlural_ = std::move(v); }

    // The value, rounded half up to cents from its decimal digits (1,005 is
    // "um real e um centavo", as the figure prints 1,01), in words (lower case,
    // with accents). Raises PrintError for NaN, infinity and magnitudes above
    // kMaximo.
    std::string Text() const;
    // Text() split into lines of at most `width` characters for the form's
    // lines; a word is never cut (a word longer than a line stands alone).
    std::vector<std::string> Linhas(std::size_t width) const;

    // The largest amount a NUMBER(15,2) column holds.
    static constexpr double kMaximo = 9999999999999.99;

private:
    double value_ = 0;
    std::string moedaSingular_ = "real";
    std::string moedaPlural_ = "reais";
    std::string centavoSingular_ = "centavo";
    std::string centavoPlural_ = "centavos";
};

// `text` in lines of at most `width` characters (counted as characters, not
// bytes), breaking only between words.
std::vector<std::string> QuebraEmLinhas(const std::string& text, std::size_t width);

// Words for a whole number below 10^15 ("dois milhões e quinhentos mil").
std::string NumeroPorExtenso(long long n);

}  // namespace print
