/*
 * Serves HTTP/1.0 and 1.1 over plain TCP or TLS from epoll loops, one thread each, with further
 * threads for TLS handshakes. An accepted socket goes to the loops in turn, and its loop then owns
 * the connection, lending it out only for the handshake. Bytes go through readSome, process,
 * takeHead and takeBody to dispatch, which calls the handler; the reply goes through send and
 * flush to afterReply, which waits for the next request or drains. Other threads reach a loop only
 * through its locked lists and its eventfd. Stopping goes in order: listener, handshakers, loops.
 */
#include "front/HttpFront.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <csignal>
#include <cstring>
#include <ctime>
#include <stdexcept>

#include "front/TlsContext.h"

namespace zubrel::server {

using Steady = std::chrono::steady_clock;
struct ParsedHead;

namespace {

// Above this share of the connection cap the longest-idle connections make room.
constexpr unsigned kPressurePercent = 80;
// A client that sends more than this ahead of its replies is dropped.
constexpr std::size_t kMaxBuffered = 256 * 1024;
// The longest a reply under way is waited for at stop, and a closing connection drained.
constexpr auto kLinger = std::chrono::seconds(2);

const char* reason(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 400:
            return "Bad Request";
        case 404:
            return "Not Found";
        case 408:
            return "Request Timeout";
        case 411:
            return "Length Required";
        case 413:
            return "Content Too Large";
        case 414:
            return "URI Too Long";
        case 431:
            return "Request Header Fields Too Large";
        case 500:
            return "Internal Server Error";
        case 503:
            return "Service Unavailable";
        case 505:
            return "HTTP Version Not Supported";
        default:
            return "Unknown";
    }
}

// Folds only the ASCII letters, whatever the locale; other bytes must be equal as they are.
bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

bool isTokenChar(char c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
    // strchr also finds the NUL that ends its string, so without the second test a zero byte would
    // count as a token character.
    return std::strchr("!#$%&'*+-.^_`|~", c) != nullptr && c != '\0';
}

bool isToken(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text)
        if (!isTokenChar(c)) return false;
    return true;
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// Whether a header list names this token ("keep-alive, Upgrade").
bool listHas(std::string_view list, std::string_view token) {
    while (!list.empty()) {
        auto comma = list.find(',');
        if (equalsIgnoringCase(trimmed(list.substr(0, comma)), token)) return true;
        if (comma == std::string_view::npos) break;
        list.remove_prefix(comma + 1);
    }
    return false;
}

std::string addressText(const sockaddr_storage& address) {
    // Stays "?" for an address of neither family, so the log line keeps its field.
    char text[INET6_ADDRSTRLEN] = "?";
    if (address.ss_family == AF_INET)
        inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in&>(address).sin_addr, text,
                  sizeof text);
    else if (address.ss_family == AF_INET6)
        inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6&>(address).sin6_addr, text,
                  sizeof text);
    return text;
}

}  // namespace

// The first field of that name wins. No such field gives nullopt, while a field with no value
// gives an empty view, so callers can tell the two apart.
std::optional<std::string_view> HttpFront::Request::header(std::string_view name) const {
    for (const auto& [key, value] : headers)
        if (equalsIgnoringCase(key, name)) return value;
    return std::nullopt;
}

// One client's socket and everything known about it. Its loop creates it in settle and deletes it
// through the graveyard. It has no lock: at any moment one thread works on it, the loop's, or a
// handshaker's between settle and adopt.
struct HttpFront::Connection {
    // A request goes from Head, by way of Body if its body is late, to Working while the handler
    // has it, then to Writing. From there it is Head again for the next request, or Draining
    // before the close. Handshake comes first, and only with TLS.
    enum class State { Handshake, Head, Body, Working, Writing, Draining };

    int fd = -1;
    SSL* ssl = nullptr;
    // What admit counted this client under; close hands it to release, so it must stay as it was
    // set.
    std::uint64_t addressKey = 0;
    std::string remote;
    State state = State::Head;
    // Set once by close. The object outlives it until the end of the loop's round, so code that
    // called something which may close must test this before going on.
    bool closed = false;
    bool watched = false;  // in the loop's epoll set
    // The mask last given to epoll, by which watch saves a system call when nothing changes.
    std::uint32_t events = 0;

    std::string in;           // read, not yet taken
    std::size_t scanned = 0;  // of `in`, searched for the head's end
    std::size_t bodyLeft = 0;
    std::string held;  // the head of a request whose body is still coming
    bool processing = false;

    // The request being served.
    std::string method;
    bool head = false;  // HEAD: the reply's body is not sent
    bool keepAlive = true;
    bool http10 = false;

    // The reply being sent: its head, then its body (for TLS, both in `out`).
    std::string out;
    std::size_t outSent = 0;
    HttpReply reply;
    std::size_t bodySent = 0;
    bool sendBody = false;
    bool closeAfter = false;

    // Waiting for a request's head (or the handshake) since then, in the loop's list.
    Steady::time_point since;
    Steady::time_point active;  // last byte in or out
    Connection* prev = nullptr;
    Connection* next = nullptr;
    bool listed = false;
    std::size_t index = 0;  // in the loop's list of all connections
    Loop* owner = nullptr;
    std::size_t handshakeIndex = 0;  // in the handshaker's list
};

// Takes TLS connections through their handshakes, then hands them back to their loops: a
// handshake costs a signature (about a millisecond), and the requests of open connections
// never wait behind one. (Not at a lower priority: OpenSSL's locks, shared with the loops,
// would make a loop wait for a thread the scheduler passes over.)
class HttpFront::Handshaker {
  public:
    Handshaker();
    ~Handshaker();
    void run(unsigned idleTimeoutSeconds);
    void post(Connection* connection);
    void wake();

    std::atomic<bool> stopping{false};
    std::thread thread;

  private:
    void step(Connection& c);
    void handBack(Connection& c, bool done);

    int epoll_ = -1;
    int wake_ = -1;
    std::mutex mutex_;
    // Filled by loops under mutex_. The list after it belongs to the handshaker's own thread and
    // needs no lock.
    std::vector<Connection*> incoming_;
    std::vector<Connection*> mine_;
};

// One thread with its epoll set and its connections. Only post, adopt, arrive, wake and the two
// flags are for other threads; the rest runs on the loop's thread and touches connections without
// a lock.
class HttpFront::Loop {
  public:
    Loop(HttpFront& front, int index);
    ~Loop();
    void run();
    void post(Connection* connection, HttpReply reply);
    // From a handshaker: the connection is this loop's again (done), or to be closed.
    void adopt(Connection* connection, bool done);
    void wake();

    std::atomic<bool> quiesce{false};
    std::atomic<bool> stopping{false};
    std::thread thread;

  private:
    using C = Connection;
    using State = Connection::State;

    void accept();
    void onEvent(C& c, std::uint32_t events);
    bool readSome(C& c);  // false: the connection went
    void process(C& c);
    bool takeHead(C& c);  // false: no whole head yet, or refused
    bool takeBody(C& c);
    void dispatch(C& c, ParsedHead& head, std::size_t consumed);
    void refuse(C& c, int status);
    void send(C& c, HttpReply reply);
    void flush(C& c);
    void afterReply(C& c);
    void drain(C& c);
    void close(C& c);
    void watch(C& c, std::uint32_t events);
    void unwatch(C& c);
    void list(C& c);
    void unlist(C& c);
    void evictIdle();
    // A connection another loop accepted for this one (or this one itself): above the
    // pressure mark, its arrival closes this loop's longest-idle connection.
    void settle(int fd, std::uint64_t key, std::string remote);
    void arrive(int fd, std::uint64_t key, std::string remote);
    void tick(Steady::time_point now);
    void takeAnswers();
    void updateDate();

    HttpFront& front_;
    int index_;
    int epoll_ = -1;
    int wake_ = -1;
    std::vector<C*> all_;
    std::vector<C*> graveyard_;
    // Sorted by `since` with no sorting, because a connection is appended just after its `since`
    // is set to now. The timeout and the eviction rely on that order; setting `since` on a listed
    // connection would break it.
    C* oldest_ = nullptr;  // the list of those waiting for a head, oldest first
    struct Arrival {
        int fd;
        std::uint64_t key;
        std::string remote;
    };
    std::vector<Arrival> arrivals_;
    std::vector<Arrival> arrivalsTaken_;
    C* newest_ = nullptr;
    // Guards mail_, adopted_ and arrivals_. Their "taken" twins belong to the loop's thread, which
    // swaps them in and empties them, so both keep their memory from round to round.
    std::mutex mailMutex_;
    std::vector<std::pair<C*, HttpReply>> mail_;
    std::vector<std::pair<C*, HttpReply>> taken_;
    std::vector<std::pair<C*, bool>> adopted_;
    std::vector<std::pair<C*, bool>> adoptedTaken_;
    unsigned nextHandshaker_ = 0;
    bool listening_ = false;
    Steady::time_point lastTick_;
    Steady::time_point lastSweep_;
    std::time_t dateSecond_ = 0;
    std::string date_;  // "Date: ...\r\n"
};

HttpFront::Loop::Loop(HttpFront& front, int index) : front_(front), index_(index) {
    epoll_ = epoll_create1(EPOLL_CLOEXEC);
    wake_ = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (epoll_ < 0 || wake_ < 0) throw std::runtime_error("epoll: " + std::string(strerror(errno)));
    epoll_event event{};
    event.events = EPOLLIN;
    // Events are told apart by pointer: the address of wake_, the address of the listener's field,
    // or else a Connection. Both fields must therefore stay where they are while the loop runs.
    event.data.ptr = &wake_;
    epoll_ctl(epoll_, EPOLL_CTL_ADD, wake_, &event);
    epoll_event listen{};
    // Each loop watches the same listener; with this flag a new connection need not wake them all.
    listen.events = EPOLLIN | EPOLLEXCLUSIVE;
    listen.data.ptr = &front_.listener_;
    if (epoll_ctl(epoll_, EPOLL_CTL_ADD, front_.listener_, &listen) == 0) listening_ = true;
    updateDate();
}

HttpFront::Loop::~Loop() {
    // Runs after the thread has ended. Arrivals not yet settled have no Connection, so their
    // socket and both counts are given back by hand; for the others close does it.
    for (auto& arrival : arrivals_) {
        ::close(arrival.fd);
        front_.release(arrival.key);
        --front_.open_;
    }
    while (!all_.empty()) close(*all_.back());
    for (C* c : graveyard_) delete c;
    ::close(wake_);
    ::close(epoll_);
}

void HttpFront::Loop::wake() {
    std::uint64_t one = 1;
    [[maybe_unused]] auto written = ::write(wake_, &one, sizeof one);
}

void HttpFront::Loop::post(C* connection, HttpReply reply) {
    bool first = false;
    {
        std::lock_guard lock(mailMutex_);
        // Only the first entry needs a wake, since takeAnswers empties all three lists in one go.
        // The test must cover all three: if any holds an entry, a wake for it has been sent or is
        // about to be.
        first = mail_.empty() && adopted_.empty() && arrivals_.empty();
        mail_.emplace_back(connection, std::move(reply));
    }
    if (first) wake();
}

void HttpFront::Loop::adopt(C* connection, bool done) {
    bool first = false;
    {
        std::lock_guard lock(mailMutex_);
        first = mail_.empty() && adopted_.empty() && arrivals_.empty();
        adopted_.emplace_back(connection, done);
    }
    if (first) wake();
}

void HttpFront::Pending::answer(HttpReply reply) const {
    // The handler's thread touches nothing of the connection; the reply is queued and sent later
    // on the loop's own thread.
    loop_->post(connection_, std::move(reply));
}

void HttpFront::Loop::updateDate() {
    std::time_t now = std::time(nullptr);
    // The text is made once a second at most and reused by each reply; tick calls this, so a busy
    // loop does not format a date for every request.
    if (now == dateSecond_) return;
    dateSecond_ = now;
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[64];
    std::strftime(text, sizeof text, "Date: %a, %d %b %Y %H:%M:%S GMT\r\n", &utc);
    date_ = text;
}

void HttpFront::Loop::run() {
    // A write to a connection the client closed fails with EPIPE (OpenSSL writes without
    // MSG_NOSIGNAL): the signal stays pending on this thread instead of ending the process.
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
    std::vector<epoll_event> events(256);
    lastTick_ = lastSweep_ = Steady::now();
    std::optional<Steady::time_point> stoppedAt;
    while (true) {
        // Each loop takes itself off the listener and reports it once, listening_ being false
        // afterwards. HttpFront::quiesce closes the socket only when all have reported.
        if (quiesce && listening_) {
            epoll_ctl(epoll_, EPOLL_CTL_DEL, front_.listener_, nullptr);
            listening_ = false;
            std::lock_guard lock(front_.quiesceMutex_);
            ++front_.loopsQuiesced_;
            front_.quiesced_.notify_all();
        }
        if (stopping) {
            if (!stoppedAt) stoppedAt = Steady::now();
            // Idle connections go now; replies under way get a little time.
            for (std::size_t i = all_.size(); i-- > 0;) {
                // Going down from the end suits close, which moves the last connection into the
                // gap: of three, closing number 1 puts number 2 there, and that one has been
                // looked at already.
                C& c = *all_[i];
                if (c.state == State::Head || c.state == State::Body || c.state == State::Draining)
                    close(c);
            }
            if (all_.empty()) break;
        }
        // The wait ends after a quarter second even when nothing happens, so that timeouts, the
        // date and the end of the linger are still seen to.
        int n = epoll_wait(epoll_, events.data(), static_cast<int>(events.size()), 250);
        if (n < 0 && errno != EINTR) break;
        for (int i = 0; i < n; ++i) {
            void* tag = events[i].data.ptr;
            if (tag == &wake_) {
                std::uint64_t count = 0;
                // Reset before the lists are taken. The other way round, an entry posted between
                // the two would have its wake swallowed and would lie there until another one
                // came.
                [[maybe_unused]] auto read = ::read(wake_, &count, sizeof count);
                takeAnswers();
            } else if (tag == &front_.listener_) {
                accept();
            } else {
                C& c = *static_cast<C*>(tag);
                // An earlier event of this round, such as an accept that evicted an idle
                // connection, may have closed this one after epoll had already reported it.
                if (c.closed) continue;
                onEvent(c, events[i].events);
            }
        }
        // Only here is no event of the round left, and no caller on the stack, that could still
        // hold a pointer to a closed connection.
        for (C* c : graveyard_) delete c;
        graveyard_.clear();
        auto now = Steady::now();
        if (now - lastTick_ >= std::chrono::milliseconds(250)) tick(now);
        if (stoppedAt && now - *stoppedAt > kLinger) break;
    }
}

void HttpFront::Loop::tick(Steady::time_point now) {
    lastTick_ = now;
    updateDate();
    auto limit = now - std::chrono::seconds(front_.settings_.idleTimeoutSeconds);
    // Those without a whole head in their time, oldest first: a client sending its headers a
    // byte at a time is closed as surely as a silent one.
    while (oldest_ && oldest_->since <= limit) close(*oldest_);
    // The list above is cheap to check at each tick because it stops at the first young entry;
    // this walk visits every connection, so it runs once a second at most.
    if (now - lastSweep_ < std::chrono::seconds(1)) return;
    lastSweep_ = now;
    for (std::size_t i = all_.size(); i-- > 0;) {
        C& c = *all_[i];
        // A body or a reply may take long as long as bytes keep moving. Connections in Working are
        // left alone here however long they take, since the handler's Pending still points to
        // them.
        bool silent = c.active <= limit;
        // drain does not move `active`, so the time counts from the end of the reply: a client
        // that keeps sending cannot hold the socket open.
        if (c.state == State::Draining && c.active <= now - kLinger)
            close(c);
        else if ((c.state == State::Body || c.state == State::Writing) && silent)
            close(c);
    }
}

void HttpFront::Loop::takeAnswers() {
    {
        // The lock is held for the swaps only. What follows calls handlers, which may answer
        // through post on this very thread, and posts to handshakers, which call adopt while
        // holding their own lock; keeping it would hang in both cases.
        std::lock_guard lock(mailMutex_);
        taken_.swap(mail_);
        adoptedTaken_.swap(adopted_);
        arrivalsTaken_.swap(arrivals_);
    }
    for (auto& arrival : arrivalsTaken_) settle(arrival.fd, arrival.key, std::move(arrival.remote));
    arrivalsTaken_.clear();
    for (auto& [c, done] : adoptedTaken_) {
        if (!done) {
            close(*c);
            continue;
        }
        c->state = State::Head;
        // The request's head gets its full time from here, whatever the handshake took.
        c->since = Steady::now();
        list(*c);
        watch(*c, EPOLLIN);
        // Read at once: the first request may have come in together with the end of the handshake
        // and lie inside OpenSSL already, where epoll does not see it.
        if (readSome(*c)) process(*c);
    }
    adoptedTaken_.clear();
    for (auto& [c, reply] : taken_) {
        if (c->closed) continue;
        send(*c, std::move(reply));
    }
    taken_.clear();
}

bool HttpFront::admit(const void* address, unsigned length, std::uint64_t& key) {
    if (length == 4) {
        std::uint32_t v4 = 0;
        std::memcpy(&v4, address, 4);
        // The top bit keeps the two kinds of key apart: set for an IPv4 address, which is used as
        // it is, and cleared for the hash of a longer one.
        key = (1ull << 63) | v4;
    } else {
        std::uint64_t hash = 1469598103934665603ull;
        for (unsigned i = 0; i < length; ++i)
            hash = (hash ^ static_cast<const unsigned char*>(address)[i]) * 1099511628211ull;
        key = hash & ~(1ull << 63);
    }
    if (settings_.maxPerAddress == 0) return true;
    std::lock_guard lock(addressMutex_);
    // The entry made here for a new address never stays at zero, as the limit is at least 1 by now
    // and the count goes up at once.
    unsigned& count = perAddress_[key];
    if (count >= settings_.maxPerAddress) return false;
    ++count;
    return true;
}

void HttpFront::release(std::uint64_t key) {
    if (settings_.maxPerAddress == 0) return;
    std::lock_guard lock(addressMutex_);
    auto it = perAddress_.find(key);
    // The entry goes with its last connection, so the map holds only addresses that are connected
    // now.
    if (it != perAddress_.end() && --it->second == 0) perAddress_.erase(it);
}

void HttpFront::Loop::evictIdle() {
    // The longest waiting connection that holds nothing of a request goes.
    int looked = 0;
    // Connections with part of a head read are passed over, and the search ends after 64, so an
    // accept stays cheap even when many have sent half a head. Then nobody is closed.
    for (C* c = oldest_; c && looked < 64; c = c->next, ++looked) {
        if (c->in.empty()) {
            close(*c);
            return;
        }
    }
}

void HttpFront::Loop::arrive(int fd, std::uint64_t key, std::string remote) {
    bool first = false;
    {
        std::lock_guard lock(mailMutex_);
        first = mail_.empty() && adopted_.empty() && arrivals_.empty();
        arrivals_.push_back({fd, key, std::move(remote)});
    }
    if (first) wake();
}

void HttpFront::Loop::settle(int fd, std::uint64_t key, std::string remote) {
    const std::uint64_t cap = front_.settings_.maxConnections;
    // In whole numbers: with a cap of 1000, 799 open gives 79900 against 80000 and nothing
    // happens, while 800 evicts. The newcomer is already counted, since accept does that.
    if (front_.open_.load() * 100 >= cap * kPressurePercent) evictIdle();
    auto* c = new C;
    c->fd = fd;
    c->addressKey = key;
    c->remote = std::move(remote);
    c->since = c->active = Steady::now();
    c->index = all_.size();
    c->owner = this;
    // In the list before anything can fail, because close takes the connection out by its index.
    all_.push_back(c);
    if (front_.tls_) {
        c->ssl = front_.tls_->accept(fd);
        if (!c->ssl) return close(*c);
        c->state = State::Handshake;
        auto& handshakers = front_.handshakers_;
        // From here on the handshaker's thread has the connection. This loop must not touch it
        // until adopt brings it back, and so neither lists nor watches it.
        handshakers[nextHandshaker_++ % handshakers.size()]->post(c);
        return;
    }
    list(*c);
    watch(*c, EPOLLIN);
}

void HttpFront::Loop::accept() {
    const unsigned cap = front_.settings_.maxConnections;
    // At most 64 a round, so that a rush of newcomers does not hold up the open connections. The
    // listener is level-triggered: what is left is reported again.
    for (int taken = 0; taken < 64; ++taken) {
        sockaddr_storage address{};
        socklen_t length = sizeof address;
        int fd = accept4(front_.listener_, reinterpret_cast<sockaddr*>(&address), &length,
                         SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) return;  // EAGAIN: another loop took it, or nothing left
        if (front_.open_.load() >= cap) evictIdle();  // full: room now, from this loop
        if (front_.open_.load() >= cap) {
            ::close(fd);
            continue;
        }
        std::uint64_t key = 0;
        bool admitted =
            address.ss_family == AF_INET6
                ? front_.admit(&reinterpret_cast<sockaddr_in6&>(address).sin6_addr, 16, key)
                : front_.admit(&reinterpret_cast<sockaddr_in&>(address).sin_addr, 4, key);
        if (!admitted) {
            ::close(fd);
            continue;
        }
        // The socket now holds a place in both counts, the address's and the total. Whoever closes
        // it from here on must give back both, as close and ~Loop do; the refusals above had taken
        // neither.
        ++front_.open_;
        int one = 1;
        setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        // The loops take the connections in turn, whichever accepted them: each holds an even
        // share of every moment's connections, so the longest-idle of any loop is about the
        // longest-idle of all.
        auto& loops = front_.loops_;
        Loop* owner = loops[front_.nextLoop_++ % loops.size()].get();
        if (owner == this)
            settle(fd, key, addressText(address));
        else
            owner->arrive(fd, key, addressText(address));
    }
}

void HttpFront::Loop::watch(C& c, std::uint32_t events) {
    if (c.watched && c.events == events) return;
    epoll_event event{};
    event.events = events;
    event.data.ptr = &c;
    epoll_ctl(epoll_, c.watched ? EPOLL_CTL_MOD : EPOLL_CTL_ADD, c.fd, &event);
    c.watched = true;
    c.events = events;
}

void HttpFront::Loop::unwatch(C& c) {
    if (!c.watched) return;
    // Taken out of the set, not just set to no events: epoll reports errors and hang-ups even
    // then, and the loop would spin on a client that left while its reply was being made.
    epoll_ctl(epoll_, EPOLL_CTL_DEL, c.fd, nullptr);
    c.watched = false;
}

void HttpFront::Loop::list(C& c) {
    if (c.listed) return;
    c.prev = newest_;
    c.next = nullptr;
    if (newest_)
        newest_->next = &c;
    else
        oldest_ = &c;
    newest_ = &c;
    c.listed = true;
}

void HttpFront::Loop::unlist(C& c) {
    if (!c.listed) return;
    if (c.prev)
        c.prev->next = c.next;
    else
        oldest_ = c.next;
    if (c.next)
        c.next->prev = c.prev;
    else
        newest_ = c.prev;
    c.prev = c.next = nullptr;
    c.listed = false;
}

void HttpFront::Loop::close(C& c) {
    if (c.closed) return;
    // Set before anything else, so that a second close does nothing; the counts and the index must
    // be given up exactly once.
    c.closed = true;
    unlist(c);
    if (c.ssl) {
        SSL_free(c.ssl);
        c.ssl = nullptr;
    }
    // Out of the set first: a child forked meanwhile (the tests' openssl, a mail command)
    // holds the socket until its exec, and epoll would go on reporting it.
    unwatch(c);
    ::close(c.fd);
    front_.release(c.addressKey);
    --front_.open_;
    // The last connection fills the gap, which makes removal cheap however many there are. When c
    // is itself the last, it is written onto itself and then popped.
    C* last = all_.back();
    all_[c.index] = last;
    last->index = c.index;
    all_.pop_back();
    graveyard_.push_back(&c);
}

void HttpFront::Loop::onEvent(C& c, std::uint32_t events) {
    // The state decides, not the kind of event: TLS may need to read in order to write and the
    // other way round, and a hang-up shows itself in the read or write that follows.
    switch (c.state) {
        case State::Writing:
            flush(c);
            return;
        case State::Draining:
            drain(c);
            return;
        case State::Head:
        case State::Body:
            if (!readSome(c)) return;
            process(c);
            return;
        case State::Handshake:  // on a handshaker
        case State::Working:
            (void)events;
            return;
    }
}

HttpFront::Handshaker::Handshaker() {
    epoll_ = epoll_create1(EPOLL_CLOEXEC);
    wake_ = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (epoll_ < 0 || wake_ < 0) throw std::runtime_error("epoll: " + std::string(strerror(errno)));
    epoll_event event{};
    event.events = EPOLLIN;
    event.data.ptr = nullptr;
    epoll_ctl(epoll_, EPOLL_CTL_ADD, wake_, &event);
}

HttpFront::Handshaker::~Handshaker() {
    ::close(wake_);
    ::close(epoll_);
}

void HttpFront::Handshaker::wake() {
    std::uint64_t one = 1;
    [[maybe_unused]] auto written = ::write(wake_, &one, sizeof one);
}

void HttpFront::Handshaker::post(Connection* connection) {
    bool first = false;
    {
        std::lock_guard lock(mutex_);
        first = incoming_.empty();
        incoming_.push_back(connection);
    }
    if (first) wake();
}

void HttpFront::Handshaker::handBack(Connection& c, bool done) {
    // Out of this epoll set before the loop can put it into its own. adopt must come last: the
    // loop may use or delete the connection at once, so neither this nor the caller may touch it
    // afterwards.
    epoll_ctl(epoll_, EPOLL_CTL_DEL, c.fd, nullptr);
    Connection* last = mine_.back();
    mine_[c.handshakeIndex] = last;
    last->handshakeIndex = c.handshakeIndex;
    mine_.pop_back();
    c.owner->adopt(&c, done);
}

void HttpFront::Handshaker::step(Connection& c) {
    // SSL_get_error also looks at the thread's error queue. An error left there by another
    // connection would make a plain "want read" look like a failure and end this handshake.
    ERR_clear_error();
    int done = SSL_do_handshake(c.ssl);
    if (done == 1) return handBack(c, true);
    int error = SSL_get_error(c.ssl, done);
    std::uint32_t events = 0;
    if (error == SSL_ERROR_WANT_READ)
        events = EPOLLIN;
    else if (error == SSL_ERROR_WANT_WRITE)
        events = EPOLLOUT;
    else
        return handBack(c, false);  // not TLS, a refused protocol or suite, a reset
    epoll_event event{};
    event.events = events;
    event.data.ptr = &c;
    epoll_ctl(epoll_, EPOLL_CTL_MOD, c.fd, &event);
}

void HttpFront::Handshaker::run(unsigned idleTimeoutSeconds) {
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
    std::vector<epoll_event> events(256);
    std::vector<Connection*> taken;
    auto lastTick = Steady::now();
    while (!stopping) {
        int n = epoll_wait(epoll_, events.data(), static_cast<int>(events.size()), 250);
        if (n < 0 && errno != EINTR) break;
        for (int i = 0; i < n; ++i) {
            auto* c = static_cast<Connection*>(events[i].data.ptr);
            if (c) {
                step(*c);
                continue;
            }
            std::uint64_t count = 0;
            [[maybe_unused]] auto read = ::read(wake_, &count, sizeof count);
            {
                std::lock_guard lock(mutex_);
                taken.swap(incoming_);
            }
            for (Connection* added : taken) {
                // First into the list and the epoll set, then the step: the step may finish or
                // fail at once, and handBack takes the connection out of both.
                added->handshakeIndex = mine_.size();
                mine_.push_back(added);
                epoll_event event{};
                event.events = EPOLLIN;
                event.data.ptr = added;
                epoll_ctl(epoll_, EPOLL_CTL_ADD, added->fd, &event);
                step(*added);  // its ClientHello is usually here already
            }
            taken.clear();
        }
        auto now = Steady::now();
        if (now - lastTick < std::chrono::milliseconds(250)) continue;
        lastTick = now;
        // A handshake has the time a request's head has.
        auto limit = now - std::chrono::seconds(idleTimeoutSeconds);
        // From the end down, for handBack fills the gap with the last one, which has been checked
        // already.
        for (std::size_t i = mine_.size(); i-- > 0;)
            if (mine_[i]->since <= limit) handBack(*mine_[i], false);
    }
    // Every connection goes back to its loop as failed, those still waiting in incoming_ too, as
    // only the loop may close them. adopt takes the loop's lock under this one, so a loop must
    // never post here while holding its own.
    for (std::size_t i = mine_.size(); i-- > 0;) handBack(*mine_[i], false);
    std::lock_guard lock(mutex_);
    for (Connection* c : incoming_) c->owner->adopt(c, false);
    incoming_.clear();
}

// Reads what has come into `in` and leaves the socket watched for what the next step needs. On
// false the connection is closed and the caller must stop using it. On true there may be nothing
// new; process then simply finds no whole request.
bool HttpFront::Loop::readSome(C& c) {
    char buffer[16 * 1024];
    while (true) {
        ssize_t got = 0;
        if (c.ssl) {
            ERR_clear_error();
            int n = SSL_read(c.ssl, buffer, sizeof buffer);
            if (n <= 0) {
                int error = SSL_get_error(c.ssl, n);
                if (error == SSL_ERROR_WANT_READ) {
                    watch(c, EPOLLIN);
                    return true;
                }
                if (error == SSL_ERROR_WANT_WRITE) {
                    watch(c, EPOLLOUT);
                    return true;
                }
                close(c);  // closed, a renegotiation refused, a broken record
                return false;
            }
            got = n;
        } else {
            got = ::recv(c.fd, buffer, sizeof buffer, 0);
            // Nothing to do for either: the socket is still watched and level-triggered, so epoll
            // reports it again when there is something to read.
            if (got < 0 && (errno == EAGAIN || errno == EINTR)) return true;
            if (got <= 0) {
                close(c);
                return false;
            }
        }
        c.active = Steady::now();
        c.in.append(buffer, static_cast<std::size_t>(got));
        if (c.in.size() > kMaxBuffered) {
            close(c);
            return false;
        }
        // A read that did not fill the buffer has most likely emptied the socket, which saves a
        // second call just to be told so. TLS reads on until OpenSSL asks for more, as bytes it
        // holds do not wake epoll.
        if (!c.ssl && static_cast<std::size_t>(got) < sizeof buffer) return true;
    }
}

void HttpFront::Loop::process(C& c) {
    if (c.processing) return;  // a reply sent from inside: the loop below goes on
    // Takes one request after another out of `in`. A reply sent at once comes back here through
    // afterReply; the flag makes that inner call return, so a hundred requests sent together are a
    // loop and not a hundred nested calls.
    c.processing = true;
    while (!c.closed) {
        bool taken = false;
        if (c.state == State::Head)
            taken = takeHead(c);
        else if (c.state == State::Body)
            taken = takeBody(c);
        else
            break;
        if (taken || c.closed) continue;
        // Records TLS has decrypted already never wake epoll.
        if (c.ssl && SSL_has_pending(c.ssl) && readSome(c)) continue;
        break;
    }
    c.processing = false;
}

// A request head: its line and fields, checked as RFC 9112 asks. Views into the text.
struct ParsedHead {
    std::string_view method;
    std::string_view target;
    bool http10 = false;
    std::vector<std::pair<std::string_view, std::string_view>> headers;
    // Empty when no Content-Length was sent, which differs from a length of 0 only beside a
    // Transfer-Encoding.
    std::optional<std::uint64_t> length;
    bool closeAsked = false;
    bool keepAliveAsked = false;
};

namespace {

// 0, or the status that refuses it. `text` holds the lines, each ended by CRLF.
int parseHead(std::string_view text, const HttpFront::Settings& settings, ParsedHead& out) {
    // Needs every line to end in CRLF, the last too, or the search finds nothing and the cut goes
    // wrong. The caller passes the text up to and with the last line's CRLF, without the empty
    // line: for "GET / HTTP/1.0" alone, 16 of the 18 bytes.
    auto lineEnd = text.find("\r\n");
    std::string_view line = text.substr(0, lineEnd);
    text.remove_prefix(lineEnd + 2);
    auto space1 = line.find(' ');
    auto space2 = space1 == std::string_view::npos ? space1 : line.find(' ', space1 + 1);
    if (space2 == std::string_view::npos || line.find(' ', space2 + 1) != std::string_view::npos)
        return 400;
    out.method = line.substr(0, space1);
    out.target = line.substr(space1 + 1, space2 - space1 - 1);
    std::string_view version = line.substr(space2 + 1);
    if (!isToken(out.method) || out.target.empty()) return 400;
    for (char ch : out.target)
        if (static_cast<unsigned char>(ch) <= ' ' || ch == 127) return 400;
    // The form is checked before the number: "HTTP/11" is no version at all and gets 400, while
    // "HTTP/2.0" is well formed but not served here and gets 505.
    if (version.size() != 8 || version.substr(0, 5) != "HTTP/" || version[6] != '.' ||
        version[5] < '0' || version[5] > '9' || version[7] < '0' || version[7] > '9')
        return 400;
    if (version != "HTTP/1.1" && version != "HTTP/1.0") return 505;
    out.http10 = version == "HTTP/1.0";
    if (out.target.size() > settings.maxTargetLength) return 414;

    int hosts = 0;
    bool chunked = false;
    while (!text.empty()) {
        lineEnd = text.find("\r\n");
        line = text.substr(0, lineEnd);
        text.remove_prefix(lineEnd + 2);
        auto colon = line.find(':');
        // No name, whitespace before the colon, or a folded line: all refused.
        if (colon == std::string_view::npos || !isToken(line.substr(0, colon))) return 400;
        std::string_view name = line.substr(0, colon);
        std::string_view value = trimmed(line.substr(colon + 1));
        // A lone CR or LF is refused here as well. Lines are cut at CRLF only, so it would
        // otherwise stay hidden inside a value.
        for (char ch : value)
            if ((static_cast<unsigned char>(ch) < ' ' && ch != '\t') || ch == 127) return 400;
        if (equalsIgnoringCase(name, "Host")) {
            ++hosts;
        } else if (equalsIgnoringCase(name, "Content-Length")) {
            // Every value, in every such field, must be the same number: two that differ
            // leave the body's end to guesswork (request smuggling).
            std::string_view list = value;
            while (true) {
                // "5, 5" is taken as 5; "5, 6", "5," and "+5" get 400. A number too large for 64
                // bits is still a number, so it gets 413 like any other length over the limit.
                auto comma = list.find(',');
                std::string_view item = trimmed(list.substr(0, comma));
                bool digits =
                    !item.empty() && item.find_first_not_of("0123456789") == std::string_view::npos;
                if (!digits) return 400;
                std::uint64_t bytes = 0;
                auto [p, ec] = std::from_chars(item.data(), item.data() + item.size(), bytes);
                if (ec == std::errc::result_out_of_range) return 413;
                if (out.length && *out.length != bytes) return 400;
                out.length = bytes;
                if (comma == std::string_view::npos) break;
                list.remove_prefix(comma + 1);
            }
        } else if (equalsIgnoringCase(name, "Transfer-Encoding")) {
            chunked = true;
        } else if (equalsIgnoringCase(name, "Connection")) {
            out.closeAsked = out.closeAsked || listHas(value, "close");
            out.keepAliveAsked = out.keepAliveAsked || listHas(value, "keep-alive");
        }
        out.headers.emplace_back(name, value);
    }
    // HTTP/1.1 needs exactly one Host; HTTP/1.0 may have none.
    if ((!out.http10 && hosts == 0) || hosts > 1) return 400;
    // A chunked body could be of any length; with a length beside it, of two.
    if (chunked) return out.http10 || out.length ? 400 : 411;
    if (out.length && *out.length > settings.maxBodyBytes) return 413;
    return 0;
}

}  // namespace

// One request head from the front of `in`. True when it was taken (dispatched, or waiting
// for its body); false when more bytes are needed or it was refused.
bool HttpFront::Loop::takeHead(C& c) {
    // Empty lines before a request line are ignored.
    std::size_t start = 0;
    while (start + 1 < c.in.size() && c.in[start] == '\r' && c.in[start + 1] == '\n') start += 2;
    if (start) {
        // All offsets move with the erase, so the search for the head's end starts over.
        c.in.erase(0, start);
        c.scanned = 0;
    }
    // The four bytes may be split between two reads. If 50 bytes were searched and end in CR LF
    // CR, the search goes on at 47 and finds the end when the LF comes. Starting no earlier keeps
    // a head sent byte by byte from being searched anew each time.
    std::size_t from = c.scanned > 3 ? c.scanned - 3 : 0;
    std::size_t end = c.in.find("\r\n\r\n", from);
    if (end == std::string::npos) {
        c.scanned = c.in.size();
        if (c.in.size() > front_.settings_.maxHeadBytes) refuse(c, 431);
        return false;
    }
    c.scanned = 0;
    // The test above sees only heads without an end. One that is too long but came whole is caught
    // here: with a limit of 8192, an end found at 8188 just fits.
    if (end + 4 > front_.settings_.maxHeadBytes) {
        refuse(c, 431);
        return false;
    }
    unlist(c);
    ParsedHead head;
    c.method.clear();
    if (int status = parseHead(std::string_view(c.in.data(), end + 2), front_.settings_, head)) {
        // A refused request still logs its method if the line was read that far; otherwise refuse
        // puts "-".
        if (!head.method.empty()) c.method.assign(head.method);
        refuse(c, status);
        return false;
    }
    c.method.assign(head.method);
    c.head = head.method == "HEAD";
    c.http10 = head.http10;
    // HTTP/1.1 stays open unless "close" is asked, HTTP/1.0 closes unless "keep-alive" is. When
    // both are asked, "close" wins.
    c.keepAlive = head.http10 ? head.keepAliveAsked && !head.closeAsked : !head.closeAsked;
    std::size_t headBytes = end + 4;
    std::size_t length = head.length.value_or(0);
    // With a head of 300 bytes, a length of 50 and 320 bytes here, the head moves to `held`, 20
    // bytes stay in `in` and bodyLeft is 50; takeBody then takes the 20 and waits for 30. With all
    // 350 here, dispatch takes them in one go.
    if (length > 0 && c.in.size() < headBytes + length) {
        // The body comes later: the head waits beside it, the body is read and thrown away
        // (the endpoints read the query).
        c.held.assign(c.in, 0, headBytes);
        c.in.erase(0, headBytes);
        c.bodyLeft = length;
        c.state = State::Body;
        return true;
    }
    dispatch(c, head, headBytes + length);
    return true;
}

bool HttpFront::Loop::takeBody(C& c) {
    std::size_t take = std::min(c.bodyLeft, c.in.size());
    c.in.erase(0, take);
    c.bodyLeft -= take;
    if (c.bodyLeft > 0) return false;
    // Moved to a local before it is parsed: the views in the parsed head point into this text, and
    // it must stay unchanged until dispatch returns.
    std::string held = std::move(c.held);
    c.held.clear();
    ParsedHead head;
    // The same text as takeHead parsed, with the empty line's two bytes cut off, and the same
    // settings: it passed then and so passes now, and the status needs no look.
    parseHead(std::string_view(held.data(), held.size() - 2), front_.settings_, head);
    dispatch(c, head, 0);
    return true;
}

// The views of `head` point into `in` (or the held head): the handler sees them before the
// request's bytes are taken out.
void HttpFront::Loop::dispatch(C& c, ParsedHead& head, std::size_t consumed) {
    // Set before the handler is called. While in this state the loop neither reads from the
    // connection nor closes it for a timeout, which keeps the pointer in Pending good.
    c.state = State::Working;
    Request request;
    request.method = head.method;
    request.target = head.target;
    request.remote = c.remote;
    request.headers = std::move(head.headers);
    // Either the reply comes back here and is sent at once, or nothing comes and the handler
    // answers through its Pending, from any thread. An answer that is posted before this call
    // returns waits in the mail until the loop gets to it.
    auto reply = front_.handler_(request, Pending(this, &c));
    c.in.erase(0, consumed);
    if (reply)
        send(c, std::move(*reply));
    else
        unwatch(c);  // nothing is read while the reply is made
}

void HttpFront::Loop::refuse(C& c, int status) {
    // What follows in `in` is thrown away and the connection closed after the reply, because after
    // a bad head nobody can say where the next request begins.
    unlist(c);
    c.keepAlive = false;
    c.in.clear();
    HttpReply reply;
    reply.status = status;
    if (c.method.empty()) c.method = "-";
    send(c, std::move(reply));
}

void HttpFront::Loop::send(C& c, HttpReply reply) {
    // Moved in first, because the body is then viewed where it lies in the connection, and must
    // stay there until flush has sent it.
    c.reply = std::move(reply);
    std::string_view body = c.reply.body();
    // HEAD still gets the length of the body it would have had: for 500 bytes the head says 500,
    // nothing follows, and the log says 0.
    c.sendBody = !c.head && c.reply.status != 304;
    // Once the loop is stopping, each reply is the last on its connection, even if the client
    // asked to keep it.
    c.closeAfter = !c.keepAlive || stopping;
    std::string& out = c.out;
    out.clear();
    out.append("HTTP/1.1 ").append(std::to_string(c.reply.status)).append(" ");
    out.append(reason(c.reply.status)).append("\r\n");
    out.append(date_);
    // A 304 has no body, and no length of one (RFC 9110 8.6).
    if (c.reply.status != 304)
        out.append("Content-Length: ").append(std::to_string(body.size())).append("\r\n");
    if (c.reply.contentType)
        out.append("Content-Type: ").append(c.reply.contentType).append("\r\n");
    if (c.reply.gzip) out.append("Content-Encoding: gzip\r\n");
    if (c.reply.vary) out.append("Vary: Accept-Encoding\r\n");
    for (const auto& [name, value] : c.reply.headers)
        out.append(name).append(": ").append(value).append("\r\n");
    if (c.closeAfter)
        out.append("Connection: close\r\n");
    else if (c.http10)
        out.append("Connection: keep-alive\r\n");
    out.append("\r\n");
    // TLS sends one buffer; plain TCP sends the body from where it lies.
    if (c.ssl && c.sendBody) out.append(body);
    c.outSent = 0;
    // With TLS the body is already in `out`, so it counts as sent and is not sent again.
    c.bodySent = c.ssl ? body.size() : 0;
    front_.log_.request(c.method, c.reply.path.empty() ? std::string_view("-") : c.reply.path,
                        c.reply.status, c.remote, c.sendBody ? body.size() : 0);
    c.state = State::Writing;
    flush(c);
}

// Sends as much as the socket takes. When it takes no more, the state stays Writing, and onEvent
// calls this again to go on from outSent and bodySent. Only when all is out does afterReply run.
void HttpFront::Loop::flush(C& c) {
    std::string_view body = c.sendBody ? c.reply.body() : std::string_view();
    while (c.outSent < c.out.size() || (!c.ssl && c.bodySent < body.size())) {
        if (c.ssl) {
            ERR_clear_error();
            // OpenSSL wants a write that could not finish repeated with the same bytes. `out` must
            // therefore not change while the state is Writing.
            int n = SSL_write(c.ssl, c.out.data() + c.outSent,
                              static_cast<int>(c.out.size() - c.outSent));
            if (n <= 0) {
                int error = SSL_get_error(c.ssl, n);
                if (error == SSL_ERROR_WANT_WRITE) return watch(c, EPOLLOUT);
                if (error == SSL_ERROR_WANT_READ) return watch(c, EPOLLIN);
                return close(c);
            }
            c.outSent += static_cast<std::size_t>(n);
        } else {
            iovec parts[2];
            int count = 0;
            if (c.outSent < c.out.size())
                parts[count++] = {c.out.data() + c.outSent, c.out.size() - c.outSent};
            if (c.bodySent < body.size())
                parts[count++] = {const_cast<char*>(body.data()) + c.bodySent,
                                  body.size() - c.bodySent};
            msghdr message{};
            message.msg_iov = parts;
            message.msg_iovlen = static_cast<std::size_t>(count);
            ssize_t n = sendmsg(c.fd, &message, MSG_NOSIGNAL);
            if (n < 0) {
                if (errno == EAGAIN || errno == EINTR) return watch(c, EPOLLOUT);
                return close(c);
            }
            std::size_t sent = static_cast<std::size_t>(n);
            // One call may end inside either part. With 200 bytes of head left and 250 sent, 200
            // count for the head and 50 for the body.
            std::size_t headPart = std::min(sent, c.out.size() - c.outSent);
            c.outSent += headPart;
            c.bodySent += sent - headPart;
        }
        c.active = Steady::now();
    }
    afterReply(c);
}

void HttpFront::Loop::afterReply(C& c) {
    // Frees the body now, so that an idle connection does not keep its last reply in memory.
    c.reply = HttpReply();
    if (c.closeAfter) {
        // The client may still be sending: close our side and read what comes, so that it
        // gets the reply rather than a reset.
        if (c.ssl) {
            ERR_clear_error();
            SSL_shutdown(c.ssl);
        }
        ::shutdown(c.fd, SHUT_WR);
        c.state = State::Draining;
        c.active = Steady::now();
        watch(c, EPOLLIN);
        drain(c);
        return;
    }
    c.state = State::Head;
    c.method.clear();
    // The wait for the next request starts here, and with it the idle timeout; it must be set
    // before the connection is listed.
    c.since = Steady::now();
    list(c);
    watch(c, EPOLLIN);
    // A request sent ahead of this reply; the socket's bytes wake epoll again.
    process(c);
}

void HttpFront::Loop::drain(C& c) {
    char buffer[4096];
    while (true) {
        // Reads from the socket itself, with TLS too: the bytes are only thrown away, so nobody
        // needs them decrypted. The client's own close ends it, or else the sweep in tick.
        ssize_t got = ::recv(c.fd, buffer, sizeof buffer, 0);
        if (got > 0) continue;
        if (got < 0 && (errno == EAGAIN || errno == EINTR)) return;
        close(c);
        return;
    }
}

HttpFront::HttpFront(Settings settings, const TlsContext* tls, AccessLog& log, Handler handler)
    : settings_(std::move(settings)), tls_(tls), log_(log), handler_(std::move(handler)) {}

HttpFront::~HttpFront() {
    stop();
}

int HttpFront::start() {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_NUMERICSERV | AI_PASSIVE;
    addrinfo* found = nullptr;
    std::string port = std::to_string(settings_.port);
    std::string where = (settings_.host.find(':') != std::string::npos ? "[" + settings_.host + "]"
                                                                       : settings_.host) +
                        ":" + port;
    int resolved = getaddrinfo(settings_.host.c_str(), port.c_str(), &hints, &found);
    if (resolved != 0 || !found)
        throw std::runtime_error("cannot resolve " + settings_.host + ": " +
                                 gai_strerror(resolved));
    std::unique_ptr<addrinfo, void (*)(addrinfo*)> addresses(found, freeaddrinfo);
    // Only the first address found is used. With a host name that has several, the service listens
    // on one of them.
    int fd = socket(found->ai_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) throw std::runtime_error("cannot listen on " + where + ": " + strerror(errno));
    int one = 1;
    // Restarts while old connections linger in TIME_WAIT; never a second listener.
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    if (found->ai_family == AF_INET6) setsockopt(fd, IPPROTO_IPV6, IPV6_V6ONLY, &one, sizeof one);
    if (::bind(fd, found->ai_addr, found->ai_addrlen) != 0 || ::listen(fd, 4096) != 0) {
        // Kept aside, since the close may overwrite errno before the message is made.
        int error = errno;
        ::close(fd);
        throw std::runtime_error("cannot listen on " + where + ": " + strerror(error));
    }
    sockaddr_storage bound{};
    socklen_t length = sizeof bound;
    // Asks for the port really bound: with port 0 in the settings the system picks one, and the
    // caller learns it from the return value.
    getsockname(fd, reinterpret_cast<sockaddr*>(&bound), &length);
    int boundPort =
        ntohs(bound.ss_family == AF_INET6 ? reinterpret_cast<sockaddr_in6&>(bound).sin6_port
                                          : reinterpret_cast<sockaddr_in&>(bound).sin_port);
    // Must be set before the loops are made, because their constructor puts the listener into its
    // epoll set.
    listener_ = fd;
    if (tls_) {
        for (unsigned i = 0; i < std::max(1u, settings_.loops); ++i)
            handshakers_.push_back(std::make_unique<Handshaker>());
        for (auto& handshaker : handshakers_)
            handshaker->thread = std::thread(
                [h = handshaker.get(), t = settings_.idleTimeoutSeconds] { h->run(t); });
    }
    // All loops exist before the first thread starts. A running loop hands connections to any of
    // them, so the vector must not grow any more by then; the handshakers are ready first for the
    // same reason.
    for (unsigned i = 0; i < std::max(1u, settings_.loops); ++i)
        loops_.push_back(std::make_unique<Loop>(*this, static_cast<int>(i)));
    for (auto& loop : loops_) loop->thread = std::thread([l = loop.get()] { l->run(); });
    return boundPort;
}

void HttpFront::quiesce() {
    // Does nothing the second time, so stop may call it after the owner already has. Open
    // connections are served on; only new ones are no longer taken.
    if (listener_ < 0) return;
    for (auto& loop : loops_) {
        loop->quiesce = true;
        loop->wake();
    }
    std::unique_lock lock(quiesceMutex_);
    quiesced_.wait(lock, [this] { return loopsQuiesced_ == loops_.size(); });
    ::close(listener_);
    listener_ = -1;
}

void HttpFront::stop() {
    // Also the mark that it is already stopped, or was never started, so the destructor may call
    // it in any case.
    if (loops_.empty()) return;
    quiesce();
    // The handshakes under way end first: their connections go back to their loops, closed.
    for (auto& handshaker : handshakers_) {
        handshaker->stopping = true;
        handshaker->wake();
    }
    for (auto& handshaker : handshakers_)
        if (handshaker->thread.joinable()) handshaker->thread.join();
    // Only after the handshakers have been joined, so that their last adopt calls find the loops
    // still running and able to close what comes back.
    for (auto& loop : loops_) {
        loop->stopping = true;
        loop->wake();
    }
    for (auto& loop : loops_)
        if (loop->thread.joinable()) loop->thread.join();
    // The threads are gone, so the loops can close and delete what connections remain without a
    // lock.
    loops_.clear();
    handshakers_.clear();
}

}  // namespace zubrel::server
