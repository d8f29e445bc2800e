#pragma once
#include <string>

namespace zubrel {

// One request of the online service: the base address, the endpoint's file and the query
// keys in the order they are added.
class RequestUrl {
  public:
    RequestUrl(const std::string& base, const std::string& file) : url_(base + file) {}

    // A number as plain decimal ("-1").
    RequestUrl& number(const std::string& key, long long value) {
        return raw(key, std::to_string(value));
    }
    // A text the player typed, percent-encoded.
    RequestUrl& text(const std::string& key, const std::string& value);
    // A value of fixed form that goes as it is.
    RequestUrl& raw(const std::string& key, const std::string& value);
    // The device token beside a proof, when the game keeps one: the service knows the
    // owner's device by it. Nothing when empty.
    RequestUrl& device(const std::string& token);
    // The "?" of an endpoint whose query is empty.
    RequestUrl& emptyQuery();

    const std::string& str() const { return url_; }

  private:
    std::string url_;
    bool query_ = false;
};

}  // namespace zubrel
