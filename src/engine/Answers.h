#pragma once
// The answers to the platform's dialogs, each taken by the code that showed the dialog:
// an answer goes to its handler and to nobody else, and to nobody once the one who asked
// is gone. Where a dialog is of a kind with a slot that keeps the id of the latest one
// shown, a newer one makes the older one's answer stale: it is dropped.
#include <cstddef>
#include <functional>
#include <unordered_map>
#include <vector>

#include "engine/Asker.h"
#include "platform/Dialogs.h"

namespace zubrel {

class Answers {
  public:
    using Handler = std::function<void(const DialogAnswer&)>;

    Answers() = default;
    Answers(const Answers&) = delete;
    Answers& operator=(const Answers&) = delete;

    // Waits for the answer to the dialog shown as id; it reaches the handler in a later
    // frame while the asker lives (without one, for the whole run) and, given a slot,
    // while the slot holds id. The slot must live as long as the asker (or the run).
    void await(int id, int* latest, const Asker* asker, Handler handler);

    // Hands each answer to its handler, in order; one that nobody waits for is dropped.
    // Waits whose asker is gone are forgotten.
    void deliver(const std::vector<DialogAnswer>& answers);

    // Dialogs whose answers are still taken.
    std::size_t waiting() const { return pending_.size(); }

  private:
    struct Pending {
        int* latest = nullptr;
        bool forRun = false;
        std::weak_ptr<const bool> asker;
        Handler handler;
    };
    bool live(int id, const Pending& p) const;

    std::unordered_map<int, Pending> pending_;
};

}  // namespace zubrel
