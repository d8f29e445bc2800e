#pragma once
// Every picture strip of the game, painted by code.
#include "platform/Strips.h"

namespace zubrel::art {

void addAll(Strips& strips);
// The intro and shared screen pieces.
void addIntro(Strips& strips);

}  // namespace zubrel::art
