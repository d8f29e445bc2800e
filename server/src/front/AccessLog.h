#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <ostream>
#include <string>
#include <string_view>
#include <thread>

#include "base/Clock.h"

namespace zubrel::server {

// The service's one log: one line per event, each begun with its UTC time and written in
// one piece. Lines carry the path and never the query: queries hold passwords.
class AccessLog {
  public:
    AccessLog(std::ostream& out, const Clock& clock) : out_(out), clock_(clock) {}

    // bytes: of the body as sent (encoded, if it was).
    void request(std::string_view method, std::string_view path, int status,
                 std::string_view remote, std::size_t bytes);
    void error(std::string_view path, std::string_view what);
    void note(std::string_view text);
    // A password or proof that did not match: the endpoint being served on this thread (see
    // Scope) and the player's number (0: no player of that name or number).
    void failedProof(std::int64_t playerId);

    // While it lives, the calling thread serves the request for this path.
    class Scope {
      public:
        Scope(AccessLog& log, std::string_view path);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

      private:
        AccessLog& log_;
    };

    // "2024-03-05T09:07:03Z"
    static std::string timestamp(std::int64_t seconds);

  private:
    void write(std::string line);

    std::mutex mutex_;
    std::map<std::thread::id, std::string> serving_;
    std::ostream& out_;
    const Clock& clock_;
};

}  // namespace zubrel::server
