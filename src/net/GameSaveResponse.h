#pragma once
#include "core/App.h"

namespace zubrel {

namespace net {

// The reply to one upload: on success the player's experience is updated and saved and
// the game leaves the local list; "-1" shows "Database Error" and keeps it.
void takeUploadReply(App& app, const HttpReply& reply);

// Remembers the local id of the game just saved while a tournament game was played, so
// that only the reply for that game hands on to the tournament.
void rememberTournamentUpload(App& app);
// Whether an accepted upload with this echoed local id is the tournament game's.
bool isTournamentUpload(const App& app, long long localId);

}  // namespace net

}  // namespace zubrel
