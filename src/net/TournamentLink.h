#pragma once
// The link of an accepted tournament game to its tournament game at the service.
#include "core/App.h"

namespace zubrel {

// Sends the link with a network; its reply counts on any screen.
void script_TournamentGameSaveDBHTTPCall(App& app, int tournamentGameId, long long gameId);
// The link reply: a stored link ends the tournament game, and so does a refusal for good
// ("-2" the tournament closed, "-3" the game does not count), with a notice; "-1", an
// empty body or another code keep it pending and say so.
void script_TournamentGameSaveDBResponse(App& app, const HttpReply& reply);
// Sends again the link of a tournament game the service took while its link did not
// arrive; run by every upload pass.
void script_TournamentGameLinkAgain(App& app);
// The tournament game ends: linked, refused for good or given up.
void script_TournamentGameEnded(App& app);

}  // namespace zubrel
