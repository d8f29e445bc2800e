#pragma once

#include <optional>
#include <string_view>

#include "Game.h"

namespace zubrel::server {

// Reads the game's 225-character upload line. Any deviation from the exact layout gives
// nullopt: a line the service cannot read field by field is not stored at all.
std::optional<GameRecord> parseUploadLine(std::string_view line);

}  // namespace zubrel::server
