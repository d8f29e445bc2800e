#pragma once
// A caption of the player screen: two bilingual labels, one above the other, each on the
// row it names.
#include "core/shell/Widget.h"

namespace zubrel {

class PlayerCaption final : public Widget {
  public:
    struct Line {
        const char* en;
        const char* sl;
        float dy;  // from the control's y to the middle of the line
    };
    PlayerCaption(App& app, const WidgetSpec& spec, Line first, Line second);
    void onDraw(Canvas& canvas) override;

  private:
    Line lines_[2];
};

}  // namespace zubrel
