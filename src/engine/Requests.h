#pragma once
// Requests to the service, each sent with the handler that takes its reply: a reply goes
// to the code that asked and to nobody else, and to nobody once the one who asked is gone
// (its room was left).
//
// Most requests are of a kind with a slot in the state that keeps the id of the latest
// one sent. A newer request of the kind makes the older one's reply stale: it is dropped.
// Until then the request's replies keep coming to its handler: one still in progress, and
// the complete one after it.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/Asker.h"
#include "platform/Network.h"

namespace zubrel {

class Requests {
  public:
    using Handler = std::function<void(const HttpReply&)>;
    enum class Method { Get, Post };

    explicit Requests(Http& http) : http_(http) {}
    Requests(const Requests&) = delete;
    Requests& operator=(const Requests&) = delete;

    // Sends a request of the kind whose slot is latest, keeps its id there and returns it.
    // Its replies reach the handler in later frames while the slot holds that id and the
    // asker lives; without an asker, for the whole run. The slot must outlive the request.
    int send(Method method, const std::string& url, int& latest, const Asker* asker,
             Handler handler);
    // A request of no kind: its first reply alone reaches the handler.
    int sendOnce(Method method, const std::string& url, const Asker* asker, Handler handler);

    // Hands every reply that came to its handler; one that no request waits for is dropped.
    // Requests that went stale or lost their asker are forgotten.
    void deliver();

    // Requests whose replies are still taken.
    std::size_t waiting() const { return pending_.size(); }

  private:
    struct Pending {
        const int* latest = nullptr;  // none: one reply only
        bool forRun = false;
        std::weak_ptr<const bool> asker;
        Handler handler;
    };
    int send(Method method, const std::string& url, Pending pending);
    bool live(int id, const Pending& p) const;

    Http& http_;
    std::unordered_map<int, Pending> pending_;
};

}  // namespace zubrel
