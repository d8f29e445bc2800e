#pragma once
#include <string>

#include "core/state/ResultsState.h"
#include "platform/Clock.h"

namespace zubrel {

inline constexpr int kUploadLineLength = 225;

namespace net {

// The fixed-width line that carries one stored game to the service: format, type, local
// id, player, play and sending date-times, result, the 68 cells and the end mark "L".
std::string uploadLine(const ResultRecord& record, const DateTime& sent);

// The upload request: the line under "L00" and the proof of the record's player, with the
// device token when there is one.
std::string uploadUrl(const std::string& base, const ResultRecord& record, const DateTime& sent,
                      const std::string& password, const std::string& device = {});

}  // namespace net

// A number right-aligned in width with "0" filling on the left; a sign stays after the
// filling (-5 in width 3 is "0-5").
std::string zeroFilled(long long value, int width);

}  // namespace zubrel
