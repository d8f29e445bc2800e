#pragma once
// Notices: every outcome message is asked for by a fixed English key and shown in the
// current language in the platform's message box.
#include <string>

#include "core/App.h"

namespace zubrel {

// The text for key in the current language, "" for an unknown key or language.
std::string messageText(const App& app, const std::string& key);
// Shows the notice for key; an unknown key shows nothing. Returns at once.
void script_Message(App& app, const std::string& key);

}  // namespace zubrel
