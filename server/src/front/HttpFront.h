#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include "front/AccessLog.h"

namespace zubrel::server {

class TlsContext;

// One reply as it goes out.
struct HttpReply {
    int status = 200;
    const char* contentType = nullptr;
    bool gzip = false;  // Content-Encoding: gzip
    bool vary = false;  // Vary: Accept-Encoding
    std::string path;   // for the log; never the query
    std::string owned;  // the body, unless `kept` holds it
    std::shared_ptr<const void> kept;
    std::string_view keptBody;                                 // inside *kept
    std::vector<std::pair<const char*, std::string>> headers;  // further fields

    std::string_view body() const { return kept ? keptBody : std::string_view(owned); }
};

// The connections of the service: a few event loops on epoll share one listening socket,
// each holding the connections it accepted, their TLS, their requests' framing and their
// replies. An idle connection costs a socket and a small buffer, never a thread.
class HttpFront {
  public:
    struct Settings {
        std::string host = "127.0.0.1";
        int port = 0;
        unsigned loops = 4;
        unsigned idleTimeoutSeconds = 15;
        unsigned maxConnections = 10000;
        unsigned maxPerAddress = 256;  // 0: any
        std::size_t maxHeadBytes = 16 * 1024;
        std::size_t maxTargetLength = 2048;
        std::size_t maxBodyBytes = 4096;
    };

    // A request's head, valid during the handler's call only.
    struct Request {
        std::string_view method;
        std::string_view target;
        std::string_view remote;
        std::vector<std::pair<std::string_view, std::string_view>> headers;
        std::optional<std::string_view> header(std::string_view name) const;
    };

    class Loop;
    class Handshaker;
    struct Connection;
    // A request answered later, from any thread, exactly once.
    class Pending {
      public:
        void answer(HttpReply reply) const;

      private:
        friend class HttpFront;
        Pending(Loop* loop, Connection* connection) : loop_(loop), connection_(connection) {}
        Loop* loop_;
        Connection* connection_;
    };
    // The reply now, or nothing: then the pending request is answered later.
    using Handler = std::function<std::optional<HttpReply>(const Request&, Pending)>;

    HttpFront(Settings settings, const TlsContext* tls, AccessLog& log, Handler handler);
    ~HttpFront();
    HttpFront(const HttpFront&) = delete;
    HttpFront& operator=(const HttpFront&) = delete;

    // Binds and listens, then starts the loops; returns the port. Throws with the address
    // and the cause when it cannot.
    int start();
    // No new connections from now on.
    void quiesce();
    // Once nothing is pending: the replies under way are sent (for a few seconds at most),
    // then every connection closes.
    void stop();

    // Open connections, all loops together.
    unsigned open() const { return open_.load(); }

  private:
    friend class Loop;
    friend class Handshaker;
    bool admit(const void* address, unsigned length, std::uint64_t& key);
    void release(std::uint64_t key);

    Settings settings_;
    const TlsContext* tls_;
    AccessLog& log_;
    Handler handler_;
    int listener_ = -1;
    std::vector<std::unique_ptr<Loop>> loops_;
    std::vector<std::unique_ptr<Handshaker>> handshakers_;
    std::atomic<unsigned> open_ = 0;
    std::atomic<unsigned> nextLoop_ = 0;
    std::mutex addressMutex_;
    std::unordered_map<std::uint64_t, unsigned> perAddress_;
    std::mutex quiesceMutex_;
    std::condition_variable quiesced_;
    unsigned loopsQuiesced_ = 0;
};

}  // namespace zubrel::server
