#include "app/Rooms.h"

#include "accounts/GameSaveRoom.h"
#include "accounts/InfoXpRoom.h"
#include "accounts/PlayerRoom.h"
#include "accounts/ToolbarPlayer.h"
#include "accounts/WelcomeRoom.h"
#include "app/BackKey.h"
#include "app/Intro.h"
#include "core/shell/GameShell.h"
#include "game/DuelControls.h"
#include "game/GameRoom.h"
#include "help/HelpRooms.h"
#include "leaderboards/RankRoom.h"
#include "leaderboards/StarsRoom.h"
#include "messages/GameDialogs.h"
#include "messages/MessagesRoom.h"
#include "messages/NewsToolbarMessageS.h"
#include "results/ProgressRoom.h"
#include "results/ResultsDetailsRoom.h"
#include "results/ResultsRoom.h"
#include "settings/SettingsRoom.h"
#include "storage/DataFolderWatch.h"
#include "tournaments/Tournaments.h"

namespace zubrel {

void registerRooms(App& app) {
    registerIntro(app);
    registerDataFolderWatch(app);
    registerBackKey(app);
    registerWelcomeRoom(app);
    registerGameSaveRoom(app);
    registerGameRoom(app);
    registerDuel(app);
    registerGameShell(app);
    registerGameDialogs(app);
    registerSettingsRoom(app);
    registerHelpRooms(app);
    registerToolbarPlayer(app);
    registerPlayerRoom(app);
    registerInfoXpRoom(app);
    registerResultsRoom(app);
    registerResultsDetailsRoom(app);
    registerProgressRoom(app);
    registerRankRoom(app);
    registerStarsRoom(app);
    registerMessagesRoom(app);
    registerToolbarMessageS(app);
    registerTournaments(app);
}

}  // namespace zubrel
