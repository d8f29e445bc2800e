#pragma once
// The edit icons of the player screen: change the current player's e-mail address or
// password. The typed value is taken over when the service accepts it, whichever screen
// is shown by then: the service already holds it.
#include "core/shell/Widget.h"

namespace zubrel {

class PlayerAccountEdit final : public Widget {
  public:
    enum class Kind { Email, Password };
    struct Instance {
        const char* name;
        Kind kind;
        float y;
    };
    static const Instance kInstances[2];
    static constexpr float kX = 604, kSize = 64;

    PlayerAccountEdit(App& app, const Instance& instance);

  private:
    void ask();
    void answered(const DialogAnswer& answer);
    int& promptSlot() const;
    Kind kind_;
};

}  // namespace zubrel
