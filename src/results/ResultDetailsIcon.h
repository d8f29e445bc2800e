#pragma once
// A row or column icon of the details screen's table (TableIconRDV01 ..., TableIconRDH01
// ...): one frame of its strip, placed by the table's arrangement.
#include <string>

#include "engine/Control.h"

namespace zubrel {

class ResultDetailsIcon final : public Control {
  public:
    ResultDetailsIcon(std::string name, const char* strip, int pictureFrame, float w, float h)
        : Control(std::move(name)) {
        sprite = strip;
        frame = static_cast<float>(pictureFrame);
        width = w;
        height = h;
        depth = 50;
    }
};

}  // namespace zubrel
