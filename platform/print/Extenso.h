#pragma once
// Amounts written out in Brazilian Portuguese ("mil duzentos e trinta reais e
// cinco centavos"). Set Value, read Text. The currency words can be changed;
// blank currency words give plain numbers (a day or a year in words).
#include <string>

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

    // The value, rounded half up to cents, in words (lower case, with accents).
    std::string Text() const;

private:
    double value_ = 0;
    std::string moedaSingular_ = "real";
    std::string moedaPlural_ = "reais";
    std::string centavoSingular_ = "centavo";
    std::string centavoPlural_ = "centavos";
};

// Words for a whole number below 10^15 ("dois milhões e quinhentos mil").
std::string NumeroPorExtenso(long long n);

}  // namespace print
