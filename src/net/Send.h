#pragma once
// Sending a request of a kind with the code that takes its reply. The kind's slot keeps the
// id of its latest request: an older one's reply is stale and goes nowhere.
#include <string>
#include <utility>

#include "core/App.h"

namespace zubrel {

// For the screen shown now: the reply is dropped once the player has left it.
inline int postForRoom(App& app, int& latest, const std::string& url, Requests::Handler handler) {
    return app.engine.requests().send(Requests::Method::Post, url, latest, &app.engine.roomAsker(),
                                      std::move(handler));
}

// For the whole run: the reply counts on whatever screen is shown when it comes.
inline int postForRun(App& app, int& latest, const std::string& url, Requests::Handler handler) {
    return app.engine.requests().send(Requests::Method::Post, url, latest, nullptr,
                                      std::move(handler));
}
inline int getForRun(App& app, int& latest, const std::string& url, Requests::Handler handler) {
    return app.engine.requests().send(Requests::Method::Get, url, latest, nullptr,
                                      std::move(handler));
}
// A request of no kind, for the whole run: its first reply alone is handled.
inline int postOnceForRun(App& app, const std::string& url, Requests::Handler handler) {
    return app.engine.requests().sendOnce(Requests::Method::Post, url, nullptr, std::move(handler));
}

}  // namespace zubrel
