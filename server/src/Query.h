#pragma once

#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>

namespace zubrel::server {

// A query the service cannot take as it stands: a key missing or given twice, a number that
// is no number. Endpoints answer it with their failure code.
class MalformedQuery : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The decoded query of one request.
class Query {
  public:
    explicit Query(const std::multimap<std::string, std::string>& params) : params_(params) {}

    const std::string& text(const std::string& key) const;
    std::int64_t integer(const std::string& key) const;

  private:
    const std::multimap<std::string, std::string>& params_;
};

}  // namespace zubrel::server
