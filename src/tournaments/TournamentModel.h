#pragma once
// The tournament list and the player's entries: the status that follows from the dates,
// the active tournament, and the time left as the screens write it.
#include <string>

#include "core/App.h"

namespace zubrel {

namespace tournaments {

// The current date-time of the tournament rules: UTC, as the service's dates are. The
// game's own clock is left as it is, so saved games keep their local stamps.
DateTime now(const App& app);

// The start-up's list when there is no file: every record below the count emptied.
void emptyList(TournamentState& t);
// 0 up to and including Begin, 1 up to and including End, 9 after; 9 stays. Entries of
// tournaments not running are removed.
void updateStatus(App& app);
// The highest index whose active window holds now, for TournamentAI and TournamentI.
void setActiveIndex(App& app);

}  // namespace tournaments

// That index, -1 when there is none, the state left as it is.
int tournamentActiveNow(const App& app);

namespace tournaments {

// The player's entry for TournamentI.
void setActiveEntry(TournamentState& t);

}  // namespace tournaments

// The highest entry index for list index t, or -1.
int tournamentEntryFor(const TournamentState& t, int listIndex);
// The record at i, or nullptr outside the list.
const TournamentRecord* tournamentAt(const App& app, int i);

namespace tournaments {

// "0d 2h 31m" (Slovenian "0d 2u 31m"): the span with its minutes counted up by one.
std::string spanText(const App& app, const DateTime& from, const DateTime& to);

}  // namespace tournaments

// What the screens write for a tournament: its label and time, red in its last hour.
struct TournamentTimeLine {
    std::string label;
    std::string time;
    bool red = false;
};
TournamentTimeLine tournamentTimeLine(const App& app, const TournamentRecord& r);

}  // namespace zubrel
