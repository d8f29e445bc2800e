#include "accounts/Players.h"

#include <algorithm>

#include "accounts/GameSaveRoom.h"
#include "core/Rooms.h"
#include "storage/SettingsFile.h"

namespace zubrel {
namespace {

using Others = std::array<OtherPlayer, PlayerState::kOthers>;
constexpr int kMax = PlayerState::kOthers;

OtherPlayer& at(Others& o, int i) {
    return o[static_cast<std::size_t>(i)];
}

int filled(const Others& o) {
    return static_cast<int>(std::count_if(
        o.begin(), o.end(), [](const OtherPlayer& e) { return e.PlayersOtherID != 0; }));
}

void removeAt(Others& o, int place) {
    for (int i = place; i < kMax - 1; ++i) at(o, i) = at(o, i + 1);
    at(o, kMax - 1) = OtherPlayer{};
}

}  // namespace

void accounts::removeOtherPlayer(App& app, int zpn, int place) {
    Others& o = app.player.PlayersOther;
    if (place == -1) {
        for (int i = 0; i < kMax; ++i) {
            if (at(o, i).PlayersOtherID != 0 && at(o, i).PlayersOtherID == zpn) place = i;
        }
        if (place == -1) return;
    }
    if (place < 0 || place >= kMax) return;
    removeAt(o, place);
}

void accounts::pushOtherPlayer(App& app) {
    PlayerState& p = app.player;
    Others& o = p.PlayersOther;
    int count = filled(o);
    int highest = 0;
    int victim = 0;
    for (int i = 0; i < kMax; ++i) {
        highest = std::max(highest, at(o, i).PlayersOtherOrder);
        if (at(o, i).PlayersOtherOrder < at(o, victim).PlayersOtherOrder) victim = i;
    }
    if (count >= kMax) {
        removeAt(o, victim);
        count = kMax - 1;
    }
    // Ordinal comparison: every upper-case letter sorts before every lower-case one.
    int pos = count;
    for (int i = 0; i < count; ++i) {
        if (at(o, i).PlayersOtherName > p.PlayerName) {
            pos = i;
            break;
        }
    }
    for (int i = count; i > pos; --i) at(o, i) = at(o, i - 1);
    OtherPlayer& e = at(o, pos);
    e.PlayersOtherID = p.PlayerZPN;
    e.PlayersOtherName = p.PlayerName;
    e.PlayersOtherPassword = p.PlayerPassword;
    e.PlayersOtherEmail = p.PlayerEmail;
    e.PlayersOtherXP = p.PlayerXP;
    e.PlayersOtherLevel = p.PlayerLevel;
    e.PlayersOtherXPOver = p.PlayerXPOver;
    e.PlayersOtherDiffNext = p.PlayerDiffNext;
    e.PlayersOtherOrder = highest + 1;
    if (app.shell.RoomName == rooms::gameSave) accounts::layOutSaveRows(app);
}

void accounts::pickOtherPlayer(App& app, int place) {
    PlayerState& p = app.player;
    if (place < 0 || place >= kMax || at(p.PlayersOther, place).PlayersOtherID == 0) return;
    const OtherPlayer picked = at(p.PlayersOther, place);
    accounts::quitTournamentGameForSwitch(app, picked.PlayersOtherID);
    accounts::removeOtherPlayer(app, picked.PlayersOtherID, place);
    if (p.PlayerZPN != -1 && p.PlayerZPN != 0) accounts::pushOtherPlayer(app);
    p.PlayerZPN = picked.PlayersOtherID;
    p.PlayerName = picked.PlayersOtherName;
    p.PlayerPassword = picked.PlayersOtherPassword;
    p.PlayerEmail = picked.PlayersOtherEmail;
    p.PlayerXP = picked.PlayersOtherXP;
    p.PlayerLevel = picked.PlayersOtherLevel;
    p.PlayerXPOver = picked.PlayersOtherXPOver;
    p.PlayerDiffNext = picked.PlayersOtherDiffNext;
    app.tournament.TournamentPlayerCount = 0;
    storage::saveSettings(app);
}

bool accounts::tournamentGameUnderWay(const App& app) {
    // A saved one waiting only for its link is done: the link names no player.
    return app.tournament.TournamentPlay == 1 && app.net.TournamentGameLocalID == 0;
}

void accounts::quitTournamentGameForSwitch(App& app, int zpn) {
    if (zpn == app.player.PlayerZPN || !accounts::tournamentGameUnderWay(app)) return;
    app.tournament.TournamentPlay = 0;
    app.tournament.TournamentGameID = 0;
    app.tournament.TournamentIForGame = -1;
}

}  // namespace zubrel
