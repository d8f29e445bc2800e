#pragma once
#include "game/GameControl.h"

namespace zubrel {

// The head icon of a column (TableIconH01 .. TableIconH04).
class TableIconHead final : public GameControl {
  public:
    TableIconHead(App& app, int column);
    void onCreate() override { onStep(); }
    void onStep() override;

  private:
    int column_;
};

}  // namespace zubrel
