#pragma once
// The download of an online results list: the results screen's list (table mode 0) or a
// tournament's standings (table mode 1).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/App.h"

namespace zubrel {

// What the screen showing the list does with its rows; the download calls these when it
// starts, when it falls back to the local list and when the reply has been read.
struct ResultRowsHooks {
    std::function<void()> destroy;
    std::function<void(int tableMode)> create;
};

// The request of the table mode. Mode 1 asks for the selected tournament and needs a
// valid TournamentI; without one it gives "".
std::string gameReadUrl(const App& app, int tableMode, int queryGameType, int playerFilter);

// The request for one player's games of a type: all time (period 1) or the month asked
// for (period 0), as the results screen asks with "Me".
std::string gameReadPlayerUrl(const App& app, int gameType, int zpn, int period, int year,
                              int month);
// The rows of a list reply in order, up to the first that is cut short or holds a field
// that is not a number; what net::readGames takes.
std::vector<ResultRecord> gameReadRows(std::string_view body);

namespace net {

// Empties the online lists and sends the request, whose reply the receiver reads while the
// screen is shown; without a network, or in mode 1 without a selected tournament, shows the
// local list instead.
void requestGames(App& app, int tableMode, int queryGameType, int playerFilter,
                  const ResultRowsHooks& rows);
// Reads the reply that answers the last download, then builds the rows.
void receiveGames(App& app, int tableMode, const HttpReply& reply, const ResultRowsHooks& rows);
// Fills the online list of GameTypeForResult from a complete reply. Rows are read in
// order up to the first one that is cut short or holds a field that is not a number,
// so every row shown keeps the place the service gave it. The current player's row gives
// DBSavedMe*: the last such row, or in a tournament's standings the first, the best game.
void readGames(App& app, int tableMode, std::string_view body);

}  // namespace net

}  // namespace zubrel
