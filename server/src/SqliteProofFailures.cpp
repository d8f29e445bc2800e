// The wrong-password throttle's half of SqliteStore: failures, known devices, rates.
#include "SqliteLease.h"

namespace zubrel::server {

ProofFailures SqliteStore::proofFailures(const std::string& subject) {
    Lease db(*this);
    auto select =
        db->prepare("SELECT failures, blocked_until FROM proof_failures WHERE subject = ?1");
    select.bind(1, subject);
    ProofFailures out;
    if (select.step()) {
        out.failures = select.integer(0);
        out.blockedUntil = select.integer(1);
    }
    return out;
}

ProofFailures SqliteStore::addProofFailure(
    const std::string& subject, std::int64_t now, std::int64_t forgetAfter,
    const std::function<std::int64_t(std::int64_t failures)>& blockSeconds) {
    Writer db(*this);
    sqlite::Transaction transaction(*db);
    auto select = db->prepare("SELECT failures, last_at FROM proof_failures WHERE subject = ?1");
    select.bind(1, subject);
    ProofFailures out;
    out.failures = 1;
    if (select.step() && select.integer(1) + forgetAfter >= now)
        out.failures = select.integer(0) + 1;
    const std::int64_t block = blockSeconds(out.failures);
    out.blockedUntil = block > 0 ? now + block : 0;
    db->prepare(
          "INSERT INTO proof_failures (subject, failures, last_at, blocked_until) "
          "VALUES (?1, ?2, ?3, ?4) ON CONFLICT (subject) DO UPDATE SET failures = "
          "excluded.failures, "
          "last_at = excluded.last_at, blocked_until = excluded.blocked_until")
        .bind(1, subject)
        .bind(2, out.failures)
        .bind(3, now)
        .bind(4, out.blockedUntil)
        .run();
    transaction.commit();
    return out;
}

void SqliteStore::clearProofFailures(const std::string& subject) {
    Writer db(*this);
    db->prepare("DELETE FROM proof_failures WHERE subject = ?1").bind(1, subject).run();
}

std::int64_t SqliteStore::deviceSeenAt(std::int64_t playerId, const std::string& device) {
    Lease db(*this);
    auto select =
        db->prepare("SELECT seen_at FROM known_devices WHERE player_id = ?1 AND device = ?2");
    select.bind(1, playerId).bind(2, device);
    return select.step() ? select.integer(0) : 0;
}

void SqliteStore::rememberDevice(std::int64_t playerId, const std::string& device, std::int64_t now,
                                 std::int64_t forgetBefore) {
    Writer db(*this);
    sqlite::Transaction transaction(*db);
    db->prepare("DELETE FROM known_devices WHERE player_id = ?1 AND seen_at < ?2")
        .bind(1, playerId)
        .bind(2, forgetBefore)
        .run();
    db->prepare(
          "INSERT INTO known_devices (player_id, device, seen_at) VALUES (?1, ?2, ?3) "
          "ON CONFLICT (player_id, device) DO UPDATE SET seen_at = excluded.seen_at")
        .bind(1, playerId)
        .bind(2, device)
        .bind(3, now)
        .run();
    transaction.commit();
}

bool SqliteStore::takeRateSlot(const std::string& subject, std::int64_t now, std::int64_t interval,
                               std::int64_t window) {
    Writer db(*this);
    // next_at runs ahead of now by interval per event taken and falls back with time; an
    // event is allowed while it stays within window of now.
    db->prepare(
          "INSERT INTO rate_slots (subject, next_at) VALUES (?1, ?2 + ?3) "
          "ON CONFLICT (subject) DO UPDATE SET next_at = max(next_at, ?2) + ?3 "
          "WHERE max(next_at, ?2) + ?3 - ?2 <= ?4")
        .bind(1, subject)
        .bind(2, now)
        .bind(3, interval)
        .bind(4, window)
        .run();
    return sqlite3_changes(db->handle()) == 1;
}

void SqliteStore::returnRateSlot(const std::string& subject, std::int64_t interval) {
    Writer db(*this);
    db->prepare("UPDATE rate_slots SET next_at = next_at - ?2 WHERE subject = ?1")
        .bind(1, subject)
        .bind(2, interval)
        .run();
}

}  // namespace zubrel::server
