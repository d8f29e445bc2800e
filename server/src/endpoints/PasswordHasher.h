#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zubrel::server {

// argon2id via libsodium. The cost is fixed per service; a stored hash carries its own
// parameters, so lowering the cost for tests never weakens hashes made in production.
class PasswordHasher {
  public:
    struct Cost {
        unsigned long long opsLimit;
        std::size_t memLimit;
    };
    // 19 MiB and 2 passes: the OWASP floor for argon2id. libsodium's interactive preset
    // (64 MiB) would multiply by every parallel upload.
    static constexpr Cost kProduction{2, 19u * 1024u * 1024u};

    explicit PasswordHasher(Cost cost = kProduction);
    virtual ~PasswordHasher() = default;

    std::string hash(std::string_view password) const;
    virtual bool verify(const std::string& storedHash, std::string_view password) const;

  private:
    Cost cost_;
};

}  // namespace zubrel::server
