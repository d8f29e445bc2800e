#include "app/StartUp.h"

#include "accounts/WelcomeRoom.h"
#include "net/ResultsSync.h"
#include "storage/LocalResults.h"
#include "storage/NewsFile.h"
#include "storage/SaveFile.h"
#include "storage/SettingsFile.h"
#include "tournaments/TournamentFile.h"
#include "tournaments/TournamentModel.h"

namespace zubrel {

void startUp(App& app) {
    // painted in the intro's frames, before the game screen's pictures
    prepareWelcomeScreen(app);
    app.game.GameStart = 1;
    core::resetState(app);
    if (saveFilePresent(app)) {
        storage::loadSettings(app);
        storage::loadLocalResults(app);
    } else {
        // The first run creates the file for the runs after it.
        storage::saveSettings(app);
        storage::writeLocalResults(app);
    }
    if (app.pf.files.exists(kNewsFile)) storage::loadNews(app);
    app.messages.MessagesVersionNew = app.messages.MessagesVersionOld;
    if (app.pf.files.exists(kTournamentFile)) {
        tournaments::loadLocal(app);
    } else {
        tournaments::emptyList(app.tournament);
    }
    app.net.DBGameInsertSync.fill(-1);
    app.net.DBGameInsertSyncWaiting.fill(-1);
    app.net.DBTournamentGameSave = -1;
    // Games left unsent by earlier runs go now; without a network this sends nothing.
    net::syncResults(app);
    app.net.EditPlayerEmail = -1;
    app.net.EditPlayerPassword = -1;
    app.net.DBPlayerSetEmail = -1;
    app.net.DBPlayerSetPassword = -1;
    app.net.DBPlayerForgotPassword = -1;
    app.net.EditFPName.clear();
    app.net.EditFPEmail.clear();
}

}  // namespace zubrel
