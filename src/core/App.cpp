#include "core/App.h"

namespace zubrel {

App::App(Platform platform, BuildSettings b)
    : pf(platform), build(std::move(b)), engine(pf.canvas, pf.dialogs, pf.http) {}

Fields App::fields() const {
    Fields f;
    shell.describe(f);
    game.describe(f);
    settings.describe(f);
    player.describe(f);
    results.describe(f);
    net.describe(f);
    boards.describe(f);
    messages.describe(f);
    tournament.describe(f);
    duel.describe(f);
    f.add("room", [this] { return engine.room(); });
    return f;
}

void core::resetTournaments(TournamentState& t) {
    t.TournamentCountMax = 1000;
    t.PlayerTournamentJoinedMax = 100;
    t.TournamentPlayerCount = 0;
    t.TournamentGameID = 0;
    t.TournamentPlay = 0;
    t.TournamentIForGame = -1;
    t.TournamentJILT = -1;
    t.Tournaments.assign(static_cast<std::size_t>(t.TournamentCountMax), TournamentRecord{});
    t.TournamentPlayer.assign(static_cast<std::size_t>(t.PlayerTournamentJoinedMax),
                              TournamentPlayerEntry{});
}

void core::resetState(App& app) {
    // Fresh groups carry the start values; the net group keeps nothing but the address.
    app.shell = ShellState{};
    const int gameStart = app.game.GameStart;
    app.game = GameState{};
    app.game.GameStart = gameStart;
    app.settings = SettingsState{};
    app.player = PlayerState{};
    app.results = ResultsState{};
    const DateTime now = app.pf.clock.now();
    app.results.SearchBestYear = now.year;
    app.results.SearchBestMonth = now.month;
    const int interval = 0;
    app.net.ServerDBName = app.build.ServerDBName;
    app.net.DBReadInterval = interval;
    app.net.DBPlayerAttributesRead = -1;
    app.boards = BoardsState{};
    app.messages.MessagesCount = 0;
    app.messages.MessagesVersionOld = 0;
    app.tournament = TournamentState{};
    app.tournament.TournamentsCount = 0;
    core::resetTournaments(app.tournament);
}

}  // namespace zubrel
