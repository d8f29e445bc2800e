#include "front/Service.h"

#include <arpa/inet.h>

#include <stdexcept>

#include "base/ContentCoding.h"
#include "front/RequestTarget.h"
#include "model/Store.h"

namespace zubrel::server {

// One request handed on, from the event loop to its reply.
struct Service::Exchange {
    Exchange(HttpFront::Pending pending, const Route* route, RequestTarget request,
             std::string_view method, std::string_view remote)
        : pending(pending),
          route(route),
          request(std::move(request)),
          method(method),
          client(remote) {}

    HttpFront::Pending pending;
    const Route* route;  // null: refused while stopping (503)
    RequestTarget request;
    std::string method;
    std::string client;  // the address counts the wrong passwords sent from it
    bool takesGzip = false;
    std::string reply;
    std::shared_ptr<const ListReply> list;  // instead of reply
};

namespace {

// Every endpoint's replies.
constexpr const char* kListType = "text/html; charset=utf-8";

}  // namespace

bool Service::isLoopback(const std::string& host) {
    if (host == "localhost") return true;
    in_addr v4{};
    if (inet_pton(AF_INET, host.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
    in6_addr v6{};
    if (inet_pton(AF_INET6, host.c_str(), &v6) == 1) return IN6_IS_ADDR_LOOPBACK(&v6);
    return false;
}

Service::Service(Settings settings, Endpoints& endpoints, AccessLog& log)
    : settings_(std::move(settings)), endpoints_(endpoints), log_(log) {
    tls_ = !settings_.certFile.empty() || !settings_.keyFile.empty();
    if (tls_) {
        if (settings_.certFile.empty() || settings_.keyFile.empty())
            throw std::invalid_argument("--tls-cert and --tls-key go together");
        tlsContext_ = std::make_unique<TlsContext>(settings_.certFile, settings_.keyFile);
    } else if (!isLoopback(settings_.host)) {
        throw std::invalid_argument("plain HTTP is allowed on a loopback address only");
    }
    registerRoutes();
    if (!settings_.webFolder.empty()) files_ = std::make_unique<StaticFiles>(settings_.webFolder);
}

Service::~Service() {
    shutDown();
}

// Every route of the service: a new endpoint is one line of this table and its handler.
void Service::registerRoutes() {
    struct Entry {
        const char* method;
        const char* path;
        Handler handler;
        const char* failure;  // the endpoint's reply when the request fails
        Cached cached = nullptr;
    };
    static const Entry kRoutes[] = {
        {"GET", "/PlayerInsertV01.php", &Endpoints::playerInsert, " -1"},
        {"POST", "/PlayerFindV02.php", &Endpoints::playerFind, " -1"},
        {"POST", "/PlayerAttributesReadV01.php", &Endpoints::playerAttributes, "-1"},
        {"POST", "/PlayerSetEmail.php", &Endpoints::playerSetEmail, " -1"},
        {"POST", "/PlayerSetPassword.php", &Endpoints::playerSetPassword, " -1"},
        {"POST", "/MailForgotPassword.php", &Endpoints::mailForgotPassword, " -1"},
        {"POST", "/GameInsertLineV02.php", &Endpoints::gameInsertLine, "-1"},
        {"POST", "/GameReadV03.php", &Endpoints::gameRead, "-1", &Endpoints::cachedGameRead},
        {"POST", "/RankReadV03.php", &Endpoints::rankRead, "-1"},
        {"POST", "/MessagesRead.php", &Endpoints::messagesRead, "-1"},
        {"POST", "/TournamentRead.php", &Endpoints::tournamentRead, "-1"},
        {"POST", "/TournamentPlayerRead.php", &Endpoints::tournamentPlayerRead, "-1"},
        {"POST", "/TournamentPlayerJoin.php", &Endpoints::tournamentPlayerJoin, "-1"},
        {"POST", "/TournamentGameStart.php", &Endpoints::tournamentGameStart, "-1"},
        {"POST", "/TournamentGameSave.php", &Endpoints::tournamentGameSave, "-1"},
        {"POST", "/StarsReadV01.php", &Endpoints::starsRead, "-1"},
    };
    for (const Entry& route : kRoutes)
        add(route.method, route.path, route.handler, route.failure, route.cached);
    add("GET", "/health", nullptr, "");
    // Uploads whose proof is known wait for the store's writer on no thread of their own.
    routes_["POST /GameInsertLineV02.php"].later = &Endpoints::gameInsertLineLater;
    routes_["POST /GameReadV03.php"].kept = &Endpoints::keptGameRead;
}

void Service::add(const char* method, const char* path, Handler handler, const char* failure,
                  Cached cached) {
    routes_[std::string(method) + ' ' + path] = Route{handler, failure, nullptr, cached};
}

const Service::Route* Service::find(const std::string& method, const std::string& path) const {
    auto it = routes_.find((method == "HEAD" ? std::string("GET") : method) + ' ' + path);
    return it == routes_.end() ? nullptr : &it->second;
}

std::string Service::call(const Route& route, const std::string& path, const Query& query) {
    AccessLog::Scope serving(log_, path);
    try {
        return (endpoints_.*route.handler)(query);
    } catch (const MalformedQuery&) {
    } catch (const std::exception& e) {
        log_.error(path, e.what());
    } catch (...) {
        log_.error(path, "unknown exception");
    }
    return route.failure;
}

void Service::resume(Exchange* exchange) {
    std::unique_ptr<Exchange> done(exchange);
    HttpReply answer;
    if (!done->route)
        answer = reply(*done, 503, "", nullptr);
    else if (done->list)
        answer = reply(*done, std::move(done->list));
    else
        answer = reply(*done, 200, std::move(done->reply), kListType);
    done->pending.answer(std::move(answer));
    done.reset();
    // Under the lock: once the count is 0 the service may be gone.
    std::lock_guard lock(suspendedMutex_);
    --suspended_;
    resumed_.notify_all();
}

void Service::serve(Exchange& exchange) {
    const Route& route = *exchange.route;
    Query query(exchange.request.params, exchange.client);
    if (route.kept) {
        AccessLog::Scope serving(log_, exchange.request.path);
        try {
            exchange.list = (endpoints_.*route.kept)(query);
            // Encoded here rather than on the event loop, once for every later client.
            if (exchange.list && exchange.takesGzip) exchange.list->gzipped();
        } catch (...) {
            exchange.list.reset();  // the handler answers it, and logs what fails again
        }
    }
    if (!exchange.list) exchange.reply = call(route, exchange.request.path, query);
    resume(&exchange);
}

bool Service::beginLater(Exchange& exchange) {
    auto answered = [this, &exchange](std::optional<std::string> reply,
                                      std::exception_ptr unavailable) {
        if (unavailable) {
            try {
                std::rethrow_exception(unavailable);
            } catch (const std::exception& e) {
                log_.error(exchange.request.path, e.what());
            }
            reply = exchange.route->failure;
        }
        if (reply) {
            exchange.reply = std::move(*reply);
            resume(&exchange);
            return;
        }
        // The ordinary way after all, on a worker.
        if (!workers_->post([this, &exchange] {
                exchange.reply = call(*exchange.route, exchange.request.path,
                                      Query(exchange.request.params, exchange.client));
                resume(&exchange);
            })) {
            exchange.route = nullptr;  // stopping: 503
            resume(&exchange);
        }
    };
    try {
        AccessLog::Scope serving(log_, exchange.request.path);
        return (endpoints_.*exchange.route->later)(Query(exchange.request.params, exchange.client),
                                                   std::move(answered));
    } catch (const std::exception&) {
        return false;  // the handler answers it, and logs what fails again
    }
}

void Service::handOver(std::unique_ptr<Exchange> exchange) {
    bool later = false;
    {
        std::lock_guard lock(suspendedMutex_);
        ++suspended_;
        // Read with the count, so that a stop waits for what goes to the writer.
        later = exchange->route->later && !stopping_;
    }
    Exchange* owned = exchange.release();  // freed by resume()
    // An upload whose proof is known goes to the store's writer from here, with no worker's
    // hop; the writer answers it.
    if (later && beginLater(*owned)) return;
    if (!workers_->post([this, owned] { serve(*owned); })) {
        owned->reply.clear();
        owned->route = nullptr;  // stopping: 503
        resume(owned);
    }
}

void Service::handOverFile(const HttpFront::Request& request, HttpFront::Pending pending) {
    auto text = [&request](const char* name) -> std::optional<std::string> {
        auto value = request.header(name);
        return value ? std::optional<std::string>(*value) : std::nullopt;
    };
    {
        std::lock_guard lock(suspendedMutex_);
        ++suspended_;
    }
    auto answer = [this, pending](StaticFiles::Reply file, std::string path) {
        HttpReply out;
        out.status = file.status;
        out.path = std::move(path);
        if (file.body) {
            out.keptBody = *file.body;
            out.kept = std::move(file.body);
        }
        out.headers = std::move(file.headers);
        pending.answer(std::move(out));
        std::lock_guard lock(suspendedMutex_);
        --suspended_;
        resumed_.notify_all();
    };
    std::string target(request.target);
    std::string path = target.substr(0, target.find_first_of("?#"));
    if (!workers_->post([this, answer, method = std::string(request.method), target, path,
                         encoding = text("Accept-Encoding"), tag = text("If-None-Match")] {
            answer(files_->get(method, target, encoding ? encoding->c_str() : nullptr,
                               tag ? tag->c_str() : nullptr),
                   path);
        }))
        answer(StaticFiles::Reply{503, nullptr, {}}, path);
}

HttpReply Service::reply(const Exchange& exchange, int status, std::string body,
                         const char* contentType) const {
    HttpReply out;
    out.status = status;
    out.contentType = contentType;
    out.path = exchange.request.path;
    out.owned = std::move(body);
    out.vary = status == 200 && exchange.route && exchange.route->cached;
    return out;
}

// A cached reply goes out from the cache's own copy, which lives while any reply sends it.
// A client that takes gzip (the game does) gets the encoded copy: a fifth of the bytes or
// less (the 100 like games of the benchmark: 497 of 36,108).
HttpReply Service::reply(const Exchange& exchange, std::shared_ptr<const ListReply> list) const {
    HttpReply out;
    out.contentType = kListType;
    out.path = exchange.request.path;
    out.vary = true;  // a list's body depends on the coding asked for
    out.keptBody = list->body();
    if (exchange.takesGzip) {
        const std::string& gzip = list->gzipped();
        if (!gzip.empty()) {
            out.gzip = true;
            out.keptBody = gzip;
        }
    }
    out.kept = std::move(list);
    return out;
}

std::optional<HttpReply> Service::onRequest(const HttpFront::Request& request,
                                            HttpFront::Pending pending) {
    auto target = parseTarget(request.target);
    auto refuse = [&](int status) {
        HttpReply out;
        out.status = status;
        if (target) out.path = target->path;
        return out;
    };
    if (!target) return refuse(400);
    const Route* route = find(std::string(request.method), target->path);
    if (!route && files_) {
        handOverFile(request, pending);
        return std::nullopt;
    }
    if (!route) return refuse(404);
    if (!route->handler) {
        HttpReply out;
        out.contentType = "text/plain";
        out.owned = "ok";
        out.path = target->path;
        return out;
    }
    auto exchange = std::make_unique<Exchange>(pending, route, std::move(*target), request.method,
                                               request.remote);
    if (route->cached) {
        auto coding = request.header("Accept-Encoding");
        exchange->takesGzip = coding && acceptsGzip(std::string(*coding).c_str());
    }
    // A list that is cached and current goes out from here, with no worker's hop; its
    // first gzip encoding is made on a worker, not while every connection waits.
    if (route->cached && !stopping_) {
        auto list = (endpoints_.*route->cached)(Query(exchange->request.params));
        if (list && (!exchange->takesGzip || list->gzipReady()))
            return reply(*exchange, std::move(list));
    }
    handOver(std::move(exchange));
    return std::nullopt;
}

int Service::bind() {
    workers_ = std::make_unique<WorkerPool>(settings_.threads);
    HttpFront::Settings front;
    front.host = settings_.host;
    front.port = settings_.port;
    front.loops = settings_.loops;
    front.idleTimeoutSeconds = settings_.idleTimeoutSeconds;
    front.maxConnections = settings_.maxConnections;
    front.maxPerAddress = settings_.maxPerAddress;
    front.maxTargetLength = settings_.maxTargetLength;
    front.maxBodyBytes = settings_.maxBodyBytes;
    front_ = std::make_unique<HttpFront>(
        front, tlsContext_.get(), log_,
        [this](const HttpFront::Request& request, HttpFront::Pending pending) {
            return onRequest(request, pending);
        });
    int bound = 0;
    try {
        bound = front_->start();
    } catch (...) {
        front_.reset();
        workers_.reset();
        throw;
    }
    bool v6 = settings_.host.find(':') != std::string::npos;
    std::string host = v6 ? "[" + settings_.host + "]" : settings_.host;
    url_ = std::string(tls_ ? "https" : "http") + "://" + host + ":" + std::to_string(bound) + "/";
    log_.note("start: zubrel-server listening on " + url_);
    return bound;
}

void Service::run() {
    std::unique_lock lock(mutex_);
    stopped_.wait(lock, [this] { return stopRequested_; });
    lock.unlock();
    shutDown();
}

void Service::stop() {
    {
        std::lock_guard lock(mutex_);
        stopRequested_ = true;
    }
    stopped_.notify_all();
}

bool Service::isRunning() const {
    std::lock_guard lock(mutex_);
    return front_ && !stopRequested_;
}

void Service::shutDown() {
    if (!front_) return;
    // No new connections; the requests under way get their replies, then everything closes.
    stopping_ = true;
    front_->quiesce();
    workers_->stop();
    {
        // Uploads handed to the store's writer are answered from there.
        std::unique_lock lock(suspendedMutex_);
        resumed_.wait(lock, [this] { return suspended_ == 0; });
    }
    front_->stop();
    front_.reset();
    workers_.reset();
    log_.note("stop: zubrel-server stopped serving " + url_);
}

}  // namespace zubrel::server
