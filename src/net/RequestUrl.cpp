#include "net/RequestUrl.h"

#include "net/Percent.h"

namespace zubrel {

RequestUrl& RequestUrl::text(const std::string& key, const std::string& value) {
    return raw(key, percentEncode(value));
}

RequestUrl& RequestUrl::raw(const std::string& key, const std::string& value) {
    url_ += query_ ? '&' : '?';
    query_ = true;
    url_ += key;
    url_ += '=';
    url_ += value;
    return *this;
}

RequestUrl& RequestUrl::device(const std::string& token) {
    return token.empty() ? *this : raw("device", token);
}

RequestUrl& RequestUrl::emptyQuery() {
    if (!query_) url_ += '?';
    query_ = true;
    return *this;
}

}  // namespace zubrel
