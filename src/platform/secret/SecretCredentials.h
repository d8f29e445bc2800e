#pragma once
// Passwords in the desktop's protected store (the Secret Service, through libsecret),
// one entry per player number. Where no Secret Service answers, the passwords are kept
// in memory for this run only, and the log says so once.
#include <ostream>

#include "platform/Credentials.h"

namespace zubrel {

class SecretCredentials final : public Credentials {
  public:
    explicit SecretCredentials(std::ostream& log);
    bool store(int player, const std::string& password) override;
    std::optional<std::string> load(int player) const override;
    bool erase(int player) override;
    bool persistent() const override { return available_; }

  private:
    void fallBack(const char* why) const;

    std::ostream& log_;
    mutable bool available_ = false;
    mutable bool warned_ = false;
    MemoryCredentials memory_;
};

}  // namespace zubrel
