#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "platform/Clock.h"

namespace zubrel {

// The login request: the name and password as typed, and the device token when there is one.
std::string playerFindUrl(const std::string& base, const std::string& name,
                          const std::string& password, const std::string& device = {});
// The registration request: name and password without trailing blanks, and the time of
// the request with numbers written without leading zeros ("2024-3-5_9:5:30").
std::string playerInsertUrl(const std::string& base, const std::string& name,
                            const std::string& password, const DateTime& created);

// The replies of both begin with one blank that is not part of the answer.
std::string removeFirstBlank(std::string_view body);

struct FoundPlayer {
    int zpn = 0;
    int xp = 0, level = 0, xpOver = 0, diffNext = 0;
    std::string email;
};
// A login reply (first blank already removed): the player, or nothing for "-1", a player
// number of 0 or below or one that cannot be read.
std::optional<FoundPlayer> readFindReply(std::string_view reply);

enum class InsertOutcome { Registered, NameTaken, Failed };
struct InsertReply {
    InsertOutcome outcome = InsertOutcome::Failed;
    int zpn = 0;
};
// A registration reply (first blank already removed): "-2" the name is taken, a player
// number above 0 the new player; "-1" and anything else is a failure of the service.
InsertReply readInsertReply(std::string_view reply);

}  // namespace zubrel
