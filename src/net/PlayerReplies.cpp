#include "net/PlayerReplies.h"

#include <limits>

#include "core/shell/Text.h"
#include "net/FixedLine.h"
#include "net/ReplyReader.h"
#include "net/RequestUrl.h"

namespace zubrel {
namespace {

int clampInt(long long v) {
    if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

}  // namespace

std::string playerFindUrl(const std::string& base, const std::string& name,
                          const std::string& password, const std::string& device) {
    return RequestUrl(base, "PlayerFindV02.php")
        .text("name", name)
        .text("pass", password)
        .device(device)
        .str();
}

std::string playerInsertUrl(const std::string& base, const std::string& name,
                            const std::string& password, const DateTime& t) {
    const std::string created = std::to_string(t.year) + "-" + std::to_string(t.month) + "-" +
                                std::to_string(t.day) + "_" + std::to_string(t.hour) + ":" +
                                std::to_string(t.minute) + ":" + std::to_string(t.second);
    return RequestUrl(base, "PlayerInsertV01.php")
        .text("name", core::trim(name))
        .text("pass", core::trim(password))
        .raw("created", created)
        .str();
}

std::string removeFirstBlank(std::string_view body) {
    std::string s(body);
    const std::size_t at = s.find(' ');
    if (at != std::string::npos) s.erase(at, 1);
    return s;
}

std::optional<FoundPlayer> readFindReply(std::string_view reply) {
    const FixedLine line(firstLine(reply));
    const auto zpn = line.number(1, 10);
    // Player numbers start at 1: a 0 names nobody, and would log in a player who has no
    // account and whose password could not be kept.
    if (!zpn || *zpn <= 0 || *zpn > std::numeric_limits<int>::max()) return std::nullopt;
    // Fields the line does not reach read as 0 and "".
    FoundPlayer p;
    p.zpn = static_cast<int>(*zpn);
    p.xp = clampInt(line.numberOr0(12, 10));
    p.level = clampInt(line.numberOr0(23, 10));
    p.xpOver = clampInt(line.numberOr0(34, 10));
    p.diffNext = clampInt(line.numberOr0(45, 10));
    p.email = line.text(56, 60);
    return p;
}

InsertReply readInsertReply(std::string_view reply) {
    const auto n = readNumber(firstLine(reply));
    if (n == -2) return {InsertOutcome::NameTaken, 0};
    if (n && *n > 0 && *n <= std::numeric_limits<int>::max()) {
        return {InsertOutcome::Registered, static_cast<int>(*n)};
    }
    return {InsertOutcome::Failed, 0};
}

}  // namespace zubrel
