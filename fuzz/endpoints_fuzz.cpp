// Every endpoint over a real store (SQLite in a temporary folder), requests dispatched to
// the endpoint code in-process as the HTTP front does. Each input is a few requests, one a
// line: the endpoint's letter, then its query. The replies keep their fixed layout, never
// carry a password, an upload sent again is answered the same, and nothing escapes but the
// two failures the front turns into the endpoint's failure code.
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "Require.h"
#include "base/FixedWidth.h"
#include "endpoints/Accounts.h"
#include "endpoints/Endpoints.h"
#include "endpoints/Mailer.h"
#include "endpoints/PasswordHasher.h"
#include "endpoints/ProofCache.h"
#include "rules/Settlement.h"
#include "store/sqlite/SqliteStore.h"

using namespace zubrel;
using namespace zubrel::server;

namespace {

constexpr const char* kPassword = "secret-pw1";

class FixedClock final : public server::Clock {
  public:
    std::int64_t now() const override { return 1772704800; }  // 2026-03-05 10:00 UTC
};

using Handler = std::string (Endpoints::*)(const Query&);
struct Route {
    Handler handler;
    const char* failure;
};
const Route kRoutes[] = {
    {&Endpoints::playerInsert, " -1"},
    {&Endpoints::playerFind, " -1"},
    {&Endpoints::playerAttributes, "-1"},
    {&Endpoints::playerSetEmail, " -1"},
    {&Endpoints::playerSetPassword, " -1"},
    {&Endpoints::mailForgotPassword, " -1"},
    {&Endpoints::gameInsertLine, "-1"},
    {&Endpoints::gameRead, "-1"},
    {&Endpoints::rankRead, "-1"},
    {&Endpoints::messagesRead, "-1"},
    {&Endpoints::tournamentRead, "-1"},
    {&Endpoints::tournamentPlayerRead, "-1"},
    {&Endpoints::tournamentPlayerJoin, "-1"},
    {&Endpoints::tournamentGameStart, "-1"},
    {&Endpoints::tournamentGameSave, "-1"},
    {&Endpoints::starsRead, "-1"},
};
constexpr int kInsertLine = 6, kGameRead = 7;

// One store for the whole run: opening SQLite and hashing for every input would leave
// little time for the inputs themselves.
struct World {
    std::filesystem::path folder = [] {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "zubrel-fuzz-XXXXXX").string();
        return std::filesystem::path(mkdtemp(pattern.data()));
    }();
    FixedClock clock;
    SqliteStore store{(folder / "zubrel.db").string(), 2};
    PasswordHasher hasher{PasswordHasher::Cost{1, 8192}};
    ProofCache cache{clock};
    OutboxMailer mailer{folder / "outbox"};
    Accounts accounts{store, hasher, cache, mailer, clock, Accounts::Settings{}};
    Settlement settlement{store, clock};
    Endpoints endpoints{store, accounts, clock, settlement};
    World() {
        std::multimap<std::string, std::string> q{
            {"name", "Ana"}, {"pass", kPassword}, {"created", "2026-3-5_9:0:0"}};
        endpoints.playerInsert(Query(q));
    }
    ~World() { std::filesystem::remove_all(folder); }
};

World& world() {
    static World w;
    return w;
}

std::string decode(std::string_view s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '%' && i + 2 < s.size() &&
            std::isxdigit(static_cast<unsigned char>(s[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(s[i + 2]))) {
            out += static_cast<char>(std::stoi(std::string(s.substr(i + 1, 2)), nullptr, 16));
            i += 2;
        } else {
            out += s[i] == '+' ? ' ' : s[i];
        }
    }
    return out;
}

std::multimap<std::string, std::string> parseQuery(std::string_view q) {
    std::multimap<std::string, std::string> out;
    while (!q.empty()) {
        const std::size_t amp = q.find('&');
        const std::string_view pair = q.substr(0, amp);
        const std::size_t eq = pair.find('=');
        out.emplace(decode(pair.substr(0, eq)),
                    eq == std::string_view::npos ? "" : decode(pair.substr(eq + 1)));
        if (amp == std::string_view::npos) break;
        q.remove_prefix(amp + 1);
    }
    return out;
}

std::string call(int route, const std::multimap<std::string, std::string>& params) {
    try {
        return (world().endpoints.*kRoutes[route].handler)(Query(params));
    } catch (const MalformedQuery&) {
        return kRoutes[route].failure;
    } catch (const StoreError&) {
        return kRoutes[route].failure;
    }
}

std::vector<std::string> lines(const std::string& body) {
    std::vector<std::string> out;
    std::size_t from = 0;
    for (std::size_t at; (at = body.find("<br>", from)) != std::string::npos; from = at + 4)
        out.push_back(body.substr(from, at - from));
    return out;
}

void checkLayout(int route, const std::string& body, const std::string& input) {
    fuzz::require(body.find(kPassword) == std::string::npos, "no reply carries a password",
                  input + "\n=> " + body);
    fuzz::require(fixed::utf8Length(body).has_value(), "a reply is UTF-8", input + "\n=> " + body);
    if (route != kGameRead || body == "-1") return;
    const std::vector<std::string> rows = lines(body);
    fuzz::require(!rows.empty() && rows[0].size() == 4, "a list begins with its count", body);
    fuzz::require(std::stoll(rows[0]) == static_cast<long long>(rows.size()) - 1,
                  "the count is the rows' number", body);
    for (std::size_t i = 1; i < rows.size(); ++i) {
        fuzz::require(fixed::utf8Length(rows[i]) == fixed::utf8Length(rows[1]),
                      "every row of a list has the same width", body);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::size_t from = 0;
    for (int n = 0; n < 8 && from < input.size(); ++n) {
        std::size_t nl = input.find('\n', from);
        if (nl == std::string::npos) nl = input.size();
        const std::string_view line(input.data() + from, nl - from);
        from = nl + 1;
        if (line.empty()) continue;
        const int route = static_cast<unsigned char>(line[0]) % std::size(kRoutes);
        const auto params = parseQuery(line.substr(1));
        const std::string body = call(route, params);
        checkLayout(route, body, std::string(line));
        if (route == kInsertLine && body != "-1") {
            fuzz::require(call(route, params) == body, "an upload sent again is answered the same",
                          std::string(line) + "\n=> " + body);
        }
    }
    return 0;
}
