#pragma once

#include <memory>
#include <string>

typedef struct ssl_ctx_st SSL_CTX;
typedef struct ssl_st SSL;

namespace zubrel::server {

// The server's TLS set-up: TLS 1.2 and 1.3 only, forward-secret AEAD suites in the server's
// order, no renegotiation, no compression.
class TlsContext {
  public:
    // Throws std::invalid_argument naming the file that cannot be used.
    TlsContext(const std::string& certFile, const std::string& keyFile);
    ~TlsContext();
    TlsContext(const TlsContext&) = delete;
    TlsContext& operator=(const TlsContext&) = delete;

    // A server session on the socket, or null when OpenSSL cannot make one.
    SSL* accept(int fd) const;

    // The TLS 1.2 suites as offered, best first (the TLS 1.3 ones are OpenSSL's three).
    static const char* const kTls12Suites;

  private:
    SSL_CTX* ctx_ = nullptr;
};

}  // namespace zubrel::server
