#include "art/Art.h"

#include "art/GameArt.h"

namespace zubrel::art {

void addAll(Strips& strips) {
    addIntro(strips);
    addGame(strips);
    addShell(strips);
    addWelcome(strips);
    addGameSave(strips);
    addSettings(strips);
    addHelp(strips);
    addPlayer(strips);
    addResults(strips);
    addResultsDetails(strips);
    addProgress(strips);
    addRank(strips);
    addNews(strips);
    addTournaments(strips);
}

}  // namespace zubrel::art
