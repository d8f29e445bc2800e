#include "ServerInstance.h"

#include <filesystem>

#include "base/PrivateFiles.h"
#include "store/OpenStore.h"
#include "store/pg/Pg.h"

namespace zubrel::server {
namespace {

// Where the database is; nothing is touched.
std::filesystem::path databaseFile(const Options& options) {
    if (!options.database.empty()) return options.database;
    return std::filesystem::path(defaultDataFolder()) / "zubrel.db";
}

// The database file is made 0600 before SQLite opens it: its -wal and -shm files take
// the mode of the database. Only before: POSIX locks belong to the process and end with the
// close of any descriptor of the file, so opening and closing it once SQLite holds it drops
// SQLite's shared lock, and the next admin command that closes its connection would take
// the WAL, and every write after, away from under the service.
std::string databasePath(const Options& options) {
    if (pg::isUrl(options.database)) return options.database;
    std::filesystem::path path = databaseFile(options);
    if (options.database.empty()) makePrivateFolder(path.parent_path());
    makePrivateFile(path);
    for (const char* suffix : {"-wal", "-shm"}) {
        std::filesystem::path companion = path.string() + suffix;
        std::error_code ignored;
        if (std::filesystem::exists(companion, ignored))
            std::filesystem::permissions(companion, std::filesystem::perms::owner_read |
                                                        std::filesystem::perms::owner_write);
    }
    return path.string();
}

std::unique_ptr<Mailer> makeMailer(const Options& options, const std::string& database) {
    if (!options.mailCommand.empty()) return std::make_unique<CommandMailer>(options.mailCommand);
    std::filesystem::path outbox = options.outbox;
    if (outbox.empty())
        outbox = pg::isUrl(database) ? std::filesystem::path(defaultDataFolder()) / "outbox"
                                     : std::filesystem::path(database).parent_path() / "outbox";
    return std::make_unique<OutboxMailer>(outbox);
}

Accounts::Settings accountSettings(const Options& options, AccessLog& log) {
    Accounts::Settings settings;
    settings.reservedName = options.previewName;
    settings.throttle.freePerAddress = options.failuresPerAddress;
    settings.registrationsPerHour = options.registrationsPerAddress;
    settings.failedProof = [&log](std::int64_t playerId) { log.failedProof(playerId); };
    return settings;
}

}  // namespace

ServerInstance::ServerInstance(const Options& options, const Clock& clock, std::ostream& log,
                               PasswordHasher::Cost cost)
    : log_(log, clock),
      store_(openStore(databasePath(options), options.threads + 1, options.dbTimeout)),
      hasher_(cost),
      cache_(clock),
      mailer_(makeMailer(options, databaseFile(options).string())),
      accounts_(*store_, hasher_, cache_, *mailer_, clock, accountSettings(options, log_)),
      settlement_(*store_, clock),
      endpoints_(*store_, accounts_, clock, settlement_) {
    Service::Settings settings;
    settings.host = options.host;
    settings.port = options.port;
    settings.certFile = options.tlsCert;
    settings.keyFile = options.tlsKey;
    settings.threads = options.threads;
    settings.loops = options.loops;
    settings.maxPerAddress = options.maxPerAddress;
    settings.idleTimeoutSeconds = options.idleTimeout;
    settings.webFolder = options.webFolder;
    service_ = std::make_unique<Service>(settings, endpoints_, log_);
}

}  // namespace zubrel::server
