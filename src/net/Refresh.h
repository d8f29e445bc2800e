#pragma once
#include "core/App.h"

namespace zubrel {

// Frames between two refreshes of the player's level frame: ten minutes at 60 frames.
inline constexpr int kReadIntervalFrames = 10 * 60 * 60;

// Counts one frame of the level frame's refresh; true when the refresh is due, and the
// count starts again.
bool script_DBReadIntervalStep(App& app);

// The waiting sign of a list download: the call starts it and arms the header control's
// timer; the timer shows the sign if the reply has not come; the reader ends it.
void script_WaitingStart(App& app, Control& header, int timer);
void script_WaitingTimer(App& app);
void script_WaitingEnd(App& app);

}  // namespace zubrel
