#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "endpoints/Endpoints.h"
#include "front/AccessLog.h"
#include "front/HttpFront.h"
#include "front/StaticFiles.h"
#include "front/TlsContext.h"
#include "front/WorkerPool.h"

namespace zubrel::server {

// The HTTP(S) front of the service: the route table, the access log and the one error
// handler. Plain HTTP is refused unless the address is a loopback one.
//
// A few event loops (HttpFront) hold the connections; an open or idle connection costs a
// socket and a small buffer, never a thread. Each request that reaches an endpoint is handed
// to the worker pool and answered from there; /health and a cached result list known to be
// current are answered by the event loop at once.
class Service {
  public:
    struct Settings {
        std::string host = "127.0.0.1";
        int port = 8443;  // 0: any free port
        std::string certFile;
        std::string keyFile;
        std::size_t threads = 8;  // workers for the endpoint handlers
        unsigned loops = 4;       // event loops for the connections
        // Longer targets get 414; the longest the game sends (an upload) is well under it.
        std::size_t maxTargetLength = 2048;
        // The game sends empty bodies; a longer announced body is refused before it is read.
        std::size_t maxBodyBytes = 4096;
        // A connection must bring a whole request line and its headers within this time of
        // its opening or of its previous reply (so an idle or a slowly sending one is closed),
        // and may fall silent for no longer than this inside a request.
        unsigned idleTimeoutSeconds = 15;
        unsigned maxConnections = 10000;
        unsigned maxPerAddress = 256;  // open connections from one client address; 0: any
        std::string webFolder;         // the web game's files, served at "/"; empty: none
    };

    Service(Settings settings, Endpoints& endpoints, AccessLog& log);
    ~Service();
    Service(const Service&) = delete;
    Service& operator=(const Service&) = delete;

    // Binds the socket and starts serving; returns the port (useful with port 0). Throws
    // when it cannot.
    int bind();
    // Returns once stop() was called, after the requests under way are answered.
    void run();
    void stop();
    bool isTls() const { return tls_; }
    bool isRunning() const;

    static bool isLoopback(const std::string& host);

    struct Exchange;

  private:
    using Handler = std::string (Endpoints::*)(const Query&);
    // Begins a request that is answered later, from another thread, without waiting for
    // anything (see Endpoints::gameInsertLineLater): run on the event loop. False: the
    // handler answers it on a worker.
    using LaterHandler = bool (Endpoints::*)(const Query&, Endpoints::Answer);
    // A reply the event loop may send at once, or null: then the handler runs on a worker.
    using Cached = std::shared_ptr<const ListReply> (Endpoints::*)(const Query&) noexcept;
    // On a worker: the list the cache keeps, or null when the handler must answer.
    using Kept = std::shared_ptr<const ListReply> (Endpoints::*)(const Query&);
    struct Route {
        Handler handler = nullptr;  // null: /health, answered on the event loop
        const char* failure = "";   // the endpoint's reply when the request fails
        LaterHandler later = nullptr;
        Cached cached = nullptr;  // lists: their replies may go gzip-encoded
        Kept kept = nullptr;
    };

    void registerRoutes();
    void add(const char* method, const char* path, Handler handler, const char* failure,
             Cached cached = nullptr);
    const Route* find(const std::string& method, const std::string& path) const;
    std::string call(const Route& route, const std::string& path, const Query& query);
    // On an event loop: the reply now, or the request handed on and answered later.
    std::optional<HttpReply> onRequest(const HttpFront::Request& request,
                                       HttpFront::Pending pending);
    // On the event loop: to the store's writer or to a worker.
    void handOver(std::unique_ptr<Exchange> exchange);
    // On a worker: the request answered.
    void serve(Exchange& exchange);
    bool beginLater(Exchange& exchange);
    void resume(Exchange* exchange);
    // A request for the web game's files: read (once) on a worker, answered from its copy.
    void handOverFile(const HttpFront::Request& request, HttpFront::Pending pending);
    HttpReply reply(const Exchange& exchange, int status, std::string body,
                    const char* contentType) const;
    HttpReply reply(const Exchange& exchange, std::shared_ptr<const ListReply> list) const;
    void shutDown();

    Settings settings_;
    Endpoints& endpoints_;
    AccessLog& log_;
    bool tls_ = false;
    std::map<std::string, Route> routes_;  // "METHOD /path"
    std::unique_ptr<StaticFiles> files_;   // null: no web game
    std::unique_ptr<WorkerPool> workers_;

    std::unique_ptr<TlsContext> tlsContext_;
    std::unique_ptr<HttpFront> front_;
    std::string url_;

    // Requests suspended for a worker or a later answer: the daemon stops only without any.
    std::mutex suspendedMutex_;
    std::condition_variable resumed_;
    std::size_t suspended_ = 0;

    mutable std::mutex mutex_;
    std::condition_variable stopped_;
    bool stopRequested_ = false;
    // Set when stopping begins: from then on every request goes the workers' way (503).
    std::atomic<bool> stopping_ = false;
};

}  // namespace zubrel::server
