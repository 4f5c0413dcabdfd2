#pragma once
// Proving a database user's password against the users table: salted PBKDF2 hashes,
// compared in constant time. The password is never stored, logged or shown.
#include <string>

namespace forms {

// "pbkdf2-sha256$<iterations>$<salt hex>$<hash hex>" with a fresh random salt.
std::string GeraHashSenha(const std::string& senha, int iteracoes = 100000);
// A stored hash asking for more rounds than this is not ours: proving a password
// against it would hold the window for minutes.
inline constexpr int kMaxIteracoesSenha = 10'000'000;
bool ConfereHashSenha(const std::string& senha, const std::string& hash);
// Reads KORVA.USUARIO_BANCO on "Data_Base"; any failure (unknown user, bad hash,
// lost connection) answers false.
bool ConfereSenhaBanco(const std::string& usuario, const std::string& senha);

}  // namespace forms
