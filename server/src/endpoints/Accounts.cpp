/*
 * Registers players, checks their proofs and makes the changes a proof allows. login and
 * checkProof find the record and hand it to proven, which asks the throttle, then the cache of
 * wrong proofs, then verify. verify tries the cache of right proofs, the stored hash and last the
 * one-time password. setEmail and setPassword go through checkProof; forgotPassword has a throttle
 * counter of its own and mails the password that verifyOneTime later accepts. Requests may run at
 * once: hashing_ and its verdicts are shared under hashingMutex_.
 */
#include "endpoints/Accounts.h"

#include <sodium.h>

#include <algorithm>

#include "base/FixedWidth.h"
#include "rules/Names.h"

namespace zubrel::server {
namespace {

using fixed::trimTrailingBlanks;

// No look-alike letters or digits: the player types it from a mail.
constexpr char kOneTimeAlphabet[] = "abcdefghjkmnpqrstuvwxyz23456789";
// Twelve characters out of 31 give about 59 bits. verifyOneTime also uses the length to sort out
// proofs that cannot be one-time passwords.
constexpr std::size_t kOneTimeChars = 12;

// Folds A to Z only, whatever the locale; bytes beyond ASCII must match exactly.
bool equalIgnoringAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// Any language other than exactly "SL" gets the English text.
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

// The store, hasher, cache, mailer and clock are held by reference and must outlive this object.
// throttle_ is built from settings_, so settings_ has to stay declared before it.
Accounts::Accounts(Store& store, const PasswordHasher& hasher, ProofCache& cache, Mailer& mailer,
                   const Clock& clock, Settings settings)
    : store_(store),
      hasher_(hasher),
      cache_(cache),
      mailer_(mailer),
      clock_(clock),
      settings_(std::move(settings)),
      throttle_(store, clock, settings_.throttle) {}

// The limit counts bytes, not characters. A text of blanks only passes here, so the methods that
// set a password refuse it themselves.
bool Accounts::isAcceptablePassword(std::string_view password) {
    return !password.empty() && password.size() <= kMaxPasswordBytes;
}

Accounts::RegisterOutcome Accounts::registerPlayer(std::string_view name, std::string_view password,
                                                   const std::string& created,
                                                   std::string_view client) {
    std::string cleanName = trimTrailingBlanks(name);
    std::string cleanPassword = trimTrailingBlanks(password);
    if (!fixed::isCarryableText(cleanName, kNameChars) ||
        !names::isRegistrable(cleanName, settings_.reservedName) ||
        !isAcceptablePassword(cleanPassword) ||
        cleanPassword.find_first_not_of(' ') == std::string::npos)
        return {Registration::Refused};
    // A slot of the address's hour, taken before the hash is made and given back when the
    // name is taken: only new players count.
    const std::int64_t perHour = settings_.registrationsPerHour;
    // Without a client address there is nobody to count against, so no limit applies.
    const bool limited = perHour > 0 && !client.empty();
    // With 10 an hour the interval is 360 seconds, and interval * perHour spans 3600. The lower
    // bound of 1 matters above 3600 an hour, where the division gives 0.
    const std::int64_t interval = limited ? std::max<std::int64_t>(1, 3600 / perHour) : 0;
    const std::string subject = "register:" + std::string(client);
    if (limited && !store_.takeRateSlot(subject, clock_.now(), interval, interval * perHour))
        return {Registration::Refused};
    // Hash before asking the store, so the name check and the insert are one statement.
    auto id = store_.insertPlayer(cleanName, hasher_.hash(cleanPassword), created, clock_.now());
    if (!id) {
        if (limited) store_.returnRateSlot(subject, interval);
        return {Registration::NameTaken};
    }
    return {Registration::Created, *id};
}

std::optional<PlayerRecord> Accounts::unknownPlayer(const Requester& from) {
    // Player 0 stands for nobody, so the throttle has only the sender to go by. A sender already
    // blocked is not counted further.
    const ProofThrottle::Check checked = throttle_.check(ProofThrottle::Counters::Proofs, 0, from);
    if (!checked.blocked) throttle_.failed(checked);
    return refused(0);
}

std::optional<PlayerRecord> Accounts::refused(std::int64_t playerId) const {
    // The callback is optional, and calling an empty std::function would throw. The number goes to
    // the callback alone; the caller gets the same nullopt for an unknown player and a wrong
    // proof.
    if (settings_.failedProof) settings_.failedProof(playerId);
    return std::nullopt;
}

std::optional<PlayerRecord> Accounts::login(std::string_view name, std::string_view password,
                                            const Requester& from) {
    std::string cleanName = trimTrailingBlanks(name);
    // An empty name skips the lookup but counts as an unknown player.
    auto player = cleanName.empty() ? std::nullopt : store_.playerByName(cleanName);
    if (!player) return unknownPlayer(from);
    return proven(std::move(*player), password, from);
}

std::optional<PlayerRecord> Accounts::checkProof(std::int64_t playerId, std::string_view proof,
                                                 const Requester& from) {
    // Numbers of 0 or below are never looked up, as 0 means no player.
    auto player = playerId <= 0 ? std::nullopt : store_.playerById(playerId);
    if (!player) return unknownPlayer(from);
    return proven(std::move(*player), proof, from);
}

std::shared_ptr<const UploadProof> Accounts::uploadProof(std::int64_t playerId,
                                                         std::string_view proof,
                                                         const Requester& from) {
    const std::string clean = trimTrailingBlanks(proof);
    if (playerId <= 0 || !isAcceptablePassword(clean)) return nullptr;
    const ProofCache::Digest key = cache_.digest(playerId, clean);
    // Only the digest can be asked for here, since the stored hash has not been read; admits
    // compares that later. A nullptr is no refusal and counts no failure: checkProof then decides.
    if (!cache_.holds(key)) return nullptr;
    auto out = std::make_shared<UploadProof>();
    out->playerSubject = ProofThrottle::playerSubject(playerId);
    out->addressSubject = throttle_.addressSubject(from.address);
    throttle_.deviceSubjects(playerId, from, out->tokenSubject, out->deviceAddressSubject);
    // Captures this, so the Accounts object must outlive every UploadProof it gave out. The key is
    // copied.
    out->admits = [this, key](const std::string& storedHash, const ProofFailures& player,
                              const ProofFailures& address, const ProofFailures& devices) {
        // All three must hold at the time of the call. Passing the stored hash to the cache means
        // that a proof verified against an earlier password no longer admits an upload.
        return throttle_.quiet(player, address) && throttle_.quiet(devices, {}) &&
               cache_.contains(key, storedHash);
    };
    return out;
}

std::optional<PlayerRecord> Accounts::proven(PlayerRecord player, std::string_view proof,
                                             const Requester& from) {
    const std::int64_t id = player.id;
    // Copied before player is moved away: the wrong proof has to be remembered with the hash it
    // was checked against.
    const std::string storedHash = player.passwordHash;
    const ProofThrottle::Check checked = throttle_.check(ProofThrottle::Counters::Proofs, id, from);
    if (checked.blocked) {
        // A blocked player's ordinary password is not tried, even when right. A failure here is
        // reported but adds nothing to the throttle.
        auto proved = verifyOneTime(std::move(player), proof);
        if (proved) throttle_.succeeded(checked);
        return proved ? proved : refused(id);
    }
    const std::string clean = trimTrailingBlanks(proof);
    // A proof that just failed fails again at once, and counts once.
    if (cache_.knownWrong(id, clean, storedHash)) return refused(id);
    auto proved = verify(std::move(player), proof);
    if (!proved) {
        cache_.rememberWrong(id, clean, storedHash);
        throttle_.failed(checked);
        return refused(id);
    }
    throttle_.succeeded(checked);
    return proved;
}

// Cheapest check first: a cached proof costs no hash. The record returned may differ from the one
// passed in, as a one-time password replaces its passwordHash.
std::optional<PlayerRecord> Accounts::verify(PlayerRecord player, std::string_view proof) {
    std::string clean = trimTrailingBlanks(proof);
    if (!isAcceptablePassword(clean)) return std::nullopt;
    if (cache_.contains(player.id, clean, player.passwordHash)) return player;
    if (hashedOnce(player, clean)) return player;
    return verifyOneTime(std::move(player), proof);
}

bool Accounts::hashedOnce(const PlayerRecord& player, const std::string& proof) {
    // The stored hash belongs to the key, so requests that read the player before and after a
    // password change do not share a verdict.
    const Hashing key{cache_.digest(player.id, proof), player.passwordHash};
    std::shared_ptr<Verdict> verdict;
    bool first = false;
    {
        std::lock_guard lock(hashingMutex_);
        // operator[] adds an empty pointer for a new key, and finding it empty is what makes this
        // request the first. Of three requests with the same proof, one hashes and two wait.
        auto& slot = hashing_[key];
        if (!slot) {
            slot = std::make_shared<Verdict>();
            first = true;
        }
        // The copy keeps the verdict alive for a waiter after the first request has erased the map
        // entry.
        verdict = slot;
    }
    if (!first) {
        std::unique_lock lock(hashingMutex_);
        // The condition covers spurious wake-ups and a verdict given before this thread began to
        // wait.
        verdict->ready.wait(lock, [&] { return verdict->done; });
        if (verdict->known) return verdict->right;
        // Released before hashing, which is slow and would hold up every other request that needs
        // the mutex.
        lock.unlock();
        return hasher_.verify(player.passwordHash, proof);
    }
    // Told even when the hash fails to run (no memory): the others then hash for themselves.
    struct Told {
        Accounts& accounts;
        const Hashing& key;
        Verdict& verdict;
        bool right = false;
        bool known = false;
        // Runs on return and on an exception alike, so no waiter is left hanging. The flags are
        // set and the entry erased under one lock: a newcomer either joins this verdict or starts
        // its own. told is declared after key and verdict and so is destroyed before them.
        ~Told() {
            {
                std::lock_guard lock(accounts.hashingMutex_);
                verdict.done = true;
                verdict.known = known;
                verdict.right = right;
                accounts.hashing_.erase(key);
            }
            verdict.ready.notify_all();
        }
    } told{*this, key, *verdict};
    told.right = hasher_.verify(player.passwordHash, proof);
    // Remembered before the others are told: one that comes after finds it in the cache.
    if (told.right) cache_.remember(player.id, proof, player.passwordHash);
    // Set last: if the hash or the cache throws, known stays false and the waiters do not take the
    // unset right for a refusal.
    told.known = true;
    return told.right;
}

std::optional<PlayerRecord> Accounts::verifyOneTime(PlayerRecord player, std::string_view proof) {
    // The tests that follow are cheap and come before the hash. A password whose expiry equals the
    // current second has already expired.
    std::string clean = trimTrailingBlanks(proof);
    // Only what could be one: a blocked player's proofs cost no hash otherwise.
    if (player.oneTimeHash.empty() || player.oneTimeExpires <= clock_.now() ||
        clean.size() != kOneTimeChars ||
        clean.find_first_not_of(kOneTimeAlphabet) != std::string::npos)
        return std::nullopt;
    // A one-time password from a forgotten-password mail: its first use makes it the
    // password. Two requests racing with it both succeed; only one promotes.
    if (!hasher_.verify(player.oneTimeHash, clean)) return std::nullopt;
    store_.promoteOneTimePassword(player.id, player.oneTimeHash);
    // Brings the local record in line with the promotion, so the cache entry below is tied to the
    // hash that is now the password's.
    player.passwordHash = player.oneTimeHash;
    player.oneTimeHash.clear();
    player.oneTimeExpires = 0;
    cache_.remember(player.id, clean, player.passwordHash);
    return player;
}

bool Accounts::setEmail(std::int64_t playerId, std::string_view proof, std::string_view email,
                        const Requester& from) {
    // Empty takes the address away; anything else is one plain address, so that the mail's
    // To: line can only ever name the player. The game sends the address as typed: blanks
    // after it are dropped, like the forgotten-password call does.
    std::string clean = trimTrailingBlanks(email);
    // trimTrailingBlanks keeps a text of blanks only, so it is emptied here and removes the
    // address too.
    if (clean.find_first_not_of(' ') == std::string::npos) clean.clear();
    if (!fixed::isCarryableText(clean, kEmailChars) ||
        (!clean.empty() && !names::isPlainEmail(clean)))
        return false;
    // Comes after the format check, so a malformed address costs no hash and does not count as a
    // wrong proof.
    auto player = checkProof(playerId, proof, from);
    if (!player) return false;
    store_.setEmail(player->id, clean);
    return true;
}

bool Accounts::setPassword(std::int64_t playerId, std::string_view proof, std::string_view password,
                           const Requester& from) {
    // Stored without trailing blanks because every later proof is trimmed before it is compared.
    std::string clean = trimTrailingBlanks(password);
    if (!isAcceptablePassword(clean) || clean.find_first_not_of(' ') == std::string::npos)
        return false;
    auto player = checkProof(playerId, proof, from);
    if (!player) return false;
    // The cache is asked with the stored hash, so replacing that hash retires the old password's
    // entries without clearing them.
    store_.setPasswordHash(player->id, hasher_.hash(clean));
    return true;
}

bool Accounts::forgotPassword(std::string_view name, std::string_view email,
                              std::string_view language, const Requester& from) {
    std::string cleanName = trimTrailingBlanks(name);
    std::string cleanEmail = trimTrailingBlanks(email);
    if (cleanName.empty() || cleanEmail.empty()) return false;
    // Looked up before the throttle is asked, which needs the player's number; an unknown name
    // goes in as 0.
    auto player = store_.playerByName(cleanName);
    // While blocked nothing is compared, so the reply tells nothing about the address.
    const ProofThrottle::Check checked =
        throttle_.check(ProofThrottle::Counters::Mail, player ? player->id : 0, from);
    if (checked.blocked) return false;
    // An unknown name, a player without an address and a wrong address get the same answer and
    // count the same.
    if (!player || player->email.empty() || !equalIgnoringAsciiCase(player->email, cleanEmail)) {
        throttle_.failed(checked);
        return false;
    }
    throttle_.succeeded(checked, false);

    std::int64_t now = clock_.now();
    // 0 means never mailed. With the default 900 seconds and a mail at 1000, a request at 1600 is
    // answered as sent without a new mail, and one at 1900 goes on.
    if (player->lastMailAt != 0 && now - player->lastMailAt < settings_.mailInterval) return true;

    std::string password = oneTimePassword();
    // Another request (another process) that mailed meanwhile wins; its mail stays valid.
    if (!store_.setOneTimePassword(player->id, hasher_.hash(password),
                                   now + settings_.oneTimeLifetime, now, player->lastMailAt))
        return true;
    // Sent only after the hash is stored, so that the password works when the mail arrives. The
    // plain password is not kept beyond this call.
    mailer_.send(oneTimeMail(*player, password, trimTrailingBlanks(language)));
    return true;
}

std::string Accounts::oneTimePassword() const {
    std::string out;
    // sizeof counts the terminating zero, hence the - 1: indexes run from 0 to 30.
    // randombytes_uniform draws them without the bias of a plain remainder.
    for (std::size_t i = 0; i < kOneTimeChars; ++i)
        out += kOneTimeAlphabet[randombytes_uniform(sizeof kOneTimeAlphabet - 1)];
    return out;
}

}  // namespace zubrel::server
