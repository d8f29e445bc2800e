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

// The decoded query of one request, and the address of the client that sent it.
class Query {
  public:
    explicit Query(const std::multimap<std::string, std::string>& params,
                   std::string clientAddress = {})
        : params_(params), clientAddress_(std::move(clientAddress)) {}

    const std::string& text(const std::string& key) const;
    // A key the game may leave out: empty when missing.
    const std::string& optionalText(const std::string& key) const;
    std::int64_t integer(const std::string& key) const;
    // Empty when not known.
    const std::string& clientAddress() const { return clientAddress_; }

  private:
    const std::multimap<std::string, std::string>& params_;
    std::string clientAddress_;
};

}  // namespace zubrel::server
