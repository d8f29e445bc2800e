#pragma once
// Whether the device has a network connection, and the asynchronous HTTP client.
#include <string>
#include <vector>

namespace zubrel {

class Network {
  public:
    virtual ~Network() = default;
    virtual bool present() const = 0;
};

// A fixed answer: --offline, and tests.
class FixedNetwork final : public Network {
  public:
    explicit FixedNetwork(bool present) : present_(present) {}
    bool present() const override { return present_; }
    void set(bool present) { present_ = present; }

  private:
    bool present_;
};

// Why a request got no usable reply, so that one the player asked for can say so.
enum class HttpFailure {
    None,         // a complete reply
    Unreachable,  // no answer: no route, refused, timed out, broken off
    Identity,     // TLS: the service's certificate is not trusted or names another host
    Answered,     // the service answered, but with an error code or a body that cannot be read
};

struct HttpReply {
    int id = -1;
    int status = -1;  // 0 for a complete reply with a 2xx code; anything else is a failure
    std::string body;
    // Set by clients that can tell; a failure without it counts as no answer.
    HttpFailure failure = HttpFailure::None;
};

class Http {
  public:
    virtual ~Http() = default;
    // Both return the request id at once; the reply arrives later through poll.
    virtual int get(const std::string& url) = 0;
    virtual int post(const std::string& url) = 0;  // empty body
    // Replies that completed since the last call; never blocks.
    virtual std::vector<HttpReply> poll() = 0;
};

// Records requests; a test or script answers them.
class FakeHttp final : public Http {
  public:
    struct Request {
        int id;
        std::string method;
        std::string url;
    };
    int get(const std::string& url) override { return add("GET", url); }
    int post(const std::string& url) override { return add("POST", url); }
    std::vector<HttpReply> poll() override {
        auto out = std::move(ready_);
        ready_.clear();
        return out;
    }
    // A status other than 0 fails as a real client would: an HTTP code as an answer, a
    // negative one as none.
    void reply(int id, int status, std::string body) {
        const HttpFailure failure = status == 0  ? HttpFailure::None
                                    : status > 0 ? HttpFailure::Answered
                                                 : HttpFailure::Unreachable;
        ready_.push_back({id, status, std::move(body), failure});
    }
    void fail(int id, HttpFailure failure) { ready_.push_back({id, -1, "", failure}); }
    const std::vector<Request>& requests() const { return requests_; }

  private:
    int add(const char* method, const std::string& url) {
        requests_.push_back({nextId_, method, url});
        return nextId_++;
    }
    int nextId_ = 1;
    std::vector<Request> requests_;
    std::vector<HttpReply> ready_;
};

}  // namespace zubrel
