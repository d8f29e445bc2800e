#pragma once
// The level frame of the toolbar's player block. Besides its picture it keeps the game
// screen's periodic refresh: the player attributes are read when the screen opens for a
// new game and every ten minutes while it stays open, and the reply comes back here.
#include "core/shell/Widget.h"

namespace zubrel {

class ToolbarPlayerLevelFrame final : public Widget {
  public:
    ToolbarPlayerLevelFrame(App& app, const WidgetSpec& spec);
    void onCreate() override;
    void onStep() override;
    void onHttp(const HttpReply& reply) override;

  private:
    void refresh();
};

// Opens the player screen for a registered player while no dialog is open and no dice roll.
void script_ToolbarPlayerOpen(App& app);

}  // namespace zubrel
