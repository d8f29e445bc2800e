#pragma once
// The read of the service's news messages.
#include <string_view>

#include "core/App.h"

namespace zubrel {

// Sends "MessagesRead.php?" when a network is present; otherwise nothing.
void script_MessageLoadDBHTTPCall(App& app);
// Reads the reply that answers the last read, when it is complete.
void script_MessageLoadDBHTTPReceive(App& app, const HttpReply& reply);
// Replaces the held messages with those of the body the player may see, then writes the
// file. A body without a readable version and line count changes nothing.
void script_MessageLoadDBRead(App& app, std::string_view body);

}  // namespace zubrel
