#include "endpoints/Endpoints.h"

namespace zubrel::server {

// The game asks with an empty query; the whole set goes to everybody, and the game itself
// keeps preview messages for the preview player.
std::string Endpoints::messagesRead(const Query&) {
    return newsReply(store_.readNews());
}

}  // namespace zubrel::server
