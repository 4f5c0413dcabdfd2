#include "testing/tls/ServidorTls.h"

#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <stdexcept>
#include <utility>

namespace testing_tls {

SSL_CTX* ServidorAutoassinado(const std::filesystem::path& pem) {
    // P-256, not RSA: a 2048-bit RSA key took ~0.2 s of CPU to make (its primes searched
    // for), and a fake starts a server per test; each server keeps a key of its own.
    EVP_PKEY* chave = EVP_EC_gen("P-256");
    X509* x = X509_new();
    X509_set_version(x, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(x), 1);
    X509_gmtime_adj(X509_getm_notBefore(x), -3600);
    X509_gmtime_adj(X509_getm_notAfter(x), 86400 * 30);
    X509_set_pubkey(x, chave);
    X509_NAME* nome = X509_get_subject_name(x);
    X509_NAME_add_entry_by_txt(nome, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1,
                               0);
    X509_set_issuer_name(x, nome);
    X509V3_CTX v3;
    X509V3_set_ctx_nodb(&v3);
    X509V3_set_ctx(&v3, x, x, nullptr, nullptr, 0);
    for (auto [nid, valor] : {std::pair{NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost"},
                              std::pair{NID_basic_constraints, "critical,CA:TRUE"}}) {
        X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &v3, nid, valor);
        X509_add_ext(x, ext, -1);
        X509_EXTENSION_free(ext);
    }
    X509_sign(x, chave, EVP_sha256());
    FILE* f = std::fopen(pem.c_str(), "w");
    if (!f) {
        X509_free(x);
        EVP_PKEY_free(chave);
        throw std::runtime_error("cannot write " + pem.string());
    }
    PEM_write_X509(f, x);
    std::fclose(f);
    SSL_CTX* ctx = SSL_CTX_new(TLS_server_method());
    SSL_CTX_use_certificate(ctx, x);
    SSL_CTX_use_PrivateKey(ctx, chave);
    X509_free(x);
    EVP_PKEY_free(chave);
    return ctx;
}

}  // namespace testing_tls
