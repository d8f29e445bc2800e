#pragma once
// The games the progress screen draws: the current player's of ProgressGameType kept on
// the device and, for a registered player with a network, those the service holds.
#include "core/App.h"

namespace zubrel {

// The first month the service holds games for; the walk back through the months stops
// there, or after this many months in a row without a game.
inline constexpr int kProgressFirstYear = 2018, kProgressFirstMonth = 2;
inline constexpr int kProgressEmptyMonthsStop = 12;

namespace results {

// Takes the device's games and, online, asks the service for the player's all-time list.
// When that list is full (the service sends at most 100 games) the player has played
// more: the months are then asked one by one from the current month back.
void loadProgress(App& app, Control* header);
// Takes the rows of the reply to the last question and asks the next one, if any.
void receiveProgress(App& app, const HttpReply& reply);

}  // namespace results

}  // namespace zubrel
