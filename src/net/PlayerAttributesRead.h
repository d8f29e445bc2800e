#pragma once
// The background read of the experience values, passwords and e-mail addresses of the
// current player and of the other players kept on the device.
#include <string_view>

#include "core/App.h"

namespace zubrel {

namespace net {

// Sends the read for the current player when a network is present; otherwise nothing.
void requestPlayerAttributes(App& app);
// Reads the reply that answers the last read, when it is complete.
void receivePlayerAttributes(App& app, const HttpReply& reply);
// Takes over every line that names the current player or an other player, then writes the
// settings file. A password field of filling only leaves the kept password as it is.
void takePlayerAttributes(App& app, std::string_view body);

}  // namespace net

}  // namespace zubrel
