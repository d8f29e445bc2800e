#pragma once
// The results screen's title; it also keeps the waiting sign's timer.
#include "core/shell/Widget.h"

namespace zubrel {

class ResultHeaderText final : public Widget {
  public:
    explicit ResultHeaderText(App& app);
    void onTimer(int timer) override;
};

}  // namespace zubrel
