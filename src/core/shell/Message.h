#pragma once
// Notices: every outcome message is asked for by a fixed English key and shown in the
// current language in the platform's message box.
#include <string>

#include "core/App.h"

namespace zubrel {

// The text for key in the current language, "" for an unknown key or language.
std::string messageText(const App& app, const std::string& key);

namespace core {

// Shows the notice for key; an unknown key shows nothing. Returns at once.
void showNotice(App& app, const std::string& key);
// A request the player asked for ended without a reply (status not 0): one notice that
// says whether the service could not be reached, could not prove who it is, or could not
// answer. Requests the game sends of itself stay silent and do not call this.
void noticeTransferFailed(App& app, const HttpReply& reply);

}  // namespace core

}  // namespace zubrel
