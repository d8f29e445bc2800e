// The wrong-password throttle's half of SqliteStore.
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

}  // namespace zubrel::server
