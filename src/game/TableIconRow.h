#pragma once
#include "game/GameControl.h"

namespace zubrel {

// A row-label icon (TableIconV01 .. TableIconV07). For the preview player the first six
// switch the table theme.
class TableIconRow final : public GameControl {
  public:
    TableIconRow(App& app, int icon);
    void onCreate() override { onStep(); }
    void onStep() override;
    bool onRelease(float px, float py) override;

  private:
    int icon_;
};

}  // namespace zubrel
