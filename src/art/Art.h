#pragma once
// Every picture strip of the game, painted by code.
#include "platform/Strips.h"

namespace zubrel::art {

void addAll(Strips& strips);
// The intro and shared screen pieces.
void addIntro(Strips& strips);
// The toolbar strip, the menu, the wait sign and the in-screen dialogs.
void addShell(Strips& strips);
void addWelcome(Strips& strips);
void addGameSave(Strips& strips);
// After addGame: the settings and help pictures reuse the game's.
void addSettings(Strips& strips);
void addHelp(Strips& strips);
void addPlayer(Strips& strips);
void addResults(Strips& strips);
void addResultsDetails(Strips& strips);
// After addResults: the progress key is a results key with a chart on it.
void addProgress(Strips& strips);
void addRank(Strips& strips);
void addNews(Strips& strips);
// Tournaments, the game screen's event pictures and the stars screen.
void addTournaments(Strips& strips);
// The program's icon, the intro's two dice on a tile, into a size × size context.
void paintAppIcon(cairo_t* cr, int size);

}  // namespace zubrel::art
