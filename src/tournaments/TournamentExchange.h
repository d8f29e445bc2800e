#pragma once
// The tournament calls of the online service and their replies: the list, the player's
// entries, joining and leaving, and the start of a tournament game. Each call's reply is
// read while the screen that sent it is shown. The link of a stored
// game to its tournament game goes with the upload (net/TournamentLink.h).
#include <string_view>

#include "core/App.h"

namespace zubrel {

inline constexpr int kTournamentJoin = 1, kTournamentLeave = 2, kTournamentDone = 9;

namespace tournaments {

void requestList(App& app);
void receiveList(App& app, const HttpReply& reply);
// Replaces the list with the rows read, asks for the player's entries and writes the file.
// A body whose count cannot be read changes nothing; rows are read up to the first that
// is cut short or damaged, and never beyond the list's capacity.
void readList(App& app, std::string_view body);

void requestEntries(App& app, int zpn);
void receiveEntries(App& app, const HttpReply& reply);
void readEntries(App& app, std::string_view body);

// status 1 joins, 2 leaves; t is the list index.
void requestJoin(App& app, int t, int zpn, int status);
void receiveJoin(App& app, const HttpReply& reply);
// The new status 1, 2 or 9; anything else is "Tournament join error".
void readJoin(App& app, std::string_view body);
void join(App& app, int t, int status);

// Sends nothing while an earlier start waits for its reply.
void requestGameStart(App& app, int t, int zpn);
void receiveGameStart(App& app, const HttpReply& reply);
// A positive id starts the tournament game; -1, -2, -3 say why not; 0, other codes and
// anything that is not a number are a start error.
void readGameStart(App& app, std::string_view body);

// At every new game: opens the tournament-game dialog when the last joined entry is of
// this game's type and has games left.
void offerTournamentGame(App& app);

}  // namespace tournaments

}  // namespace zubrel
