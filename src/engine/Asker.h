#pragma once
#include <memory>

namespace zubrel {

// Whoever asks: the replies to its requests and the answers to its dialogs are handed on
// while it lives. Every room has one (Engine::roomAsker) and so does every control; what
// must be answered on any screen needs none.
class Asker {
  public:
    Asker() = default;
    Asker(Asker&&) noexcept = default;
    // The asker taken over is gone: what it waits for is dropped.
    Asker& operator=(Asker&&) noexcept = default;
    Asker(const Asker&) = delete;
    Asker& operator=(const Asker&) = delete;

    // Gone before its end: nothing it waits for or asks for from now on is handed on.
    void end() { life_.reset(); }

  private:
    friend class Requests;
    friend class Answers;
    std::shared_ptr<const bool> life_ = std::make_shared<const bool>(true);
};

}  // namespace zubrel
