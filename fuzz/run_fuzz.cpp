// "Zubrel.run": whatever the file holds, a game read from it is one the turn rules allow
// (its counters within their ranges), and what the game writes of it reads back the same.
#include <cstdint>
#include <string>

#include "Require.h"
#include "game/RunningGame.h"

using namespace zubrel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto game = RunningGame::parse(text);
    if (!game) return 0;
    fuzz::require(game->NumberEnters >= 0 && game->NumberEnters <= game->GameType * 13,
                  "the entries fit the game type");
    fuzz::require(game->NumberRolls >= 0 && game->NumberRolls <= 3, "at most three rolls");
    fuzz::require(game->PlayerZPN >= -1, "a player number or none");
    const std::string written = game->serialize();
    const auto again = RunningGame::parse(written);
    fuzz::require(again && *again == *game, "the game written reads back the same", written);
    fuzz::require(again->PlayerName == game->PlayerName, "and so does its player's name", written);
    return 0;
}
