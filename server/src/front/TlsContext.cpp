/*
 * Builds one OpenSSL server context from a certificate chain and its PEM key, then makes a session
 * from it for each socket. The constructor sets the protocol rules before it loads the files, and
 * any step that fails there ends in an exception. accept reports failure with null instead.
 */
#include "front/TlsContext.h"

#include <openssl/err.h>
#include <openssl/ssl.h>

#include <stdexcept>

namespace zubrel::server {

// ECDHE or DHE key exchange, AES-GCM or ChaCha20-Poly1305: no CBC, no static RSA.
const char* const TlsContext::kTls12Suites =
    "ECDHE-ECDSA-AES128-GCM-SHA256:ECDHE-RSA-AES128-GCM-SHA256:"
    "ECDHE-ECDSA-AES256-GCM-SHA384:ECDHE-RSA-AES256-GCM-SHA384:"
    "ECDHE-ECDSA-CHACHA20-POLY1305:ECDHE-RSA-CHACHA20-POLY1305:"
    "DHE-RSA-AES128-GCM-SHA256:DHE-RSA-AES256-GCM-SHA384:DHE-RSA-CHACHA20-POLY1305";

namespace {

// Takes the oldest error queued on this thread and drops the rest, so a later failure does not
// report a stale one. With an empty queue the text stays "unknown error".
std::string lastError() {
    unsigned long code = ERR_get_error();
    char text[256] = "unknown error";
    if (code) ERR_error_string_n(code, text, sizeof text);
    ERR_clear_error();
    return text;
}

}  // namespace

TlsContext::TlsContext(const std::string& certFile, const std::string& keyFile) {
    ctx_ = SSL_CTX_new(TLS_server_method());
    if (!ctx_) throw std::runtime_error("TLS: " + lastError());
    // Frees the context here because the destructor does not run when a constructor throws.
    auto fail = [this](const std::string& what) {
        std::string text = what + ": " + lastError();
        SSL_CTX_free(ctx_);
        ctx_ = nullptr;
        throw std::invalid_argument(text);
    };
    SSL_CTX_set_min_proto_version(ctx_, TLS1_2_VERSION);
    SSL_CTX_set_max_proto_version(ctx_, TLS1_3_VERSION);
    if (SSL_CTX_set_cipher_list(ctx_, kTls12Suites) != 1) fail("TLS suites");
    if (SSL_CTX_set_ciphersuites(
            ctx_, "TLS_AES_128_GCM_SHA256:TLS_AES_256_GCM_SHA384:TLS_CHACHA20_POLY1305_SHA256") !=
        1)
        fail("TLS 1.3 suites");
    if (SSL_CTX_set1_groups_list(ctx_, "X25519:P-256:P-384:ffdhe2048") != 1) fail("TLS groups");
    // The DHE suites need parameters; OpenSSL picks them itself with this on.
    SSL_CTX_set_dh_auto(ctx_, 1);
    SSL_CTX_set_options(
        ctx_, SSL_OP_CIPHER_SERVER_PREFERENCE | SSL_OP_NO_RENEGOTIATION | SSL_OP_NO_COMPRESSION);
    // Resumption by tickets alone: a shared session cache is one more lock for every
    // handshake and every close.
    SSL_CTX_set_session_cache_mode(ctx_, SSL_SESS_CACHE_OFF);
    // A write may take only part of the data, and a retry may pass the same bytes from another
    // address, which OpenSSL otherwise rejects.
    SSL_CTX_set_mode(ctx_, SSL_MODE_ENABLE_PARTIAL_WRITE | SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER |
                               SSL_MODE_RELEASE_BUFFERS);
    if (SSL_CTX_use_certificate_chain_file(ctx_, certFile.c_str()) != 1)
        fail("cannot use the certificate " + certFile);
    if (SSL_CTX_use_PrivateKey_file(ctx_, keyFile.c_str(), SSL_FILETYPE_PEM) != 1)
        fail("cannot use the key " + keyFile);
    if (SSL_CTX_check_private_key(ctx_) != 1)
        fail("the key " + keyFile + " does not belong to " + certFile);
}

TlsContext::~TlsContext() {
    SSL_CTX_free(ctx_);
}

// The handshake has not run yet when this returns. The caller frees the session and still closes
// fd, which SSL_set_fd does not take over.
SSL* TlsContext::accept(int fd) const {
    SSL* ssl = SSL_new(ctx_);
    if (!ssl) return nullptr;
    if (SSL_set_fd(ssl, fd) != 1) {
        SSL_free(ssl);
        return nullptr;
    }
    SSL_set_accept_state(ssl);
    return ssl;
}

}  // namespace zubrel::server
