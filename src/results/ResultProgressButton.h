#pragma once
// The results screen's way to the progress screen, beside rank and stars; shown with the
// local list as with the online one, since the device's games are charted too. The key
// P taps it.
#include "core/App.h"

namespace zubrel {

class ResultProgressButton final : public Control {
  public:
    static constexpr const char* kName = "ToolbarResultProgress";
    static constexpr int kKey = 'P';
    explicit ResultProgressButton(App& app);
    bool onRelease(float px, float py) override;
    bool onKey(int code) override;

  private:
    App& app_;
};

}  // namespace zubrel
