#pragma once
// The HTTP client on libcurl's multi interface: requests start at once, replies are
// collected by poll() once a frame, and nothing ever waits on the network.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Network.h"

typedef void CURLM;
typedef void CURL;
struct curl_slist;

namespace zubrel {

class CurlHttp final : public Http {
  public:
    struct Config {
        std::string caFile;      // extra certificate authority; empty for the system's
        long timeoutMs = 15000;  // a whole request, after which it fails
        std::size_t maxBody = 8u << 20;
    };
    explicit CurlHttp(Config config);
    ~CurlHttp() override;
    CurlHttp(const CurlHttp&) = delete;
    CurlHttp& operator=(const CurlHttp&) = delete;

    int get(const std::string& url) override { return start(url, false); }
    int post(const std::string& url) override { return start(url, true); }
    std::vector<HttpReply> poll() override;
    int inFlight() const { return static_cast<int>(transfers_.size()); }

  private:
    struct HeaderListFree {
        void operator()(curl_slist* list) const;
    };
    struct Transfer {
        int id;
        std::string body;
        std::size_t limit;
        bool overflow = false;
        std::string coding;  // the reply's Content-Encoding, lower case
        std::unique_ptr<curl_slist, HeaderListFree> headers;  // lives as long as the request
    };
    int start(const std::string& url, bool post);
    static std::size_t onData(char* data, std::size_t size, std::size_t n, void* user);
    static std::size_t onHeader(char* data, std::size_t size, std::size_t n, void* user);
    // The body as the service meant it, or nullopt when it cannot be read whole.
    static std::optional<std::string> decoded(Transfer& t);

    struct LibraryUse {
        LibraryUse();
        ~LibraryUse();
    };
    LibraryUse library_;
    Config config_;
    CURLM* multi_ = nullptr;
    std::map<CURL*, std::unique_ptr<Transfer>> transfers_;
    std::vector<HttpReply> failedAtStart_;
    int nextId_ = 1;
};

}  // namespace zubrel
