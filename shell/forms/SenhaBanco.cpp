/*
 * Turns a password into a self-describing text of scheme, rounds, salt and derived key, and later
 * proves a typed password by deriving again with the rounds and salt read from that text.
 * ConfereSenhaBanco fetches the stored text for a user and hands it to ConfereHashSenha, which
 * takes it apart and repeats Deriva. Both directions share Deriva and the hex format, so a change
 * to either makes the hashes already stored fail.
 */
#include "shell/forms/SenhaBanco.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/core/Text.h"
#include "shell/forms/SenhaBanco.sql.h"
#include "platform/db/Query.h"
#include "shell/GlobalSessao.h"

namespace forms {

namespace {

std::string Hex(const std::vector<unsigned char>& b) {
    static const char* d = "0123456789abcdef";
    std::string s;
    for (unsigned char c : b) {
        s += d[c >> 4];
        s += d[c & 15];
    }
    return s;
}

// Accepts lower-case digits only, as Hex writes them: "0a" gives 10, "0A" is refused. On false,
// out may hold the bytes read so far.
bool DeHex(const std::string& s, std::vector<unsigned char>& out) {
    if (s.size() % 2) return false;
    auto v = [](char c) { return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1; };
    out.clear();
    for (size_t i = 0; i < s.size(); i += 2) {
        int a = v(s[i]), b = v(s[i + 1]);
        if (a < 0 || b < 0) return false;
        out.push_back(static_cast<unsigned char>(a * 16 + b));
    }
    return true;
}

std::vector<unsigned char> Deriva(const std::string& senha, const std::vector<unsigned char>& sal, int iteracoes) {
    std::vector<unsigned char> out(32);
    if (PKCS5_PBKDF2_HMAC(senha.data(), int(senha.size()), sal.data(), int(sal.size()), iteracoes, EVP_sha256(),
                          int(out.size()), out.data()) != 1)
        throw core::Exception("PBKDF2 failed");
    return out;
}

}  // namespace

std::string GeraHashSenha(const std::string& senha, int iteracoes) {
    // The same limit as in ConfereHashSenha, so a hash made here is not refused there for its
    // rounds.
    if (iteracoes <= 0 || iteracoes > kMaxIteracoesSenha) throw core::Exception("PBKDF2 iteration count out of range");
    std::vector<unsigned char> sal(16);
    if (RAND_bytes(sal.data(), int(sal.size())) != 1) throw core::Exception("RAND_bytes failed");
    return "pbkdf2-sha256$" + std::to_string(iteracoes) + "$" + Hex(sal) + "$" + Hex(Deriva(senha, sal, iteracoes));
}

bool ConfereHashSenha(const std::string& senha, const std::string& hash) {
    auto partes = core::SplitString(hash, "$");
    if (partes.size() != 4 || partes[0] != "pbkdf2-sha256") return false;
    int iteracoes = 0;
    try {
        iteracoes = std::stoi(partes[1]);
    } catch (...) {
        return false;
    }
    std::vector<unsigned char> sal, esperado;
    // The rounds and the 32-byte length are proved before Deriva runs; the length also keeps the
    // comparison below inside both buffers.
    if (iteracoes <= 0 || iteracoes > kMaxIteracoesSenha || partes[2].empty() || !DeHex(partes[2], sal) ||
        !DeHex(partes[3], esperado) || esperado.size() != 32)
        return false;
    auto obtido = Deriva(senha, sal, iteracoes);
    return CRYPTO_memcmp(obtido.data(), esperado.data(), obtido.size()) == 0;
}

bool ConfereSenhaBanco(const std::string& usuario, const std::string& senha) {
    try {
        auto q = NovaQuery(SenhaBanco_sql::SENHA_HASH);
        q->ParamByName("USUARIO")->SetAsString(usuario);
        q->Open();
        if (q->IsEmpty()) return false;
        return ConfereHashSenha(senha, q->FieldByName("SENHA_HASH")->AsString());
    } catch (...) {
        return false;
    }
}

}  // namespace forms
