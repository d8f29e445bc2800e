#pragma once
#include "core/App.h"

namespace zubrel {

// Frames between two refreshes of the player's level frame: ten minutes at 60 frames.
inline constexpr int kReadIntervalFrames = 10 * 60 * 60;

namespace net {

// Counts one frame of the level frame's refresh; true when the refresh is due, and the
// count starts again.
bool refreshDue(App& app);

// The waiting sign of a list download: the call starts it and arms the header control's
// timer; the timer shows the sign if the reply has not come; the reader ends it.
void startWaiting(App& app, Control& header, int timer);
void showWaiting(App& app);
void endWaiting(App& app);

}  // namespace net

}  // namespace zubrel
