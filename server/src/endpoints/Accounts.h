#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "base/Clock.h"
#include "endpoints/Mailer.h"
#include "endpoints/PasswordHasher.h"
#include "endpoints/ProofCache.h"
#include "endpoints/ProofThrottle.h"
#include "model/Store.h"

namespace zubrel::server {

// Players and their secrets: registration, login, every proof, the e-mail and password
// changes and the forgotten-password mail.
//
// The game strips trailing blanks from the name and password it registers but sends the
// typed password, blanks and all, as every later proof. Names and passwords are therefore
// compared with trailing blanks removed (a text of blanks only is kept as it is, like the
// game does), or a player who typed one would be refused forever after registering.
class Accounts {
  public:
    struct Settings {
        std::int64_t oneTimeLifetime = 24 * 60 * 60;
        // At most one forgotten-password mail per player in this time; a repeat inside it
        // is answered as sent, the earlier mail's password being still valid.
        std::int64_t mailInterval = 15 * 60;
        // The game's preview player, who sees unpublished news: nobody registers it.
        std::string reservedName = "ZubrelPreview";
        // New players from one client address in an hour; 0: any (behind a proxy every
        // client has the proxy's address).
        std::int64_t registrationsPerHour = 10;
        ProofThrottle::Rule throttle;
        // Told of every proof that fails, with the player's number (0: no such player).
        std::function<void(std::int64_t playerId)> failedProof;
    };

    Accounts(Store& store, const PasswordHasher& hasher, ProofCache& cache, Mailer& mailer,
             const Clock& clock, Settings settings);

    static constexpr std::size_t kNameChars = 30;
    static constexpr std::size_t kEmailChars = 60;
    static constexpr std::size_t kMaxPasswordBytes = 128;

    enum class Registration { Created, NameTaken, Refused };
    struct RegisterOutcome {
        Registration status;
        std::int64_t playerId = 0;
    };
    // Refused too when the address registered its hour's players.
    RegisterOutcome registerPlayer(std::string_view name, std::string_view password,
                                   const std::string& created, std::string_view client = {});

    // from: who sent the request, for the throttle of wrong passwords.
    std::optional<PlayerRecord> login(std::string_view name, std::string_view password,
                                      const Requester& from = {});
    // The player, when the proof is theirs.
    std::optional<PlayerRecord> checkProof(std::int64_t playerId, std::string_view proof,
                                           const Requester& from = {});

    // For a proof the cache knows as right: the check the store makes with the insert (the
    // stored hash it was verified against, no block), so that it needs no read of its own.
    // nullptr: check it with checkProof.
    std::shared_ptr<const UploadProof> uploadProof(std::int64_t playerId, std::string_view proof,
                                                   const Requester& from = {});

    bool setEmail(std::int64_t playerId, std::string_view proof, std::string_view email,
                  const Requester& from = {});
    bool setPassword(std::int64_t playerId, std::string_view proof, std::string_view password,
                     const Requester& from = {});
    // A name and address that do not match count like a wrong password, so that guessing
    // a player's address is slowed down as guessing the password is.
    bool forgotPassword(std::string_view name, std::string_view email, std::string_view language,
                        const Requester& from = {});

  private:
    std::optional<PlayerRecord> proven(PlayerRecord player, std::string_view proof,
                                       const Requester& from);
    std::optional<PlayerRecord> verify(PlayerRecord player, std::string_view proof);
    // The one-time password alone, for a player who is blocked: a mailed one is taken
    // whatever strangers did.
    std::optional<PlayerRecord> verifyOneTime(PlayerRecord player, std::string_view proof);
    // A name or number that is nobody's still counts against the client's address.
    std::optional<PlayerRecord> unknownPlayer(const Requester& from);
    std::optional<PlayerRecord> refused(std::int64_t playerId) const;
    static bool isAcceptablePassword(std::string_view password);
    std::string oneTimePassword() const;

    Store& store_;
    const PasswordHasher& hasher_;
    ProofCache& cache_;
    Mailer& mailer_;
    const Clock& clock_;
    Settings settings_;
    ProofThrottle throttle_;
    // Proofs being hashed now, by player, proof and stored hash: of the requests that bring
    // one unknown proof at once (a game sending its waiting uploads, a login beside them) the
    // first hashes it and the others wait for its verdict, instead of each paying argon2's
    // time and memory on a worker of its own.
    struct Verdict {
        bool done = false;
        bool known = false;  // false: the hash failed to run
        bool right = false;
        std::condition_variable ready;
    };
    using Hashing = std::pair<ProofCache::Digest, std::string>;
    std::mutex hashingMutex_;
    std::map<Hashing, std::shared_ptr<Verdict>> hashing_;
    bool hashedOnce(const PlayerRecord& player, const std::string& proof);
};

}  // namespace zubrel::server
