#include "net/AccountRequests.h"

#include <limits>
#include <optional>

#include "core/shell/Text.h"
#include "net/FixedLine.h"
#include "net/PlayerReplies.h"
#include "net/ReplyReader.h"
#include "net/RequestUrl.h"

namespace zubrel {
namespace {

constexpr int kLineChars = 136;

std::optional<int> asInt(std::optional<long long> v) {
    if (!v || *v < std::numeric_limits<int>::min() || *v > std::numeric_limits<int>::max()) {
        return std::nullopt;
    }
    return static_cast<int>(*v);
}

}  // namespace

std::string playerAttributesReadUrl(const std::string& base, int zpn, const std::string& password,
                                    const std::string& device) {
    return RequestUrl(base, "PlayerAttributesReadV01.php")
        .number("idPlayer", zpn)
        .text("pass", password)
        .device(device)
        .str();
}

std::string playerSetEmailUrl(const std::string& base, int zpn, const std::string& email,
                              const std::string& password, const std::string& device) {
    return RequestUrl(base, "PlayerSetEmail.php")
        .number("idPlayer", zpn)
        .text("Email", email)
        .text("pass", password)
        .device(device)
        .str();
}

std::string playerSetPasswordUrl(const std::string& base, int zpn, const std::string& newPassword,
                                 const std::string& password, const std::string& device) {
    return RequestUrl(base, "PlayerSetPassword.php")
        .number("idPlayer", zpn)
        .text("Password", newPassword)
        .text("pass", password)
        .device(device)
        .str();
}

std::string mailForgotPasswordUrl(const std::string& base, const std::string& name,
                                  const std::string& email, const std::string& language,
                                  const std::string& device) {
    return RequestUrl(base, "MailForgotPassword.php")
        .text("name", core::trim(name))
        .text("Email", core::trim(email))
        .text("language", core::trim(language))
        .device(device)
        .str();
}

bool accountChangeDone(std::string_view body) {
    const std::string reply = removeFirstBlank(body);
    const auto n = readNumber(firstLine(reply));
    return n && *n != -1;
}

std::vector<PlayerAttributes> readPlayerAttributes(std::string_view body) {
    std::vector<PlayerAttributes> out;
    // The count may come shorter than its ten characters.
    const auto count = readNumber(FixedLine(firstLine(body)).raw(1, 10));
    const std::size_t br = body.find("<br>");
    if (!count || *count <= 0 || br == std::string_view::npos) return out;
    ReplyReader reader(body.substr(br + 4));
    FixedLine line;
    for (long long i = 0; i < *count && reader.next(line); ++i) {
        if (line.length() < kLineChars) continue;
        const auto zpn = asInt(line.number(1, 10));
        const auto xp = asInt(line.number(12, 10));
        const auto level = asInt(line.number(23, 10));
        const auto over = asInt(line.number(34, 10));
        const auto next = asInt(line.number(45, 10));
        if (!zpn || !xp || !level || !over || !next) continue;
        out.push_back({*zpn, *xp, *level, *over, *next, line.text(56, 20), line.text(77, 60)});
    }
    return out;
}

}  // namespace zubrel
