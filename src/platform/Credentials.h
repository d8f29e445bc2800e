#pragma once
// Protected storage for the players' passwords, one entry per player number.
#include <map>
#include <optional>
#include <string>

namespace zubrel {

class Credentials {
  public:
    virtual ~Credentials() = default;
    virtual bool store(int player, const std::string& password) = 0;
    virtual std::optional<std::string> load(int player) const = 0;
    virtual bool erase(int player) = 0;
    // False when passwords only last for this run.
    virtual bool persistent() const = 0;
};

class MemoryCredentials final : public Credentials {
  public:
    bool store(int player, const std::string& password) override {
        entries_[player] = password;
        return true;
    }
    std::optional<std::string> load(int player) const override {
        const auto it = entries_.find(player);
        if (it == entries_.end()) return std::nullopt;
        return it->second;
    }
    bool erase(int player) override { return entries_.erase(player) != 0; }
    bool persistent() const override { return false; }

  private:
    std::map<int, std::string> entries_;
};

}  // namespace zubrel
