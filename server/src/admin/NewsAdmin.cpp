/*
 * Parses the words of an admin command and carries it out, either here for news or by handing the
 * remaining words to the backup, migration, tournament or preview-player code. The three runAdmin
 * overloads narrow down to the last one, which takes off an optional leading --db, checks the
 * command word and only then opens the store that the handler works on. Handlers write results to
 * out and complaints to err, and their return value becomes the exit code. A news message is
 * checked completely before it is inserted, so a refused one leaves the store as it was.
 */
#include "admin/NewsAdmin.h"

#include <charconv>
#include <filesystem>
#include <optional>
#include <sstream>

#include "admin/BackupAdmin.h"
#include "admin/MigrateAdmin.h"
#include "admin/NewsSpace.h"
#include "admin/PreviewAdmin.h"
#include "admin/TournamentAdmin.h"
#include "base/FixedWidth.h"
#include "base/Options.h"
#include "store/OpenStore.h"
#include "store/pg/Pg.h"

namespace zubrel::server {
namespace {

constexpr const char* kUsage =
    "usage: zubrel-server admin [--db FILE] news add YYYY-MM-DD TITLE_EN TITLE_SL\n"
    "                               POS_Y TEXT_EN TEXT_SL [POS_Y TEXT_EN TEXT_SL ...]\n"
    "       zubrel-server admin [--db FILE] news publish ID\n"
    "       zubrel-server admin [--db FILE] news list\n"
    "A new message is seen only by the preview player until it is published.\n";

// kUsage has to come first because it carries the word "usage:"; the tournament and preview texts
// begin with blanks of the same width so that their commands line up below it.
std::string adminUsage() {
    return std::string(kUsage) + kTournamentUsage + kPreviewUsage + kBackupUsage;
}

// Bounds the offset before it is narrowed to int and used in the sum inside news::fits, which
// applies the much tighter limit of the screen itself.
constexpr int kMaxPosY = 10000;

// Takes the whole string or nothing: "12x", "+5", " 5" and "" all give no value, as does a number
// too large for long long. A minus sign is accepted, so callers check the lower bound themselves.
std::optional<long long> integer(const std::string& s) {
    long long v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

bool leapYear(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// Accepts exactly the ten-character form YYYY-MM-DD and writes to item only once the whole date is
// known to exist. 2023-02-29 is refused because days[1] is 28 that year, while 2000-02-29 passes
// since 2000 is divisible by 400.
bool parseDate(const std::string& s, NewsItem& item) {
    if (s.size() != 10 || s[4] != '-' || s[7] != '-') return false;
    auto y = integer(s.substr(0, 4)), m = integer(s.substr(5, 2)), d = integer(s.substr(8, 2));
    if (!y || !m || !d || *y < 1 || *m < 1 || *m > 12 || *d < 1) return false;
    const int days[] = {
        31, leapYear(static_cast<int>(*y)) ? 29 : 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month was checked to be 1 to 12 above, which keeps this index inside the table.
    if (*d > days[*m - 1]) return false;
    item.year = static_cast<int>(*y);
    item.month = static_cast<int>(*m);
    item.day = static_cast<int>(*d);
    return true;
}

int wrongUse(std::ostream& err, const std::string& why) {
    err << "zubrel-server admin: " << why << "\n" << adminUsage();
    return 2;
}

// "%" fills the reply's fields and the game removes every one it reads.
bool hasFill(const std::string& text) {
    return text.find('%') != std::string::npos;
}

constexpr const char* kNoPercent =
    "\"%\" cannot reach the game (it is the fill character of the news reply); write "
    "\"percent\" or \"odstotkov\" instead";

// Three leading words and at least one triple make six the smallest count. Six words give one line
// and nine give two; eight leave 5 % 3 = 2 over and are refused.
int add(Store& store, const std::vector<std::string>& a, std::ostream& out, std::ostream& err) {
    // a: date, two titles, then triples
    if (a.size() < 6 || (a.size() - 3) % 3 != 0)
        return wrongUse(err, "news add needs a date, two titles and whole lines");
    NewsItem item;
    if (!parseDate(a[0], item)) return wrongUse(err, "not a date: " + a[0]);
    if (!fixed::isCarryableText(a[1], kNewsTitleChars) ||
        !fixed::isCarryableText(a[2], kNewsTitleChars))
        return wrongUse(err, "a title is at most 40 characters of text");
    if (hasFill(a[1]) || hasFill(a[2])) return wrongUse(err, kNoPercent);
    item.titleEN = a[1];
    item.titleSL = a[2];
    for (std::size_t k = 3; k < a.size(); k += 3) {
        auto posY = integer(a[k]);
        // This check must come before the casts to int below, as integer returns a long long.
        if (!posY || *posY < 0 || *posY > kMaxPosY)
            return wrongUse(err, "not a vertical position: " + a[k]);
        if (!fixed::isCarryableText(a[k + 1], kNewsLineChars) ||
            !fixed::isCarryableText(a[k + 2], kNewsLineChars))
            return wrongUse(err, "a line is at most 250 characters of text");
        if (hasFill(a[k + 1]) || hasFill(a[k + 2])) return wrongUse(err, kNoPercent);
        // Both languages share one offset, so each must fit there on its own. A one-row text at
        // 774 ends at exactly 800 and passes; at 775 it is refused.
        for (const std::string* text : {&a[k + 1], &a[k + 2]}) {
            if (news::fits(static_cast<int>(*posY), *text)) continue;
            return wrongUse(
                err, "the line \"" + *text + "\" at " + a[k] + " px does not fit the messages " +
                         "screen: wrapped it needs " + std::to_string(news::rowsNeeded(*text)) +
                         " rows of " + std::to_string(news::kRowHeight) + " px, and the text " +
                         "area is " + std::to_string(news::kTextHeight) + " px high");
        }
        item.lines.push_back({static_cast<int>(*posY), a[k + 1], a[k + 2]});
    }
    // The value printed is what insertNews returns, so a script can pick it up from out.
    out << store.insertNews(item) << "\n";
    return 0;
}

int publish(Store& store, const std::vector<std::string>& a, std::ostream& out, std::ostream& err) {
    if (a.size() != 1) return wrongUse(err, "news publish needs one message number");
    auto id = integer(a[0]);
    if (!id) return wrongUse(err, "not a message number: " + a[0]);
    // A well-formed number the store does not accept is a refusal (1), unlike a malformed one
    // above, which is wrong use (2) and prints the usage.
    if (!store.setNewsStatus(*id, kNewsPublished)) {
        err << "zubrel-server admin: no message " << *id << "\n";
        return 1;
    }
    out << "published " << *id << "\n";
    return 0;
}

int list(Store& store, std::ostream& out) {
    const NewsSet set = store.readNews();
    out << "version " << set.version << "\n";
    for (const NewsItem& item : set.items) {
        char date[16];
        // The ten characters of a date and the closing zero need 11 of the 16 bytes; snprintf cuts
        // off rather than writing past the end.
        std::snprintf(date, sizeof date, "%04d-%02d-%02d", item.year, item.month, item.day);
        out << item.id << "\t" << (item.status == kNewsPublished ? "published" : "preview") << "\t"
            << date << "\t" << item.titleEN << "\t" << item.lines.size() << " lines\n";
    }
    return 0;
}

}  // namespace

// The temporary clock lives until the full call expression ends, so passing it by reference is
// fine as long as nothing keeps the reference afterwards.
int runAdmin(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    return runAdmin(args, out, err, SystemClock());
}

int runAdmin(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
             const Clock& clock) {
    // With no input to read, preview-player finds an empty password on this path and refuses;
    // callers that want that command must use the overload with in.
    std::istringstream nothing;
    return runAdmin(args, nothing, out, err, clock);
}

int runAdmin(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
             std::ostream& err, const Clock& clock) {
    std::size_t i = 0;
    std::string database;
    // The option counts only as the very first word and only with a value behind it. From here on
    // i is the index of the command word, 0 or 2.
    if (i + 1 < args.size() && args[i] == "--db") {
        database = args[i + 1];
        i += 2;
    }
    // backup works from the database's name rather than an opened store, so it branches off before
    // openStore. The default folder is only named here, not created as it is further down.
    if (i < args.size() && args[i] == "backup") {
        if (database.empty())
            database = (std::filesystem::path(defaultDataFolder()) / "zubrel.db").string();
        return runBackupAdmin(database, {args.begin() + static_cast<long>(i + 1), args.end()}, out,
                              err);
    }
    const bool tournament = i < args.size() && args[i] == "tournament";
    const bool preview = i < args.size() && args[i] == "preview-player";
    const bool migrate = i < args.size() && args[i] == "migrate-to";
    // news needs a second word, and this test guarantees it before args[i + 1] is read below. The
    // other commands may stand alone, since their handlers judge the remaining words.
    if (!tournament && !preview && !migrate && (i + 1 >= args.size() || args[i] != "news"))
        return wrongUse(err, "unknown command");
    const bool notNews = tournament || preview || migrate;
    const std::string command = notNews ? "" : args[i + 1];
    // Skips one word for the other commands and two for news: with "--db x news add D ...", i is
    // 2, command is args[3] and rest begins at D.
    const std::vector<std::string> rest(args.begin() + static_cast<long>(notNews ? i + 1 : i + 2),
                                        args.end());
    // Checked before the try block so that a mistyped command neither creates the data folder nor
    // opens a database.
    if (!notNews && command != "add" && command != "publish" && command != "list")
        return wrongUse(err, "unknown news command: " + command);
    try {
        if (database.empty()) {
            std::filesystem::path folder = defaultDataFolder();
            std::filesystem::create_directories(folder);
            database = (folder / "zubrel.db").string();
        }
        // Migration takes the source as a file name and must leave before openStore; a PostgreSQL
        // address given as --db is turned away because the source has to be SQLite.
        if (migrate) {
            if (pg::isUrl(database)) return wrongUse(err, "migrate-to moves a SQLite --db");
            return runMigrateTo(database, rest, out, err);
        }
        // opened owns the store and has to stay in scope until the handler returns, because store
        // is only a reference into it.
        auto opened = openStore(database, 1);
        Store& store = *opened;
        if (tournament) return runTournamentAdmin(store, clock, rest, out, err);
        if (preview) return runPreviewAdmin(store, clock, rest, in, out, err);
        if (command == "add") return add(store, rest, out, err);
        if (command == "publish") return publish(store, rest, out, err);
        return list(store, out);
    } catch (const std::exception& e) {
        // Failures thrown while preparing the folder, opening the store or running a handler end
        // here as a message and exit code 1.
        err << "zubrel-server admin: " << e.what() << "\n";
        return 1;
    }
}

}  // namespace zubrel::server
