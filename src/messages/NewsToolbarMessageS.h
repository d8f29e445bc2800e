#pragma once
// The game toolbar's news marker: seen while the service's news are newer than the ones the
// player last opened. Created for a new game from the welcome screen, it asks for the news.
#include "core/shell/Widget.h"

namespace zubrel {

class ToolbarMessageS final : public Widget {
  public:
    ToolbarMessageS(App& app, const WidgetSpec& spec);
    void onCreate() override;
};

// Adds the marker to the game screen.
void registerToolbarMessageS(App& app);

}  // namespace zubrel
