#pragma once
// Fixed-point money: a 64-bit integer of ten-thousandths, as the classic Currency.
//
// Sums and differences are exact; products and quotients use a 128-bit intermediate
// and round half to even to four decimals; anything out of range raises EOverflow.

#include <compare>
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

namespace core {

struct FormatSettings;

class Currency {
public:
    static constexpr std::int64_t Scale = 10000;

    constexpr Currency() = default;
    template <std::integral T>
    explicit Currency(T units) : raw_(FromInteger(static_cast<std::int64_t>(units))) {}
    explicit Currency(double value);           // half to even at four decimals
    explicit Currency(std::string_view text);  // Settings() decimal separator; EConvertError

    static constexpr Currency FromRaw(std::int64_t raw) {
        Currency c;
        c.raw_ = raw;
        return c;
    }
    // Parses "-1234,5678" style text (no thousands); more than four decimals round half to even.
    static bool TryParse(std::string_view text, char decimalSeparator, Currency& result);

    constexpr std::int64_t Raw() const { return raw_; }
    double ToDouble() const { return static_cast<double>(raw_) / Scale; }
    std::string ToString() const;  // shortest text, Settings() decimal separator
    std::string ToString(const FormatSettings& fs) const;

    Currency RoundToCentsHalfEven() const;
    Currency RoundToCentsHalfUp() const;  // .5 away from zero

    Currency operator-() const;
    Currency& operator+=(Currency other);
    Currency& operator-=(Currency other);
    Currency& operator*=(Currency other);
    Currency& operator*=(std::int64_t factor);
    Currency& operator/=(Currency other);
    Currency& operator/=(std::int64_t divisor);

    friend Currency operator+(Currency a, Currency b) { return a += b; }
    friend Currency operator-(Currency a, Currency b) { return a -= b; }
    friend Currency operator*(Currency a, Currency b) { return a *= b; }
    template <std::integral T>
    friend Currency operator*(Currency a, T b) {
        return a *= static_cast<std::int64_t>(b);
    }
    template <std::integral T>
    friend Currency operator*(T a, Currency b) {
        return b *= static_cast<std::int64_t>(a);
    }
    friend Currency operator/(Currency a, Currency b) { return a /= b; }
    template <std::integral T>
    friend Currency operator/(Currency a, T b) {
        return a /= static_cast<std::int64_t>(b);
    }
    // No silent truncation of a double factor: convert it to Currency first.
    template <std::floating_point T>
    friend Currency operator*(Currency, T) = delete;
    template <std::floating_point T>
    friend Currency operator*(T, Currency) = delete;
    template <std::floating_point T>
    friend Currency operator/(Currency, T) = delete;

    friend constexpr bool operator==(Currency, Currency) = default;
    friend constexpr auto operator<=>(Currency, Currency) = default;

private:
    static std::int64_t FromInteger(std::int64_t units);
    Currency RoundToCents(bool halfEven) const;

    std::int64_t raw_ = 0;
};

}  // namespace core
