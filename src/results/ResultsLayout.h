#pragma once
// Where the results list screen's pieces stand. The list rows take their tops, height and
// count from the state (ResultResTable*, TournamentResTable*); the x of each row item is
// in the row item's own table.
#include "core/shell/ScreenHeader.h"
#include "core/shell/Widget.h"

namespace zubrel::results {

// Depths: the top panel and its toolbar lie in front of the rows, so rows scrolled up
// pass under them.
inline constexpr int kDepthBack = 100, kDepthRows = 60, kDepthSwipe = 80;
inline constexpr int kDepthTop = 40, kDepthToolbar = 30, kDepthToolbarBack = 35;

inline constexpr WidgetSpec kBackgroundTable{
    "BackgroundResultsTable1", "spr_ResultsTable", 0, 0, 720, 1280, kDepthBack};
inline constexpr WidgetSpec kBackgroundTop{
    "BackgroundResultTop", "spr_ResultsTop", 0, 0, 720, 290, kDepthTop};
inline constexpr WidgetSpec kHeaderBar = header::bar(kDepthTop - 1);
inline constexpr WidgetSpec kHeader = header::title("ResultHeaderText", kDepthToolbar);
inline constexpr WidgetSpec kToolbarOnlineBack{
    "ToolbarResultToolbarOnline", "spr_ResultsToolbarOnline", 8, 186, 704, 96, kDepthToolbarBack};
// The local list's caption where the online toolbar stands, left of the progress button.
inline constexpr WidgetSpec kLocalCaption{"ResultLocalCaption", "", 0, 196, 440, 76, kDepthToolbar};

// What an empty list says, in the list area: a line and the step to take.
inline constexpr WidgetSpec kEmptyLine1{"ResultEmptyList", "", 16, 330, 688, 48, kDepthRows};
inline constexpr WidgetSpec kEmptyLine2{"ResultEmptyListHint", "", 16, 378, 688, 40, kDepthRows};

// The drag area: the list below the toolbar.
inline constexpr float kSwipeTop = 294;

// The toolbar buttons: the first line always, the second line online only.
inline constexpr float kLine1Y = 100, kLine2Y = 196, kButtonH = 76;
// The progress button stands on the second line in both lists, left of rank and stars.
inline constexpr float kProgressX = 444;

}  // namespace zubrel::results
