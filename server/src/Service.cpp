#include "Service.h"

#include <arpa/inet.h>
#include <microhttpd.h>
#include <netdb.h>
#include <sys/socket.h>

#include <charconv>
#include <cstdarg>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "ContentCoding.h"
#include "RequestTarget.h"
#include "Store.h"

namespace zubrel::server {

// One request, from its request line to its reply; freed when the request ends.
struct Service::Exchange {
    enum class Stage { New, Body, Working, Ready };
    explicit Exchange(std::string target) : target(std::move(target)) {}

    std::string target;  // as sent, query and all: never logged
    Stage stage = Stage::New;
    std::string method;
    RequestTarget request;
    const Route* route = nullptr;
    bool takesGzip = false;  // read on the event loop, where the headers may be read
    std::string reply;
    std::shared_ptr<const ListReply> list;  // instead of reply
    bool toFiles = false;                   // no endpoint: one of the web game's files
    StaticFiles::Reply file;
};

namespace {

// Every endpoint's replies.
constexpr const char* kListType = "text/html; charset=utf-8";

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::invalid_argument("cannot read " + path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string addressText(const sockaddr* address) {
    char text[INET6_ADDRSTRLEN] = "?";
    if (!address) return text;
    if (address->sa_family == AF_INET)
        inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(address)->sin_addr, text,
                  sizeof text);
    else if (address->sa_family == AF_INET6)
        inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr, text,
                  sizeof text);
    return text;
}

std::string remoteOf(MHD_Connection* connection) {
    const MHD_ConnectionInfo* info =
        MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CLIENT_ADDRESS);
    return addressText(info ? info->client_addr : nullptr);
}

void* onRequestLine(void*, const char* uri, MHD_Connection*) {
    return new Service::Exchange(uri ? uri : "");
}

void onLibraryMessage(void* cls, const char* format, va_list args) {
    char text[512];
    std::vsnprintf(text, sizeof text, format, args);
    std::string_view line(text);
    while (!line.empty() && line.back() == '\n') line.remove_suffix(1);
    static_cast<AccessLog*>(cls)->note("http: " + std::string(line));
}

}  // namespace

void Service::onConnection(void* cls, MHD_Connection* connection, void**, int event) {
    auto& self = *static_cast<Service*>(cls);
    std::lock_guard lock(self.waitingMutex_);
    if (event == MHD_CONNECTION_NOTIFY_STARTED) {
        const MHD_ConnectionInfo* info =
            MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CONNECTION_FD);
        if (info)
            self.waiting_[connection] =
                Waiting{info->connect_fd, std::chrono::steady_clock::now(), false, false};
    } else {
        self.waiting_.erase(connection);
    }
}

void Service::onCompleted(void* cls, MHD_Connection* connection, void** context, int) {
    delete static_cast<Service::Exchange*>(*context);
    *context = nullptr;
    auto& self = *static_cast<Service*>(cls);
    std::lock_guard lock(self.waitingMutex_);
    auto it = self.waiting_.find(connection);
    if (it == self.waiting_.end()) return;
    it->second.inRequest = false;  // the next request's time starts now
    it->second.since = std::chrono::steady_clock::now();
}

// MHD's own time-out restarts with every byte, so a client sending its headers a byte at a
// time would be held for ever: those past their time are shut down here, and the event
// loop closes them.
void Service::closeLateConnections() {
    std::unique_lock lock(waitingMutex_);
    while (!reaperWake_.wait_for(lock, std::chrono::milliseconds(250),
                                 [this] { return reaperStop_; })) {
        auto limit =
            std::chrono::steady_clock::now() - std::chrono::seconds(settings_.idleTimeoutSeconds);
        for (auto& [connection, waiting] : waiting_) {
            if (waiting.inRequest || waiting.cut || waiting.since > limit) continue;
            ::shutdown(waiting.fd, SHUT_RDWR);
            waiting.cut = true;
        }
    }
}

bool Service::isLoopback(const std::string& host) {
    if (host == "localhost") return true;
    in_addr v4{};
    if (inet_pton(AF_INET, host.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
    in6_addr v6{};
    if (inet_pton(AF_INET6, host.c_str(), &v6) == 1) return IN6_IS_ADDR_LOOPBACK(&v6);
    return false;
}

void Service::DaemonStop::operator()(MHD_Daemon* daemon) const {
    MHD_stop_daemon(daemon);
}

Service::Service(Settings settings, Endpoints& endpoints, AccessLog& log)
    : settings_(std::move(settings)), endpoints_(endpoints), log_(log) {
    tls_ = !settings_.certFile.empty() || !settings_.keyFile.empty();
    if (tls_) {
        if (settings_.certFile.empty() || settings_.keyFile.empty())
            throw std::invalid_argument("--tls-cert and --tls-key go together");
        cert_ = readFile(settings_.certFile);
        key_ = readFile(settings_.keyFile);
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

void Service::resume(MHD_Connection* connection, Exchange& exchange) {
    exchange.stage = Exchange::Stage::Ready;
    MHD_resume_connection(connection);
    // Under the lock: once the count is 0 the service may be gone.
    std::lock_guard lock(suspendedMutex_);
    --suspended_;
    resumed_.notify_all();
}

void Service::serve(MHD_Connection* connection, Exchange& exchange, const std::string& client) {
    const Route& route = *exchange.route;
    Query query(exchange.request.params, client);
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
    resume(connection, exchange);
}

bool Service::beginLater(MHD_Connection* connection, Exchange& exchange,
                         const std::string& client) {
    auto answered = [this, connection, &exchange, client](std::optional<std::string> reply) {
        if (reply) {
            exchange.reply = std::move(*reply);
            resume(connection, exchange);
            return;
        }
        // The ordinary way after all, on a worker.
        if (!workers_->post([this, connection, &exchange, client] {
                exchange.reply = call(*exchange.route, exchange.request.path,
                                      Query(exchange.request.params, client));
                resume(connection, exchange);
            })) {
            exchange.route = nullptr;  // stopping: 503
            resume(connection, exchange);
        }
    };
    try {
        AccessLog::Scope serving(log_, exchange.request.path);
        return (endpoints_.*exchange.route->later)(Query(exchange.request.params, client),
                                                   std::move(answered));
    } catch (const std::exception&) {
        return false;  // the handler answers it, and logs what fails again
    }
}

int Service::handOver(MHD_Connection* connection, Exchange& exchange) {
    bool later = false;
    {
        std::lock_guard lock(suspendedMutex_);
        ++suspended_;
        // Read with the count, so that a stop waits for what goes to the writer.
        later = exchange.route->later && !stopping_;
    }
    // The client's address counts the wrong passwords sent from it.
    std::string client = remoteOf(connection);
    // An upload whose proof is known goes to the store's writer from here, with no worker's
    // hop; the writer answers it.
    if (later && beginLater(connection, exchange, client)) return MHD_YES;
    if (!workers_->post([this, connection, &exchange, client = std::move(client)] {
            serve(connection, exchange, client);
        })) {
        exchange.reply.clear();
        exchange.route = nullptr;  // stopping: 503
        resume(connection, exchange);
    }
    return MHD_YES;
}

int Service::handOverFile(MHD_Connection* connection, Exchange& exchange) {
    auto header = [connection](const char* name) -> std::optional<std::string> {
        const char* value = MHD_lookup_connection_value(connection, MHD_HEADER_KIND, name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    };
    auto read = [this, connection, &exchange, encoding = header("Accept-Encoding"),
                 tag = header("If-None-Match")] {
        exchange.file =
            files_->get(exchange.method, exchange.target, encoding ? encoding->c_str() : nullptr,
                        tag ? tag->c_str() : nullptr);
        resume(connection, exchange);
    };
    exchange.stage = Exchange::Stage::Working;
    MHD_suspend_connection(connection);
    {
        std::lock_guard lock(suspendedMutex_);
        ++suspended_;
    }
    if (!workers_->post(read)) {
        exchange.file = StaticFiles::Reply{503, nullptr, {}};
        resume(connection, exchange);
    }
    return MHD_YES;
}

// The body goes out from the kept copy, which lives while any reply sends it.
int Service::answerFile(MHD_Connection* connection, Exchange& exchange) {
    StaticFiles::Reply& file = exchange.file;
    static const std::string kNone;
    const std::string& body = file.body ? *file.body : kNone;
    auto* owned = new std::shared_ptr<const std::string>(std::move(file.body));
    MHD_Response* response = MHD_create_response_from_buffer_with_free_callback_cls(
        body.size(), const_cast<char*>(body.data()),
        [](void* kept) { delete static_cast<std::shared_ptr<const std::string>*>(kept); }, owned);
    if (!response) {
        delete owned;
        return MHD_NO;
    }
    for (const auto& [name, value] : file.headers)
        MHD_add_response_header(response, name, value.c_str());
    return queue(connection, exchange, file.status, response, nullptr, body.size());
}

int Service::answer(MHD_Connection* connection, Exchange& exchange, int status, std::string body,
                    const char* contentType) {
    // The reply goes out from the string itself: a list of 100 rows is 36 KB, and a copy
    // of it on the event loop would delay every connection.
    auto* owned = new std::string(std::move(body));
    const std::size_t bytes = owned->size();
    MHD_Response* response = MHD_create_response_from_buffer_with_free_callback_cls(
        bytes, owned->data(), [](void* text) { delete static_cast<std::string*>(text); }, owned);
    if (!response) delete owned;
    return queue(connection, exchange, status, response, contentType, bytes);
}

// A cached reply goes out from the cache's own copy, which lives while any reply sends it.
// A client that takes gzip (the game does) gets the encoded copy: a fifth of the bytes or
// less (the 100 like games of the benchmark: 497 of 36,108), and sending 36 KB was most of
// what a list cost the event loop.
int Service::answer(MHD_Connection* connection, Exchange& exchange,
                    std::shared_ptr<const ListReply> reply) {
    const std::string* body = &reply->body();
    bool encoded = false;
    if (exchange.takesGzip) {
        const std::string& gzip = reply->gzipped();
        encoded = !gzip.empty();
        if (encoded) body = &gzip;
    }
    auto* owned = new std::shared_ptr<const ListReply>(std::move(reply));
    MHD_Response* response = MHD_create_response_from_buffer_with_free_callback_cls(
        body->size(), const_cast<char*>(body->data()),
        [](void* kept) { delete static_cast<std::shared_ptr<const ListReply>*>(kept); }, owned);
    if (!response) {
        delete owned;
        return MHD_NO;
    }
    if (encoded) MHD_add_response_header(response, "Content-Encoding", "gzip");
    return queue(connection, exchange, 200, response, kListType, body->size());
}

int Service::queue(MHD_Connection* connection, Exchange& exchange, int status,
                   MHD_Response* response, const char* contentType, std::size_t bytes) {
    if (!response) return MHD_NO;
    if (contentType) MHD_add_response_header(response, "Content-Type", contentType);
    // A list's body depends on the coding asked for, whichever way this one went.
    if (status == 200 && exchange.route && exchange.route->cached)
        MHD_add_response_header(response, "Vary", "Accept-Encoding");
    MHD_Result queued = MHD_queue_response(connection, static_cast<unsigned>(status), response);
    MHD_destroy_response(response);
    log_.request(exchange.method, exchange.request.path, status, remoteOf(connection),
                 exchange.method == "HEAD" ? 0 : bytes);
    return queued;
}

int Service::onRequest(MHD_Connection* connection, const char* method, const char*,
                       std::size_t* uploadSize, Exchange& exchange) {
    using Stage = Exchange::Stage;
    switch (exchange.stage) {
        case Stage::New: {
            // Everything that can refuse the request does it here, before a byte of a body
            // is read.
            exchange.method = method;
            exchange.stage = Stage::Body;
            {
                std::lock_guard lock(waitingMutex_);
                auto it = waiting_.find(connection);
                if (it != waiting_.end()) it->second.inRequest = true;
            }
            if (exchange.target.size() > settings_.maxTargetLength)
                return answer(connection, exchange, 414, "", nullptr);
            auto request = parseTarget(exchange.target);
            if (!request) return answer(connection, exchange, 400, "", nullptr);
            exchange.request = std::move(*request);
            exchange.route = find(exchange.method, exchange.request.path);
            exchange.toFiles = !exchange.route && files_;
            if (!exchange.route && !files_) return answer(connection, exchange, 404, "", nullptr);
            const char* chunked =
                MHD_lookup_connection_value(connection, MHD_HEADER_KIND, "Transfer-Encoding");
            const char* length =
                MHD_lookup_connection_value(connection, MHD_HEADER_KIND, "Content-Length");
            // Without a length a request has no body; a chunked one could be of any length.
            if (chunked) return answer(connection, exchange, 411, "", nullptr);
            if (length) {
                std::size_t bytes = 0;
                const char* end = length + std::strlen(length);
                auto [p, ec] = std::from_chars(length, end, bytes);
                if (ec == std::errc::result_out_of_range ||
                    (ec == std::errc() && p == end && bytes > settings_.maxBodyBytes))
                    return answer(connection, exchange, 413, "", nullptr);
                if (ec != std::errc() || p != end)
                    return answer(connection, exchange, 400, "", nullptr);
            }
            return MHD_YES;
        }
        case Stage::Body:
            if (*uploadSize != 0) {
                *uploadSize = 0;  // within the limit; the endpoints read the query only
                return MHD_YES;
            }
            if (exchange.toFiles) return handOverFile(connection, exchange);
            if (!exchange.route->handler)
                return answer(connection, exchange, 200, "ok", "text/plain");
            if (exchange.route->cached)
                exchange.takesGzip = acceptsGzip(
                    MHD_lookup_connection_value(connection, MHD_HEADER_KIND, "Accept-Encoding"));
            // A list that is cached and current goes out from here, with no worker's hop;
            // its first gzip encoding is made on a worker, not while every connection waits.
            if (exchange.route->cached && !stopping_) {
                auto reply = (endpoints_.*exchange.route->cached)(Query(exchange.request.params));
                if (reply && (!exchange.takesGzip || reply->gzipReady()))
                    return answer(connection, exchange, std::move(reply));
            }
            exchange.stage = Stage::Working;
            MHD_suspend_connection(connection);
            return handOver(connection, exchange);
        case Stage::Working:
            return MHD_YES;
        case Stage::Ready:
            if (exchange.toFiles) return answerFile(connection, exchange);
            if (!exchange.route) return answer(connection, exchange, 503, "", nullptr);
            if (exchange.list) return answer(connection, exchange, std::move(exchange.list));
            return answer(connection, exchange, 200, std::move(exchange.reply), kListType);
    }
    return MHD_NO;
}

int Service::bind() {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_NUMERICSERV;
    addrinfo* found = nullptr;
    std::string port = std::to_string(settings_.port);
    if (getaddrinfo(settings_.host.c_str(), port.c_str(), &hints, &found) != 0 || !found)
        throw std::runtime_error("cannot resolve " + settings_.host);
    std::unique_ptr<addrinfo, void (*)(addrinfo*)> addresses(found, freeaddrinfo);
    sockaddr_storage address{};
    std::memcpy(&address, found->ai_addr, found->ai_addrlen);
    bool v6 = found->ai_family == AF_INET6;

    workers_ = std::make_unique<WorkerPool>(settings_.threads);

    unsigned flags = MHD_USE_EPOLL_INTERNAL_THREAD | MHD_ALLOW_SUSPEND_RESUME | MHD_USE_ERROR_LOG;
    if (v6) flags |= MHD_USE_IPv6;
    if (tls_) flags |= MHD_USE_TLS;
    using Callback = intptr_t;
    MHD_RequestCompletedCallback completed = [](void* cls, MHD_Connection* connection,
                                                void** context, MHD_RequestTerminationCode code) {
        onCompleted(cls, connection, context, code);
    };
    MHD_NotifyConnectionCallback connected =
        [](void* cls, MHD_Connection* connection, void** context,
           MHD_ConnectionNotificationCode code) { onConnection(cls, connection, context, code); };
    std::vector<MHD_OptionItem> options = {
        {MHD_OPTION_EXTERNAL_LOGGER, reinterpret_cast<Callback>(&onLibraryMessage), &log_},
        {MHD_OPTION_SOCK_ADDR, 0, &address},
        {MHD_OPTION_URI_LOG_CALLBACK, reinterpret_cast<Callback>(&onRequestLine), nullptr},
        {MHD_OPTION_NOTIFY_COMPLETED, reinterpret_cast<Callback>(completed), this},
        {MHD_OPTION_NOTIFY_CONNECTION, reinterpret_cast<Callback>(connected), this},
        {MHD_OPTION_CONNECTION_TIMEOUT, static_cast<intptr_t>(settings_.idleTimeoutSeconds),
         nullptr},
        {MHD_OPTION_CONNECTION_LIMIT, static_cast<intptr_t>(settings_.maxConnections), nullptr},
        {MHD_OPTION_PER_IP_CONNECTION_LIMIT, static_cast<intptr_t>(settings_.maxPerAddress),
         nullptr},
        // Request line and headers; the longest target allowed fits well.
        {MHD_OPTION_CONNECTION_MEMORY_LIMIT, static_cast<intptr_t>(16 * 1024), nullptr},
        {MHD_OPTION_LISTEN_BACKLOG_SIZE, 1024, nullptr},
    };
    if (tls_) {
        options.push_back({MHD_OPTION_HTTPS_MEM_CERT, 0, cert_.data()});
        options.push_back({MHD_OPTION_HTTPS_MEM_KEY, 0, key_.data()});
    }
    options.push_back({MHD_OPTION_END, 0, nullptr});

    auto access = [](void* cls, MHD_Connection* connection, const char*, const char* method,
                     const char*, const char* upload, std::size_t* uploadSize,
                     void** context) -> MHD_Result {
        auto* exchange = static_cast<Exchange*>(*context);
        if (!exchange) return MHD_NO;
        return static_cast<MHD_Result>(static_cast<Service*>(cls)->onRequest(
            connection, method, upload, uploadSize, *exchange));
    };
    MHD_Daemon* daemon = MHD_start_daemon(flags, 0, nullptr, nullptr, access, this,
                                          MHD_OPTION_ARRAY, options.data(), MHD_OPTION_END);
    if (!daemon) {
        workers_.reset();
        throw std::runtime_error(
            "cannot serve on " + settings_.host + ":" + port +
            (tls_ ? " (the address is taken, or the TLS certificate or key is unusable)"
                  : " (the address is taken)"));
    }
    daemon_.reset(daemon);
    reaper_ = std::thread([this] { closeLateConnections(); });
    const MHD_DaemonInfo* info = MHD_get_daemon_info(daemon, MHD_DAEMON_INFO_BIND_PORT);
    int bound = info ? info->port : settings_.port;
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
    return daemon_ && !stopRequested_;
}

void Service::shutDown() {
    if (!daemon_) return;
    // No new connections; the requests under way get their replies, then everything closes.
    stopping_ = true;
    MHD_socket listener = MHD_quiesce_daemon(daemon_.get());
    if (listener != MHD_INVALID_SOCKET) close(listener);
    workers_->stop();
    {
        // Uploads handed to the store's writer are answered from there.
        std::unique_lock lock(suspendedMutex_);
        resumed_.wait(lock, [this] { return suspended_ == 0; });
    }
    {
        std::lock_guard lock(waitingMutex_);
        reaperStop_ = true;
    }
    reaperWake_.notify_all();
    reaper_.join();
    daemon_.reset();
    workers_.reset();
    log_.note("stop: zubrel-server stopped serving " + url_);
}

}  // namespace zubrel::server
