#pragma once
// A TLS server context for the loopback fakes: a self-signed certificate for 127.0.0.1 and
// localhost, valid for a month, written as PEM where the test's client can trust it.
#include <openssl/ssl.h>

#include <filesystem>

namespace testing_tls {

// The caller frees the context (SSL_CTX_free) and removes the file.
SSL_CTX* ServidorAutoassinado(const std::filesystem::path& pem);

}  // namespace testing_tls
