/*
 * Weighted check digits come from walking a text from its right end (from the left for the bank
 * account), adding digit times weight and turning the remainder of the sum into a digit. DigitAt
 * serves these walks and raises on a non-digit, except in DigitoModulo10e11, which skips such
 * characters. SHA1Texto and Codifica64 both start from LowBytes, one byte per character. The
 * functions share no state, so calls may come in any order.
 */
#include "shell/GlobalDigitos.h"

#include <openssl/evp.h>

#include <vector>

#include "platform/core/Format.h"
#include "platform/core/Utf8.h"
#include "shell/GlobalTexto.h"

namespace {

// One character to its digit through the platform's integer conversion, so a
// non-digit fails with its conversion error as the callers expect.
int DigitAt(std::string_view s, std::size_t i) { return core::StrToInt(s.substr(i, 1)); }

// The low byte of every character: the texts hashed and encoded are ASCII.
std::vector<unsigned char> LowBytes(std::string_view texto) {
    std::vector<unsigned char> bytes;
    bytes.reserve(texto.size());
    for (std::size_t pos = 0; pos < texto.size();)
        bytes.push_back(static_cast<unsigned char>(core::DecodeCodePoint(texto, pos) & 0xFF));
    return bytes;
}

// Modulo-10 digit of one field of the typed line, weights 2, 1, 2 ... from its right end.
int Modulo10Field(std::string_view field) {
    // A two-figure product adds its two figures: for "25", 5*2=10 gives 1 and 2*1 gives 2, so the
    // sum is 3 and the digit 7.
    int sum = 0, weight = 2;
    for (std::size_t i = field.size(); i-- > 0;) {
        int p = DigitAt(field, i) * weight;
        sum += p / 10 + p % 10;
        weight = weight == 2 ? 1 : 2;
    }
    return sum % 10 == 0 ? 0 : 10 - sum % 10;
}

}  // namespace

bool ValidaCodigoBarras(std::string_view codigoBarras) {
    if (codigoBarras.size() != 44) return false;
    int sum = 0, weight = 2;
    for (std::size_t i = 44; i-- > 0;) {
        // Index 4 holds the digit being checked. It is left out without advancing the weight, so
        // index 3 takes the weight index 4 would have had.
        if (i == 4) continue;
        sum += DigitAt(codigoBarras, i) * weight;
        weight = weight == 9 ? 2 : weight + 1;
    }
    int r = sum % 11;
    // Remainders 0 and 1 would give 11 and 10, which do not fit one position, so they become 1;
    // remainder 4 gives 7.
    int expected = (r == 0 || r == 1 || r == 10) ? 1 : 11 - r;
    return DigitAt(codigoBarras, 4) == expected;
}

bool ValidaLinhaDigitavel(std::string_view linhaDigitavel) {
    if (linhaDigitavel.size() != 47) return false;
    struct Field {
        std::size_t begin, length, digit;
    };
    // The digit stands right after its field: 0-8 with 9, 10-19 with 20, 21-30 with 31.
    for (Field f : {Field{0, 9, 9}, Field{10, 10, 20}, Field{21, 10, 31}})
        if (Modulo10Field(linhaDigitavel.substr(f.begin, f.length)) != DigitAt(linhaDigitavel, f.digit)) return false;
    return true;
}

std::string DigitoModulo11(std::string_view numero, int pesoMaximo, bool restoSimples) {
    int sum = 0, weight = 2;
    for (std::size_t i = numero.size(); i-- > 0;) {
        sum += DigitAt(numero, i) * weight;
        weight = weight >= pesoMaximo ? 2 : weight + 1;
    }
    int r = sum % 11;
    // "12" with pesoMaximo 9 sums 2*2 + 1*3 = 7: the plain remainder is "7", the check digit "4".
    // A plain remainder of 10 comes back as two characters.
    if (restoSimples) return std::to_string(r);
    int d = 11 - r;
    return std::to_string(d >= 10 ? 0 : d);
}

int DigitoModulo10e11(std::string_view numero, int modulo) {
    int sum = 0, weight = 2;
    for (std::size_t i = numero.size(); i-- > 0;) {
        char c = numero[i];
        // The weight stays put on a skipped character, so "1-2" gives the same digit as "12".
        if (c < '0' || c > '9') continue;
        int p = (c - '0') * weight;
        if (modulo == 10) {
            sum += p / 10 + p % 10;
            weight = weight == 2 ? 1 : 2;
        } else {
            sum += p;
            weight = weight == 9 ? 2 : weight + 1;
        }
    }
    if (sum < 1) return 0;
    if (modulo == 10) return sum % 10 == 0 ? 0 : 10 - sum % 10;
    if (modulo == 11) return sum % 11 <= 1 ? 0 : 11 - sum % 11;
    return 0;
}

std::string DigitoContaBradesco(std::string_view numero) {
    // These weights run from the left, so the text must first be padded to seven. "0000012" sums
    // 1*3 + 2*2 = 7 and gives "4".
    static const int weights[7] = {2, 7, 6, 5, 4, 3, 2};
    std::string n = ZerosEsquerda(numero, 7);
    int sum = 0;
    for (std::size_t i = 0; i < 7 && i < n.size(); ++i) sum += DigitAt(n, i) * weights[i];
    int r = sum % 11;
    return r <= 1 ? "0" : std::to_string(11 - r);
}

SHA1Digest SHA1Texto(std::string_view texto) {
    std::vector<unsigned char> bytes = LowBytes(texto);
    SHA1Digest digest{};
    unsigned int length = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, EVP_sha1(), nullptr);
    return digest;
}

std::string SHA1Hexa(const SHA1Digest& digest) {
    static const char* hex = "0123456789abcdef";
    std::string out;
    for (std::uint8_t b : digest) {
        out += hex[b >> 4];
        out += hex[b & 15];
    }
    return out;
}

std::string Codifica64(std::string_view texto) {
    static const char* alphabet = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz+/";
    std::string out;
    unsigned buffer = 0;
    int bits = 0;
    for (unsigned char b : LowBytes(texto)) {
        // Old bits may shift out of the unsigned buffer; only the lowest pending ones are read.
        // "A" (01000001) yields 010000, "G", then the left-over 01 filled with zeros to 010000,
        // again "G".
        buffer = (buffer << 8) | b;
        bits += 8;
        while (bits >= 6) {
            bits -= 6;
            out += alphabet[(buffer >> bits) & 63];
        }
    }
    if (bits > 0) out += alphabet[(buffer << (6 - bits)) & 63];
    return out;
}
