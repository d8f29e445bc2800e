#include "core/shell/WaitingSign.h"

#include "core/shell/ShellLayout.h"

namespace zubrel {

WaitingSign::WaitingSign(App& app) : Control("Waiting"), app_(app) {
    sprite = "spr_Waiting";
    speed = 0.25f;
    x = (kScreenW - shell::kWaitSize) / 2;
    y = (kScreenH - shell::kWaitSize) / 2;
    depth = shell::kDepthWait;
}

}  // namespace zubrel
