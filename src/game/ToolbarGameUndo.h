#pragma once
#include "game/GameControl.h"

namespace zubrel {

// Undo of the last entry or announcement (ToolbarGameUndoN on the toolbar strip,
// ToolbarGameUndo under the roll button).
class ToolbarGameUndo final : public GameControl {
  public:
    ToolbarGameUndo(App& app, bool onToolbar);
    void onCreate() override { onStep(); }
    void onStep() override;
    bool onRelease(float, float) override;

  private:
    bool onToolbar_;
};

}  // namespace zubrel
