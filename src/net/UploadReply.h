#pragma once
#include <optional>
#include <string_view>

namespace zubrel {

// The service's answer to an upload: the echoed local id, the stored game's id and the
// player's experience and level.
struct UploadReply {
    long long localId = 0;
    long long gameId = 0;
    int xp = 0, level = 0, xpOver = 0, diffNext = 0;
};

// Whether the body is the refusal "-1".
bool uploadRefused(std::string_view body);
// The fields of an accepted upload; nothing when the body is cut short or damaged, so a
// reply that cannot be read changes nothing.
std::optional<UploadReply> readUploadReply(std::string_view body);

}  // namespace zubrel
