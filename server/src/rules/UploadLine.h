#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "model/Game.h"

namespace zubrel::server {

// Reads the game's 225-character upload line. Any deviation from the exact layout gives
// nullopt: a line the service cannot read field by field is not stored at all.
std::optional<GameRecord> parseUploadLine(std::string_view line);

// The game stamps its games with the device's local clock, so the service allows for time
// zones ahead of its own UTC clock, and for a clock turned back an hour between play and
// sending. Offline games arrive late by design; only dates before the game existed are
// impossible.
inline constexpr DateTime kEarliestPlay{2010, 1, 1, 0, 0, 0};
inline constexpr std::int64_t kFutureSlack = 24 * 60 * 60;
inline constexpr std::int64_t kClockChangeSlack = 60 * 60;

// A game that can have been played and sent as the line says, by the service's clock now
// (seconds since the epoch, UTC): a local id of 1 or more, played on or after
// kEarliestPlay, not played more than a day after now, and not played after it was sent.
bool isPlausibleUpload(const GameRecord& game, std::int64_t now);

}  // namespace zubrel::server
