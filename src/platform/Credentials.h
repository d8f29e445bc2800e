#pragma once
// Protected storage for the players' passwords, one entry per player number.
//
// A keyring may have to ask the player to unlock it, which can take any time, so no call
// here waits for it: a stored password is kept in memory at once and handed on, and a
// lookup answers later through poll(), which the frame loop calls once per frame.
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace zubrel {

// The entry of the device token (PlayerState::DeviceToken), beside the players' numbers.
inline constexpr int kDeviceTokenEntry = -2;

struct CredentialOutcome {
    enum class Kind {
        Found,        // a lookup found the player's password
        Missing,      // a lookup found none
        StoreFailed,  // the keyring refused a password; it is kept for this run only
    };
    Kind kind = Kind::Missing;
    int player = 0;
    std::string password;  // for Found
};

class Credentials {
  public:
    virtual ~Credentials() = default;
    // Keeps the password for this run at once and asks the keyring to keep it too.
    virtual void store(int player, const std::string& password) = 0;
    // The password this run knows: stored by it, or found by an earlier lookup.
    virtual std::optional<std::string> load(int player) const = 0;
    // Asks the keyring for the player's password; the answer comes from poll().
    virtual void lookup(int player) = 0;
    // Whether a lookup for the player still waits for its answer.
    virtual bool looking(int player) const = 0;
    // Whether any lookup still waits for its answer.
    virtual bool pending() const = 0;
    virtual void erase(int player) = 0;
    // The answers that arrived since the last call.
    virtual std::vector<CredentialOutcome> poll() = 0;
    // False when passwords only last for this run.
    virtual bool persistent() const = 0;
    // Why they do, for the notice that says so: no keyring answers, or the platform has no
    // protected store at all (a browser).
    virtual bool noProtectedStore() const { return false; }
};

// The passwords of one run; also the keyring's stand-in in tests. A lookup answers at the
// next poll, as a keyring would.
class MemoryCredentials final : public Credentials {
  public:
    MemoryCredentials() = default;
    // For a platform without a protected store, which the notice names.
    struct NoStore {};
    explicit MemoryCredentials(NoStore) : noStore_(true) {}
    void store(int player, const std::string& password) override { entries_[player] = password; }
    std::optional<std::string> load(int player) const override {
        const auto it = entries_.find(player);
        if (it == entries_.end()) return std::nullopt;
        return it->second;
    }
    void lookup(int player) override {
        const auto pw = load(player);
        answers_.push_back({pw ? CredentialOutcome::Kind::Found : CredentialOutcome::Kind::Missing,
                            player, pw.value_or("")});
    }
    bool looking(int player) const override {
        for (const CredentialOutcome& a : answers_) {
            if (a.player == player) return true;
        }
        return false;
    }
    bool pending() const override { return !answers_.empty(); }
    void erase(int player) override { entries_.erase(player); }
    std::vector<CredentialOutcome> poll() override {
        std::vector<CredentialOutcome> out(answers_.begin(), answers_.end());
        answers_.clear();
        return out;
    }
    bool persistent() const override { return false; }
    bool noProtectedStore() const override { return noStore_; }

  private:
    bool noStore_ = false;
    std::map<int, std::string> entries_;
    std::deque<CredentialOutcome> answers_;
};

}  // namespace zubrel
