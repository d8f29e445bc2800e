#pragma once

#include <string>
#include <vector>

#include "model/Store.h"
#include "rules/Experience.h"

// Reply bodies, laid out field by field as the game reads them. The game removes the first
// blank of short replies and of the find reply before it reads positions, so those begin
// with one.
namespace zubrel::server::replies {

std::string shortReply(const std::string& code);
std::string find(const PlayerRecord& player, const LevelStanding& standing);
std::string attributes(const PlayerRecord& player, const LevelStanding& standing);
std::string upload(std::int64_t localId, std::int64_t gameId, std::int64_t xp,
                   const LevelStanding& standing);
std::string games(const std::vector<StoredGame>& rows);

}  // namespace zubrel::server::replies
