#pragma once
// The NF-e access key as SQL text, so the routines that make one are a single query each
// and a server engine runs them per row as the embedded one does.
#include <string>

namespace database::chave {

// The text's last `n` characters, or the text left-padded with zeros; a null gives zeros.
inline std::string Ultimos(const std::string& e, int n) {
    const std::string len = "LENGTH(" + e + ")", ns = std::to_string(n);
    return "CASE WHEN " + len + " > " + ns + " THEN SUBSTR(" + e + ", " + len + " - " + std::to_string(n - 1) +
           ") ELSE LPAD(NVL(" + e + ", '0'), " + ns + ", '0') END";
}

// `corpo` is a query whose column K holds the key's 43 digits; the result is the key with
// its check digit: modulo 11 over weights 2 to 9 from the right, remainders 0 and 1 give 0.
// K is grouped before its digits are read: a server's planner would otherwise put K's whole
// expression in place of each of the 43 digits and plan it 43 times (a second a call on
// PostgreSQL, every routine K calls inlined again each time); grouped, it is worked out once.
inline std::string ComDigito(const std::string& corpo) {
    std::string soma;
    for (int i = 0; i < 43; ++i) {
        if (i) soma += " + ";
        soma += "TO_NUMBER(SUBSTR(K, " + std::to_string(43 - i) + ", 1)) * " + std::to_string(2 + i % 8);
    }
    // 11 less the remainder, 11 and 10 giving 0: S read once, so planned once.
    return "SELECT K || TO_CHAR(MOD(MOD(11 - MOD(S, 11), 11), 10)) FROM (SELECT K, " + soma +
           " S FROM (SELECT K FROM (" + corpo + ") C0 GROUP BY K) C1) C2";
}

}  // namespace database::chave
