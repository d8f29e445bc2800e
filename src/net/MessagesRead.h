#pragma once
// The read of the service's news messages.
#include <string_view>

#include "core/App.h"

namespace zubrel {

namespace net {

// Sends "MessagesRead.php?" when a network is present; otherwise nothing.
void requestNews(App& app);
// Reads the reply that answers the last read, when it is complete.
void receiveNews(App& app, const HttpReply& reply);
// Replaces the held messages with those of the body the player may see, then writes the
// file. A body without a readable version and line count changes nothing.
void readNews(App& app, std::string_view body);

}  // namespace net

}  // namespace zubrel
