#pragma once
#include "platform/Network.h"

namespace zubrel {

// Present when some interface other than loopback is up with an address, or always when
// the service itself is on this machine (local play).
class SystemNetwork final : public Network {
public:
    explicit SystemNetwork(bool serviceIsLocal) : local_(serviceIsLocal) {}
    bool present() const override;

private:
    bool local_;
};

// Where no HTTP client is built in, every request fails at the next poll.
class FailingHttp final : public Http {
public:
    int get(const std::string&) override { return fail(); }
    int post(const std::string&) override { return fail(); }
    std::vector<HttpReply> poll() override {
        auto out = std::move(failed_);
        failed_.clear();
        return out;
    }

private:
    int fail() {
        failed_.push_back({next_, -1, ""});
        return next_++;
    }
    int next_ = 1;
    std::vector<HttpReply> failed_;
};

}  // namespace zubrel
