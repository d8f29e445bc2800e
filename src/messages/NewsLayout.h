#pragma once
// Where the messages screen's pieces stand, and the game toolbar's news marker.
#include "core/shell/ScreenHeader.h"
#include "core/shell/ShellLayout.h"
#include "core/shell/Widget.h"

namespace zubrel::news {

inline constexpr Color kCream{250, 246, 234};
inline constexpr Color kInk{40, 52, 86};

inline constexpr WidgetSpec kBackground{
    "BackgroundMessages", "spr_MessagesBackground", 0, 0, 720, 1280, 100};
inline constexpr WidgetSpec kHeaderBar = header::bar(90);
inline constexpr WidgetSpec kHeader = header::title("MessagesHeaderText1", 50);
inline constexpr WidgetSpec kBack = header::back("MessagesBack", 40);
inline constexpr WidgetSpec kDate{"MessagesTextDate", "", 52, 168, 616, 40, 50};
inline constexpr WidgetSpec kTitle{"MessagesTextTitle", "", 52, 212, 616, 64, 50};
// The top of the text area: every line stands its own offset below it.
inline constexpr WidgetSpec kText{"MessagesTextText", "", 52, 312, 616, 800, 50};
inline constexpr WidgetSpec kPrev{
    "ToolbarMessagesPrev", "spr_ToolbarMessagesPrev", 220, 1160, 80, 80, 40};
inline constexpr WidgetSpec kNext{
    "ToolbarMessagesNext", "spr_ToolbarMessagesNext", 420, 1160, 80, 80, 40};

// A marker on the upper right of the toolbar's news shortcut.
inline constexpr WidgetSpec kMarker{"ToolbarMessageS",
                                    "spr_ToolbarMessageS",
                                    shell::kShortcutX0 + 30,
                                    shell::kShortcutY - 14,
                                    28,
                                    28,
                                    shell::kDepthStripItem - 5};

}  // namespace zubrel::news
