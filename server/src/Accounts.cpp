#include "Accounts.h"

#include <sodium.h>

#include "FixedWidth.h"
#include "Names.h"

namespace zubrel::server {
namespace {

using fixed::trimTrailingBlanks;

bool equalIgnoringAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

MailMessage oneTimeMail(const PlayerRecord& player, const std::string& password,
                        std::string_view language) {
    MailMessage m;
    m.to = player.email;
    if (language == "SL") {
        m.subject = "Zubrel: enkratno geslo";
        m.body = "Pozdravljen, " + player.name +
                 "!\r\n\r\nNekdo (upajmo, da ti) je zahteval novo geslo za Zubrel. "
                 "V enem dnevu se prijavi s tem enkratnim geslom:\r\n\r\n    " +
                 password +
                 "\r\n\r\nPrva prijava z njim ga naredi za tvoje geslo. Do takrat staro geslo "
                 "še deluje; če novega nisi zahteval, to sporočilo prezri.\r\n";
    } else {
        m.subject = "Zubrel: your one-time password";
        m.body = "Hello " + player.name +
                 ",\r\n\r\nsomeone (hopefully you) asked for a new Zubrel password. "
                 "Log in within a day with this one-time password:\r\n\r\n    " +
                 password +
                 "\r\n\r\nThe first login with it makes it your password. Until then your old "
                 "password keeps working; if you did not ask, just ignore this mail.\r\n";
    }
    return m;
}

}  // namespace

Accounts::Accounts(Store& store, const PasswordHasher& hasher, ProofCache& cache, Mailer& mailer,
                   const Clock& clock, Settings settings)
    : store_(store),
      hasher_(hasher),
      cache_(cache),
      mailer_(mailer),
      clock_(clock),
      settings_(std::move(settings)),
      throttle_(store, clock, settings_.throttle) {}

bool Accounts::isAcceptablePassword(std::string_view password) {
    return !password.empty() && password.size() <= kMaxPasswordBytes;
}

Accounts::RegisterOutcome Accounts::registerPlayer(std::string_view name, std::string_view password,
                                                   const std::string& created) {
    std::string cleanName = trimTrailingBlanks(name);
    std::string cleanPassword = trimTrailingBlanks(password);
    if (!fixed::isCarryableText(cleanName, kNameChars) ||
        !names::isRegistrable(cleanName, settings_.reservedName) ||
        !isAcceptablePassword(cleanPassword) ||
        cleanPassword.find_first_not_of(' ') == std::string::npos)
        return {Registration::Refused};
    // Hash before asking the store, so the name check and the insert are one statement.
    auto id = store_.insertPlayer(cleanName, hasher_.hash(cleanPassword), created, clock_.now());
    if (!id) return {Registration::NameTaken};
    return {Registration::Created, *id};
}

std::optional<PlayerRecord> Accounts::unknownPlayer(std::string_view client) {
    if (!throttle_.blocked(0, client)) throttle_.failed(0, client);
    return refused(0);
}

std::optional<PlayerRecord> Accounts::refused(std::int64_t playerId) const {
    if (settings_.failedProof) settings_.failedProof(playerId);
    return std::nullopt;
}

std::optional<PlayerRecord> Accounts::login(std::string_view name, std::string_view password,
                                            std::string_view client) {
    std::string cleanName = trimTrailingBlanks(name);
    auto player = cleanName.empty() ? std::nullopt : store_.playerByName(cleanName);
    if (!player) return unknownPlayer(client);
    return proven(std::move(*player), password, client);
}

std::optional<PlayerRecord> Accounts::checkProof(std::int64_t playerId, std::string_view proof,
                                                 std::string_view client) {
    auto player = playerId <= 0 ? std::nullopt : store_.playerById(playerId);
    if (!player) return unknownPlayer(client);
    return proven(std::move(*player), proof, client);
}

std::shared_ptr<const UploadProof> Accounts::uploadProof(std::int64_t playerId,
                                                         std::string_view proof,
                                                         std::string_view client) {
    const std::string clean = trimTrailingBlanks(proof);
    if (playerId <= 0 || !isAcceptablePassword(clean)) return nullptr;
    const ProofCache::Digest key = cache_.digest(playerId, clean);
    if (!cache_.holds(key)) return nullptr;
    auto out = std::make_shared<UploadProof>();
    out->playerSubject = ProofThrottle::playerSubject(playerId);
    out->addressSubject = throttle_.addressSubject(client);
    out->admits = [this, key](const std::string& storedHash, const ProofFailures& player,
                              const ProofFailures& address) {
        return throttle_.quiet(player, address) && cache_.contains(key, storedHash);
    };
    return out;
}

std::optional<PlayerRecord> Accounts::proven(PlayerRecord player, std::string_view proof,
                                             std::string_view client) {
    const std::int64_t id = player.id;
    const std::string storedHash = player.passwordHash;
    const ProofThrottle::Check checked = throttle_.check(id, client);
    if (checked.blocked) return refused(id);
    const std::string clean = trimTrailingBlanks(proof);
    // A proof that just failed fails again at once, and counts once.
    if (cache_.knownWrong(id, clean, storedHash)) return refused(id);
    auto proved = verify(std::move(player), proof);
    if (!proved) {
        cache_.rememberWrong(id, clean, storedHash);
        throttle_.failed(id, client);
        return refused(id);
    }
    throttle_.succeeded(id, checked);
    return proved;
}

std::optional<PlayerRecord> Accounts::verify(PlayerRecord player, std::string_view proof) {
    std::string clean = trimTrailingBlanks(proof);
    if (!isAcceptablePassword(clean)) return std::nullopt;
    if (cache_.contains(player.id, clean, player.passwordHash)) return player;
    if (hasher_.verify(player.passwordHash, clean)) {
        cache_.remember(player.id, clean, player.passwordHash);
        return player;
    }
    // A one-time password from a forgotten-password mail: its first use makes it the
    // password. Two requests racing with it both succeed; only one promotes.
    if (!player.oneTimeHash.empty() && player.oneTimeExpires > clock_.now() &&
        hasher_.verify(player.oneTimeHash, clean)) {
        store_.promoteOneTimePassword(player.id, player.oneTimeHash);
        player.passwordHash = player.oneTimeHash;
        player.oneTimeHash.clear();
        player.oneTimeExpires = 0;
        cache_.remember(player.id, clean, player.passwordHash);
        return player;
    }
    return std::nullopt;
}

bool Accounts::setEmail(std::int64_t playerId, std::string_view proof, std::string_view email,
                        std::string_view client) {
    // Empty takes the address away; anything else is one plain address, so that the mail's
    // To: line can only ever name the player. The game sends the address as typed: blanks
    // after it are dropped, like the forgotten-password call does.
    std::string clean = trimTrailingBlanks(email);
    if (clean.find_first_not_of(' ') == std::string::npos) clean.clear();
    if (!fixed::isCarryableText(clean, kEmailChars) ||
        (!clean.empty() && !names::isPlainEmail(clean)))
        return false;
    auto player = checkProof(playerId, proof, client);
    if (!player) return false;
    store_.setEmail(player->id, clean);
    return true;
}

bool Accounts::setPassword(std::int64_t playerId, std::string_view proof, std::string_view password,
                           std::string_view client) {
    std::string clean = trimTrailingBlanks(password);
    if (!isAcceptablePassword(clean) || clean.find_first_not_of(' ') == std::string::npos)
        return false;
    auto player = checkProof(playerId, proof, client);
    if (!player) return false;
    store_.setPasswordHash(player->id, hasher_.hash(clean));
    return true;
}

bool Accounts::forgotPassword(std::string_view name, std::string_view email,
                              std::string_view language) {
    std::string cleanName = trimTrailingBlanks(name);
    std::string cleanEmail = trimTrailingBlanks(email);
    if (cleanName.empty() || cleanEmail.empty()) return false;
    auto player = store_.playerByName(cleanName);
    if (!player || player->email.empty() || !equalIgnoringAsciiCase(player->email, cleanEmail))
        return false;

    std::int64_t now = clock_.now();
    if (player->lastMailAt != 0 && now - player->lastMailAt < settings_.mailInterval) return true;

    std::string password = oneTimePassword();
    // Another request (another process) that mailed meanwhile wins; its mail stays valid.
    if (!store_.setOneTimePassword(player->id, hasher_.hash(password),
                                   now + settings_.oneTimeLifetime, now, player->lastMailAt))
        return true;
    mailer_.send(oneTimeMail(*player, password, trimTrailingBlanks(language)));
    return true;
}

std::string Accounts::oneTimePassword() const {
    // No look-alike letters or digits: the player types it from a mail.
    static constexpr char kAlphabet[] = "abcdefghjkmnpqrstuvwxyz23456789";
    std::string out;
    for (int i = 0; i < 12; ++i) out += kAlphabet[randombytes_uniform(sizeof kAlphabet - 1)];
    return out;
}

}  // namespace zubrel::server
