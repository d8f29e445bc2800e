#pragma once

#include <mutex>
#include <ostream>
#include <string_view>

namespace zubrel::server {

// The service's one log. Lines carry the path and never the query: queries hold passwords.
class AccessLog {
  public:
    explicit AccessLog(std::ostream& out) : out_(out) {}

    void request(std::string_view method, std::string_view path, int status,
                 std::string_view remote);
    void error(std::string_view path, std::string_view what);
    void note(std::string_view text);

  private:
    std::mutex mutex_;
    std::ostream& out_;
};

}  // namespace zubrel::server
