#include "engine/Answers.h"

#include <utility>

namespace zubrel {

void Answers::await(int id, int* latest, const Asker* asker, Handler handler) {
    if (id < 0) return;
    pending_[id] =
        Pending{latest, asker == nullptr, asker ? asker->life_ : nullptr, std::move(handler)};
}

bool Answers::live(int id, const Pending& p) const {
    // the asker first: the slot may have gone with it
    if (!p.forRun && p.asker.expired()) return false;
    return !p.latest || *p.latest == id;
}

void Answers::deliver(const std::vector<DialogAnswer>& answers) {
    for (const DialogAnswer& answer : answers) {
        auto it = pending_.find(answer.id);
        if (it == pending_.end()) continue;
        // A dialog is answered once; the handler may show the next one.
        Pending p = std::move(it->second);
        pending_.erase(it);
        if (live(answer.id, p) && p.handler) p.handler(answer);
    }
    std::erase_if(pending_, [this](const auto& entry) { return !live(entry.first, entry.second); });
}

}  // namespace zubrel
