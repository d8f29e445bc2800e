#pragma once
// The link of an accepted tournament game to its tournament game at the service.
#include "core/App.h"

namespace zubrel {

namespace net {

// Sends the link with a network; its reply counts on any screen.
void sendTournamentLink(App& app, int tournamentGameId, long long gameId);
// The link reply: a stored link ends the tournament game, and so does a refusal for good
// ("-2" the tournament closed, "-3" the game does not count), with a notice; "-1", an
// empty body or another code keep it pending and say so.
void takeTournamentLinkReply(App& app, const HttpReply& reply);
// Sends again the link of a tournament game the service took while its link did not
// arrive; run by every upload pass.
void relinkTournamentGame(App& app);
// The tournament game ends: linked, refused for good or given up.
void endTournamentGame(App& app);

}  // namespace net

}  // namespace zubrel
