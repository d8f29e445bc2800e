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

struct HttpReply {
    int id = -1;
    int status = -1;  // 0 for a complete reply with a 2xx code; anything else is a failure
    std::string body;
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
    void reply(int id, int status, std::string body) {
        ready_.push_back({id, status, std::move(body)});
    }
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
