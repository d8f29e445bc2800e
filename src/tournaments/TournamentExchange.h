#pragma once
// The tournament calls of the online service and their replies: the list, the player's
// entries, joining and leaving, and the start of a tournament game. Each call's reply is
// read while the screen that sent it is shown. The link of a stored
// game to its tournament game goes with the upload (net/TournamentLink.h).
#include <string_view>

#include "core/App.h"

namespace zubrel {

inline constexpr int kTournamentJoin = 1, kTournamentLeave = 2, kTournamentDone = 9;

void script_TournamentLoadDBHTTPCall(App& app);
void script_TournamentLoadDBHTTPReceive(App& app, const HttpReply& reply);
// Replaces the list with the rows read, asks for the player's entries and writes the file.
// A body whose count cannot be read changes nothing; rows are read up to the first that
// is cut short or damaged, and never beyond the list's capacity.
void script_TournamentLoadDBRead(App& app, std::string_view body);

void script_TournamentPlayerLoadDBHTTPCall(App& app, int zpn);
void script_TournamentPlayerLoadDBHTTPReceive(App& app, const HttpReply& reply);
void script_TournamentPlayerLoadDBRead(App& app, std::string_view body);

// status 1 joins, 2 leaves; t is the list index.
void script_TournamentJoinDBHTTPCall(App& app, int t, int zpn, int status);
void script_TournamentJoinDBHTTPReceive(App& app, const HttpReply& reply);
// The new status 1, 2 or 9; anything else is "Tournament join error".
void script_TournamentJoinDBRead(App& app, std::string_view body);
void script_TournamentJoin(App& app, int t, int status);

// Sends nothing while an earlier start waits for its reply.
void script_TournamentGameStartDBHTTPCall(App& app, int t, int zpn);
void script_TournamentGameStartDBHTTPReceive(App& app, const HttpReply& reply);
// A positive id starts the tournament game; -1, -2, -3 say why not; 0, other codes and
// anything that is not a number are a start error.
void script_TournamentGameStartDBRead(App& app, std::string_view body);

// At every new game: opens the tournament-game dialog when the last joined entry is of
// this game's type and has games left.
void script_TournamentGameStart(App& app);

}  // namespace zubrel
