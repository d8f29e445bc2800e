#include "platform/secret/SecretCredentials.h"

#include <libsecret/secret.h>

#include <memory>
#include <utility>

namespace zubrel {
namespace {

const SecretSchema* schema() {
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

struct ErrorFree {
    void operator()(GError* e) const { g_error_free(e); }
};
using ErrorPtr = std::unique_ptr<GError, ErrorFree>;

struct ObjectUnref {
    void operator()(gpointer o) const { g_object_unref(o); }
};
using ServicePtr = std::unique_ptr<SecretService, ObjectUnref>;

struct PasswordFree {
    void operator()(gchar* p) const { secret_password_free(p); }
};
using PasswordPtr = std::unique_ptr<gchar, PasswordFree>;

// Collects the GError that a libsecret call leaves behind.
class ErrorSlot {
  public:
    GError** out() { return &raw_; }
    ErrorPtr take() { return ErrorPtr(std::exchange(raw_, nullptr)); }
    ~ErrorSlot() {
        if (raw_) g_error_free(raw_);
    }

  private:
    GError* raw_ = nullptr;
};

}  // namespace

SecretCredentials::SecretCredentials(std::ostream& log) : log_(log) {
    ErrorSlot err;
    ServicePtr service(secret_service_get_sync(SECRET_SERVICE_NONE, nullptr, err.out()));
    const ErrorPtr e = err.take();
    available_ = service != nullptr && !e;
    if (!available_) fallBack(e ? e->message : "no Secret Service");
}

void SecretCredentials::fallBack(const char* why) const {
    available_ = false;
    if (warned_) return;
    warned_ = true;
    log_ << "zubrel: warning: passwords are kept for this run only (" << why << ")\n";
}

bool SecretCredentials::store(int player, const std::string& password) {
    memory_.store(player, password);
    if (!available_) return true;
    const std::string label = "Zubrel player " + std::to_string(player);
    ErrorSlot err;
    const gboolean ok =
        secret_password_store_sync(schema(), SECRET_COLLECTION_DEFAULT, label.c_str(),
                                   password.c_str(), nullptr, err.out(), "player", player, nullptr);
    const ErrorPtr e = err.take();
    if (!ok || e) fallBack(e ? e->message : "the store refused the password");
    return true;
}

std::optional<std::string> SecretCredentials::load(int player) const {
    if (available_) {
        ErrorSlot err;
        PasswordPtr pw(
            secret_password_lookup_sync(schema(), nullptr, err.out(), "player", player, nullptr));
        const ErrorPtr e = err.take();
        if (e) {
            fallBack(e->message);
        } else if (pw) {
            return std::string(pw.get());
        }
    }
    return memory_.load(player);
}

bool SecretCredentials::erase(int player) {
    const bool inMemory = memory_.erase(player);
    if (!available_) return inMemory;
    ErrorSlot err;
    const gboolean removed =
        secret_password_clear_sync(schema(), nullptr, err.out(), "player", player, nullptr);
    const ErrorPtr e = err.take();
    if (e) fallBack(e->message);
    return removed || inMemory;
}

}  // namespace zubrel
