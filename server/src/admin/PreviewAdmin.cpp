/*
 * Creates an account under the preview name, or gives the existing one a new password. Name and
 * password are both checked before the store is touched, and only the password's hash is handed to
 * it. Insertion is tried first; if it yields no id, the name is looked up and that player's hash
 * replaced.
 */
#include "admin/PreviewAdmin.h"

#include <ctime>

#include "base/FixedWidth.h"
#include "base/Options.h"
#include "endpoints/Accounts.h"
#include "endpoints/PasswordHasher.h"
#include "rules/Names.h"

namespace zubrel::server {

int runPreviewAdmin(Store& store, const Clock& clock, const std::vector<std::string>& args,
                    std::istream& in, std::ostream& out, std::ostream& err) {
    if (args.size() > 1) {
        err << "zubrel-server admin: preview-player takes at most a name\n" << kPreviewUsage;
        return 2;
    }
    // The default comes from a freshly built Options, not from a running service's settings.
    const std::string name = args.empty() ? Options{}.previewName : args[0];
    if (!fixed::isCarryableText(name, Accounts::kNameChars) || !names::isRegistrable(name, "")) {
        err << "zubrel-server admin: not a name a player can have: " << name << "\n";
        return 2;
    }
    std::string line;
    std::getline(in, line);
    // getline drops only the line feed, so input with Windows line ends would otherwise leave a
    // carriage return in the password.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::string password = fixed::trimTrailingBlanks(line);
    if (password.empty() || password.find_first_not_of(' ') == std::string::npos ||
        password.size() > Accounts::kMaxPasswordBytes) {
        err << "zubrel-server admin: give the password (1 to 128 bytes, not only blanks) as "
               "the first line of standard input\n";
        return 2;
    }
    const std::string hash = PasswordHasher().hash(password);
    const std::int64_t now = clock.now();
    const std::time_t seconds = static_cast<std::time_t>(now);
    std::tm utc{};
    // UTC keeps the created text independent of the machine's time zone; it describes the same
    // instant as now, passed beside it.
    gmtime_r(&seconds, &utc);
    char created[32];
    std::strftime(created, sizeof created, "%Y-%m-%d %H:%M:%S", &utc);
    if (auto id = store.insertPlayer(name, hash, created, now)) {
        out << "preview player " << name << " is player " << *id << "\n";
        return 0;
    }
    // No id means the name is taken. If the exact spelling is not found either, the clash is with
    // a differently spelled name, and nobody's password is changed.
    auto player = store.playerByName(name);
    if (!player) {
        err << "zubrel-server admin: another spelling of " << name
            << " is taken by a player; give that spelling\n";
        return 1;
    }
    store.setPasswordHash(player->id, hash);
    out << "preview player " << name << " is player " << player->id << "; password set\n";
    return 0;
}

}  // namespace zubrel::server
