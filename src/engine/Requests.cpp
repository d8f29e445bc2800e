/*
 * Sends HTTP requests and files a record of each under its id, so that deliver() can match polled
 * replies to handlers. Both public senders build the record and share the private send(). A record
 * with a slot stays filed for further replies until the slot holds another id or its asker is
 * gone; one without a slot goes with its first reply.
 */
#include "engine/Requests.h"

#include <utility>

namespace zubrel {

int Requests::send(Method method, const std::string& url, Pending pending) {
    const int id = method == Method::Get ? http_.get(url) : http_.post(url);
    pending_[id] = std::move(pending);
    return id;
}

int Requests::send(Method method, const std::string& url, int& latest, const Asker* asker,
                   Handler handler) {
    Pending p{&latest, asker == nullptr, asker ? asker->life_ : nullptr, std::move(handler)};
    latest = send(method, url, std::move(p));
    return latest;
}

int Requests::sendOnce(Method method, const std::string& url, const Asker* asker, Handler handler) {
    return send(
        method, url,
        Pending{nullptr, asker == nullptr, asker ? asker->life_ : nullptr, std::move(handler)});
}

bool Requests::live(int id, const Pending& p) const {
    if (p.latest && *p.latest != id) return false;
    return p.forRun || !p.asker.expired();
}

void Requests::deliver() {
    for (const HttpReply& reply : http_.poll()) {
        auto it = pending_.find(reply.id);
        if (it == pending_.end()) continue;
        if (!live(reply.id, it->second)) {
            pending_.erase(it);
            continue;
        }
        // A copy: the handler may send the next request, or one of its kind.
        const Handler handler = it->second.handler;
        // Erased before the handler runs: a send inside the handler can rehash pending_ and
        // invalidate this iterator.
        if (!it->second.latest) pending_.erase(it);
        if (handler) handler(reply);
    }
    std::erase_if(pending_, [this](const auto& entry) { return !live(entry.first, entry.second); });
}

}  // namespace zubrel
