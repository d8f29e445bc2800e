#include "net/UploadReply.h"

#include <limits>

#include "net/FixedLine.h"
#include "net/ReplyReader.h"

namespace zubrel {
namespace {

bool fitsInt(long long v) {
    return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
}

}  // namespace

bool uploadRefused(std::string_view body) {
    return readNumber(FixedLine(firstLine(body)).raw(1, 10)) == -1;
}

std::optional<UploadReply> readUploadReply(std::string_view body) {
    const FixedLine line(firstLine(body));
    const auto localId = line.number(1, 10);
    const auto gameId = line.number(11, 10);
    const auto xp = line.number(22, 10);
    const auto level = line.number(33, 10);
    const auto over = line.number(44, 10);
    const auto next = line.number(55, 10);
    if (!localId || !gameId || !xp || !level || !over || !next) return std::nullopt;
    if (*localId <= 0 || !fitsInt(*localId) || !fitsInt(*xp) || !fitsInt(*level) ||
        !fitsInt(*over) || !fitsInt(*next)) {
        return std::nullopt;
    }
    return UploadReply{*localId,
                       *gameId,
                       static_cast<int>(*xp),
                       static_cast<int>(*level),
                       static_cast<int>(*over),
                       static_cast<int>(*next)};
}

}  // namespace zubrel
