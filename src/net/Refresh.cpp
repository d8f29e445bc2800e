#include "net/Refresh.h"

namespace zubrel {

bool script_DBReadIntervalStep(App& app) {
    if (++app.net.DBReadInterval < kReadIntervalFrames) return false;
    app.net.DBReadInterval = 0;
    return true;
}

void script_WaitingStart(App& app, Control& header, int timer) {
    app.shell.Waiting = 1;
    header.setTimer(timer, app.shell.WaitingTime);
}

void script_WaitingTimer(App& app) {
    if (app.shell.Waiting == 1) app.shell.Waiting = 2;
}

void script_WaitingEnd(App& app) {
    app.shell.Waiting = 0;
}

}  // namespace zubrel
