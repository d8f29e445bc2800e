#pragma once
// The level frame of the toolbar's player block. Besides its picture it keeps the game
// screen's periodic refresh: the player attributes are read when the screen opens for a
// new game and every ten minutes while it stays open; a reply that comes after the screen
// was left is dropped.
// For the unregistered player the block leads to registration, whose prompt it holds.
#include "accounts/LoginFlow.h"
#include "core/shell/Widget.h"

namespace zubrel {

class ToolbarPlayerLevelFrame final : public Widget {
  public:
    ToolbarPlayerLevelFrame(App& app, const WidgetSpec& spec);
    void onCreate() override;
    void onStep() override;
    // A tap on the block: the player screen, or registration for a player without a number.
    void tapBlock();

  private:
    void refresh();
    LoginFlow registration_;
};

namespace accounts {

// Opens the player screen for a registered player while no dialog is open and no dice roll.
void openPlayerScreen(App& app);

}  // namespace accounts

}  // namespace zubrel
