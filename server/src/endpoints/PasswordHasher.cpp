/*
 * Turns passwords into argon2id hash strings and checks passwords against them through libsodium.
 * The constructor initialises the library, so an existing object is ready to use.
 */
#include "endpoints/PasswordHasher.h"

#include <sodium.h>

#include <stdexcept>

namespace zubrel::server {

PasswordHasher::PasswordHasher(Cost cost) : cost_(cost) {
    if (sodium_init() < 0) throw std::runtime_error("libsodium failed to initialise");
}

std::string PasswordHasher::hash(std::string_view password) const {
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(out, password.data(), password.size(), cost_.opsLimit, cost_.memLimit,
                              crypto_pwhash_ALG_ARGON2ID13) != 0)
        throw std::runtime_error("password hashing ran out of memory");
    // The result is zero-terminated text holding the salt and cost as well as the hash.
    return out;
}

bool PasswordHasher::verify(const std::string& storedHash, std::string_view password) const {
    // cost_ plays no part: the parameters are read from storedHash.
    return crypto_pwhash_str_verify(storedHash.c_str(), password.data(), password.size()) == 0;
}

}  // namespace zubrel::server
