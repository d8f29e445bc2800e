#pragma once

#include <chrono>
#include <cstdint>

namespace zubrel::server {

// Seconds since the Unix epoch (UTC). The service asks a clock rather than the system so
// that tests can move through days: the XP day and the one-day validity of a one-time
// password both hang on it.
class Clock {
  public:
    virtual ~Clock() = default;
    virtual std::int64_t now() const = 0;
};

class SystemClock final : public Clock {
  public:
    std::int64_t now() const override {
        using namespace std::chrono;
        return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
    }
};

}  // namespace zubrel::server
