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

void script_WaitingStart(App& app, Control& header, int timer) {
    app.shell.Waiting = 1;
    header.setTimer(timer, app.shell.WaitingTime);
}

void script_WaitingTimer(App& app) {
    if (app.shell.Waiting == 1) app.shell.Waiting = 2;
}

}  // namespace zubrel
