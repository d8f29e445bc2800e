#pragma once
// The HTTP client in the browser, on the browser's fetch (Emscripten's fetch API). The
// page and the service share an origin when the service serves the page; another origin
// must allow it (CORS), as a browser requires.
#include <memory>
#include <vector>

#include "platform/Network.h"

namespace zubrel {

class WebHttp final : public Http {
  public:
    WebHttp();
    ~WebHttp() override;
    WebHttp(const WebHttp&) = delete;
    WebHttp& operator=(const WebHttp&) = delete;

    int get(const std::string& url) override { return start("GET", url); }
    int post(const std::string& url) override { return start("POST", url); }
    std::vector<HttpReply> poll() override;

    // What the fetch callbacks reach; it outlives the client while fetches run.
    struct Shared {
        std::vector<HttpReply> ready;
        bool closed = false;
        int running = 0;
    };

  private:
    int start(const char* method, const std::string& url);

    std::shared_ptr<Shared> shared_;
    int nextId_ = 1;
};

// navigator.onLine: false when the browser knows it has no network.
class WebNetwork final : public Network {
  public:
    bool present() const override;
};

}  // namespace zubrel
