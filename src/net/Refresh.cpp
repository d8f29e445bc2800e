#include "net/Refresh.h"

namespace zubrel {

bool net::refreshDue(App& app) {
    if (++app.net.DBReadInterval < kReadIntervalFrames) return false;
    app.net.DBReadInterval = 0;
    return true;
}

void net::startWaiting(App& app, Control& header, int timer) {
    app.shell.Waiting = 1;
    header.setTimer(timer, app.shell.WaitingTime);
}

void net::showWaiting(App& app) {
    if (app.shell.Waiting == 1) app.shell.Waiting = 2;
}

void net::endWaiting(App& app) {
    app.shell.Waiting = 0;
}

}  // namespace zubrel
