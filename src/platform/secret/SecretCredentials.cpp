#include "platform/secret/SecretCredentials.h"

#include <libsecret/secret.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <utility>

namespace zubrel {
namespace {

// Entries are keyed by the service's URL and the player's number, so a test service and
// the real one never share a player's entry.
const SecretSchema* entrySchema() {
    static const SecretSchema s = {"org.zubrel.Password",
                                   SECRET_SCHEMA_NONE,
                                   {{"service", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                    {"player", SECRET_SCHEMA_ATTRIBUTE_INTEGER},
                                    {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
                                   0,
                                   nullptr,
                                   nullptr,
                                   nullptr,
                                   nullptr,
                                   nullptr,
                                   nullptr,
                                   nullptr};
    return &s;
}

// Earlier versions keyed an entry by the player's number alone; such an entry is moved
// under the service that first asks for it.
const SecretSchema* oldSchema() {
    static const SecretSchema s = {
        "org.zubrel.PlayerPassword",
        SECRET_SCHEMA_NONE,
        {{"player", SECRET_SCHEMA_ATTRIBUTE_INTEGER}, {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
        0,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr};
    return &s;
}

struct TableUnref {
    void operator()(GHashTable* t) const { g_hash_table_unref(t); }
};
using Attributes = std::unique_ptr<GHashTable, TableUnref>;

struct ObjectUnref {
    void operator()(gpointer o) const { g_object_unref(o); }
};
using CancellablePtr = std::unique_ptr<GCancellable, ObjectUnref>;

struct ErrorFree {
    void operator()(GError* e) const { g_error_free(e); }
};
using ErrorPtr = std::unique_ptr<GError, ErrorFree>;

struct PasswordFree {
    void operator()(gchar* p) const { secret_password_free(p); }
};
using PasswordPtr = std::unique_ptr<gchar, PasswordFree>;

Attributes attributes(const std::string* service, int player) {
    Attributes a(g_hash_table_new_full(g_str_hash, g_str_equal, nullptr, g_free));
    if (service)
        g_hash_table_insert(a.get(), const_cast<char*>("service"), g_strdup(service->c_str()));
    g_hash_table_insert(a.get(), const_cast<char*>("player"),
                        g_strdup(std::to_string(player).c_str()));
    return a;
}

bool cancelled(const GError* e) {
    return e && g_error_matches(e, G_IO_ERROR, G_IO_ERROR_CANCELLED);
}

}  // namespace

struct SecretCredentials::Core {
    enum class Step { Lookup, LookupOld, Store, Clear, ClearOld };
    struct Op {
        Step step;
        int player;
        std::string password;  // for Store
        bool moving = false;   // a Store that moves an old entry
    };

    std::ostream* log = nullptr;
    std::string service;
    bool available = false;
    bool warned = false;
    bool closed = false;
    bool busy = false;     // the queue's first op is under way
    gint64 startedAt = 0;  // when it began, by g_get_monotonic_time()
    std::deque<Op> queue;
    std::map<int, std::string> memory;  // every password this run knows
    std::map<int, std::string> kept;    // what the keyring holds, or has been asked to
    std::vector<CredentialOutcome> outcomes;
    CancellablePtr cancel{g_cancellable_new()};

    void fallBack(const char* why) {
        available = false;
        // Calls still waiting will not reach the keyring now.
        for (const Op& op : queue) {
            if (op.step == Step::Lookup || op.step == Step::LookupOld) {
                answer(op.player);
            } else if (op.step == Step::Store) {
                outcomes.push_back({CredentialOutcome::Kind::StoreFailed, op.player, {}});
            }
        }
        queue.clear();
        kept.clear();
        if (warned) return;
        warned = true;
        *log << "zubrel: warning: passwords are kept for this run only (" << why << ")\n";
    }

    // The answer to a lookup from what this run knows.
    void answer(int player) {
        const auto it = memory.find(player);
        if (it == memory.end()) {
            outcomes.push_back({CredentialOutcome::Kind::Missing, player, {}});
        } else {
            outcomes.push_back({CredentialOutcome::Kind::Found, player, it->second});
        }
    }

    void found(int player, const char* password) {
        // A password this run took meanwhile is newer than the keyring's.
        memory.emplace(player, password);
        if (memory[player] == password) kept[player] = password;
        answer(player);
    }

    static void start(const std::shared_ptr<Core>& self);
    static void finished(GObject*, GAsyncResult* result, gpointer data);
    void finish(GAsyncResult* result);
};

void SecretCredentials::Core::start(const std::shared_ptr<Core>& self) {
    Core& c = *self;
    if (c.closed || c.busy || c.queue.empty() || !c.available) return;
    c.busy = true;
    c.startedAt = g_get_monotonic_time();
    const Op& op = c.queue.front();
    // The callback holds the core, so it stays valid whenever the call ends.
    gpointer data = new std::shared_ptr<Core>(self);
    const bool old = op.step == Step::LookupOld || op.step == Step::ClearOld;
    const Attributes a = attributes(old ? nullptr : &c.service, op.player);
    const SecretSchema* schema = old ? oldSchema() : entrySchema();
    switch (op.step) {
        case Step::Lookup:
        case Step::LookupOld:
            secret_password_lookupv(schema, a.get(), c.cancel.get(), &Core::finished, data);
            break;
        case Step::Store: {
            const std::string label =
                (op.player == kDeviceTokenEntry ? std::string("Zubrel device token")
                                                : "Zubrel player " + std::to_string(op.player)) +
                " at " + c.service;
            secret_password_storev(schema, a.get(), SECRET_COLLECTION_DEFAULT, label.c_str(),
                                   op.password.c_str(), c.cancel.get(), &Core::finished, data);
            break;
        }
        case Step::Clear:
        case Step::ClearOld:
            secret_password_clearv(schema, a.get(), c.cancel.get(), &Core::finished, data);
            break;
    }
}

void SecretCredentials::Core::finished(GObject*, GAsyncResult* result, gpointer data) {
    const std::unique_ptr<std::shared_ptr<Core>> self(static_cast<std::shared_ptr<Core>*>(data));
    (*self)->finish(result);
    start(*self);
}

void SecretCredentials::Core::finish(GAsyncResult* result) {
    const Op op = std::move(queue.front());
    queue.pop_front();
    busy = false;
    GError* raw = nullptr;
    PasswordPtr password;
    bool ok = true;
    switch (op.step) {
        case Step::Lookup:
        case Step::LookupOld:
            password.reset(secret_password_lookup_finish(result, &raw));
            break;
        case Step::Store:
            ok = secret_password_store_finish(result, &raw);
            break;
        case Step::Clear:
        case Step::ClearOld:
            secret_password_clear_finish(result, &raw);
            break;
    }
    const ErrorPtr error(raw);
    if (closed || cancelled(error.get())) return;
    if (error || !ok) {
        if (op.step == Step::Store) {
            outcomes.push_back({CredentialOutcome::Kind::StoreFailed, op.player, {}});
        } else if (op.step == Step::Lookup || op.step == Step::LookupOld) {
            answer(op.player);
        }
        fallBack(error ? error->message : "the keyring refused the password");
        return;
    }
    switch (op.step) {
        case Step::Lookup:
            if (password) {
                found(op.player, password.get());
            } else {
                queue.push_front({Step::LookupOld, op.player, {}});
            }
            break;
        case Step::LookupOld:
            if (password) {
                found(op.player, password.get());
                queue.push_front({Step::Store, op.player, password.get(), true});
            } else {
                answer(op.player);
            }
            break;
        case Step::Store:
            if (op.moving) queue.push_front({Step::ClearOld, op.player, {}});
            break;
        case Step::Clear:
        case Step::ClearOld:
            break;
    }
}

namespace {
// An address no D-Bus library connects to, and none autolaunches for.
constexpr const char* kNoBus = "disabled:";
}  // namespace

bool SecretCredentials::sessionBusRunning() {
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (address && *address) {
        return std::strncmp(address, "autolaunch:", 11) != 0 && std::strcmp(address, kNoBus) != 0;
    }
    // A systemd user session's bus, which GLib finds by itself; anything else would be
    // an autolaunched bus that outlives the game.
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (!runtime || !*runtime) return false;
    struct stat st {};
    const std::string bus = std::string(runtime) + "/bus";
    return ::stat(bus.c_str(), &st) == 0 && S_ISSOCK(st.st_mode) && st.st_uid == ::getuid();
}

void SecretCredentials::preventBusAutolaunch() {
    if (!sessionBusRunning()) ::setenv("DBUS_SESSION_BUS_ADDRESS", kNoBus, 1);
}

SecretCredentials::SecretCredentials(std::ostream& log, std::string service)
    : core_(std::make_shared<Core>()) {
    core_->log = &log;
    core_->service = std::move(service);
    core_->available = true;
    if (!sessionBusRunning()) core_->fallBack("no D-Bus session");
}

SecretCredentials::~SecretCredentials() {
    Core& c = *core_;
    // An unlocked keyring ends its calls in a moment, so the passwords stored just before
    // the end are kept, one call after another, even on a busy machine; a call that has
    // waited longer waits for the player (an unlock prompt) and is abandoned.
    constexpr gint64 kMoment = 1000 * 1000;
    const gint64 until = g_get_monotonic_time() + 3 * kMoment;
    for (gint64 now = g_get_monotonic_time(); c.busy && now < until && now - c.startedAt < kMoment;
         now = g_get_monotonic_time()) {
        if (!g_main_context_iteration(nullptr, FALSE)) g_usleep(1000);
    }
    c.closed = true;
    // Cancelling closes the keyring's prompt; the call itself is left behind, holding its
    // own reference to the core.
    g_cancellable_cancel(c.cancel.get());
}

void SecretCredentials::store(int player, const std::string& password) {
    Core& c = *core_;
    c.memory[player] = password;
    if (!c.available) return;
    const auto kept = c.kept.find(player);
    if (kept != c.kept.end() && kept->second == password) return;
    c.kept[player] = password;
    // A store not yet begun takes the newer password instead of queueing a second one.
    for (std::size_t i = c.busy ? 1 : 0; i < c.queue.size(); ++i) {
        Core::Op& op = c.queue[i];
        if (op.step == Core::Step::Store && op.player == player) {
            op.password = password;
            return;
        }
    }
    c.queue.push_back({Core::Step::Store, player, password});
    Core::start(core_);
}

std::optional<std::string> SecretCredentials::load(int player) const {
    const auto it = core_->memory.find(player);
    if (it == core_->memory.end()) return std::nullopt;
    return it->second;
}

void SecretCredentials::lookup(int player) {
    Core& c = *core_;
    if (!c.available || c.memory.count(player)) {
        c.answer(player);
        return;
    }
    if (looking(player)) return;
    c.queue.push_back({Core::Step::Lookup, player, {}});
    Core::start(core_);
}

bool SecretCredentials::looking(int player) const {
    for (const Core::Op& op : core_->queue) {
        const bool lookup = op.step == Core::Step::Lookup || op.step == Core::Step::LookupOld;
        if (lookup && op.player == player) return true;
    }
    for (const CredentialOutcome& o : core_->outcomes) {
        if (o.player == player && o.kind != CredentialOutcome::Kind::StoreFailed) return true;
    }
    return false;
}

bool SecretCredentials::pending() const {
    for (const Core::Op& op : core_->queue) {
        if (op.step == Core::Step::Lookup || op.step == Core::Step::LookupOld) return true;
    }
    for (const CredentialOutcome& o : core_->outcomes) {
        if (o.kind != CredentialOutcome::Kind::StoreFailed) return true;
    }
    return false;
}

void SecretCredentials::erase(int player) {
    Core& c = *core_;
    c.memory.erase(player);
    c.kept.erase(player);
    if (!c.available) return;
    c.queue.push_back({Core::Step::Clear, player, {}});
    Core::start(core_);
}

std::vector<CredentialOutcome> SecretCredentials::poll() {
    // The keyring's answers come through GLib's main context, which nothing else runs.
    for (int i = 0; i < 64 && g_main_context_iteration(nullptr, FALSE); ++i) {
    }
    return std::exchange(core_->outcomes, {});
}

bool SecretCredentials::persistent() const {
    return core_->available;
}

}  // namespace zubrel
