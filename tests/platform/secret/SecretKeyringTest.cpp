// Against a real Secret Service: gnome-keyring on a private D-Bus session that
// with-keyring.sh starts for this test alone.
#include <gtest/gtest.h>
#include <libsecret/secret.h>

#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <thread>

#include "platform/secret/SecretCredentials.h"
#include "storage/SaveFile.h"
#include "storage/SettingsFile.h"
#include "support/TestApp.h"

namespace zubrel::test {
namespace {

const std::string kService = "http://127.0.0.1:8001/";

// The answers to the lookups asked, as the frame loop would collect them.
std::vector<CredentialOutcome> answers(Credentials& store, std::size_t count) {
    std::vector<CredentialOutcome> all;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (all.size() < count && std::chrono::steady_clock::now() < until) {
        for (auto& a : store.poll()) all.push_back(std::move(a));
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return all;
}

std::string lookedUp(const std::string& service, int player, std::ostream& log) {
    SecretCredentials store(log, service);
    store.lookup(player);
    const auto a = answers(store, 1);
    if (a.size() != 1) return "<no answer>";
    return a[0].kind == CredentialOutcome::Kind::Found ? a[0].password : "<missing>";
}

TEST(SecretKeyring, EntriesOutliveTheStoreThatWroteThem) {
    std::ostringstream log;
    {
        SecretCredentials store(log, kService);
        ASSERT_TRUE(store.persistent()) << log.str();
        store.store(101, "first");
        store.store(101, "second");  // replaces, one entry per player
        store.store(102, "other");
    }  // the calls under way end before the store goes
    EXPECT_EQ(lookedUp(kService, 101, log), "second");
    EXPECT_EQ(lookedUp(kService, 102, log), "other");
    EXPECT_EQ(lookedUp(kService, 103, log), "<missing>");
    {
        SecretCredentials store(log, kService);
        store.erase(102);
    }
    EXPECT_EQ(lookedUp(kService, 102, log), "<missing>");
    EXPECT_EQ(log.str(), "");
}

// On a busy machine the keyring answers late; passwords stored just before the game ends
// must still reach it. The daemon is held for 0.4 s while the store goes away: well inside
// the second the store gives a call, so that a loaded machine still has time to answer.
TEST(SecretKeyring, PasswordsStoredAtTheEndReachASlowKeyring) {
    const char* pid = std::getenv("GNOME_KEYRING_PID");
    ASSERT_NE(pid, nullptr) << "with-keyring.sh names the daemon's process";
    std::ostringstream log;
    {
        SecretCredentials store(log, kService);
        ASSERT_TRUE(store.persistent()) << log.str();
        const pid_t daemon = static_cast<pid_t>(std::atoi(pid));
        ASSERT_EQ(::kill(daemon, SIGSTOP), 0);
        store.store(131, "late one");
        store.store(132, "late two");
        std::thread wake([daemon] {
            std::this_thread::sleep_for(std::chrono::milliseconds(400));
            ::kill(daemon, SIGCONT);
        });
        wake.detach();
    }
    EXPECT_EQ(lookedUp(kService, 131, log), "late one");
    EXPECT_EQ(lookedUp(kService, 132, log), "late two");
}

TEST(SecretKeyring, TwoServicesNeverShareAPlayersEntry) {
    std::ostringstream log;
    {
        SecretCredentials test(log, kService);
        test.store(111, "for the test service");
    }
    EXPECT_EQ(lookedUp("https://zubrel.example.org/", 111, log), "<missing>");
    EXPECT_EQ(lookedUp(kService, 111, log), "for the test service");
}

TEST(SecretKeyring, AnEntryUnderTheOldKeyIsMovedOnce) {
    static const SecretSchema old = {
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
    ASSERT_TRUE(secret_password_store_sync(&old, SECRET_COLLECTION_DEFAULT, "old", "kept long",
                                           nullptr, nullptr, "player", 121, nullptr));
    std::ostringstream log;
    EXPECT_EQ(lookedUp(kService, 121, log), "kept long");
    gchar* left = secret_password_lookup_sync(&old, nullptr, nullptr, "player", 121, nullptr);
    EXPECT_EQ(left, nullptr) << "the old entry is gone";
    secret_password_free(left);
    EXPECT_EQ(lookedUp(kService, 121, log), "kept long");  // now under the new key
    EXPECT_EQ(lookedUp("https://zubrel.example.org/", 121, log), "<missing>");
    EXPECT_EQ(log.str(), "");
}

TEST(SecretKeyring, APlainPasswordInTheFileMovesIntoTheKeyring) {
    std::ostringstream log;
    TestApp t;
    {
        SecretCredentials keyring(log, kService);
        App app(
            Platform{t.canvas, t.files, t.clock, t.random, t.dialogs, t.network, t.http, keyring});
        t.files.write(kSaveFile,
                      "[R0]\nSavedZPN=201\nSavedPlayerName=Ana\nSavedPlayerPassword=\"plain\"\n");
        storage::loadSettings(app);
    }
    EXPECT_EQ(
        IniDoc::parse(t.files.read(kSaveFile).value_or("")).get("R0", "SavedPlayerPassword", "x"),
        "");
    EXPECT_EQ(lookedUp(kService, 201, log), "plain");
    EXPECT_EQ(log.str(), "");
}

// A start without a password in the file asks the keyring, and the answer fills it in
// a frame later.
TEST(SecretKeyring, TheStartUpLooksThePasswordsUp) {
    std::ostringstream log;
    {
        SecretCredentials keyring(log, kService);
        keyring.store(211, "current");
        keyring.store(212, "other");
    }
    TestApp t;
    SecretCredentials keyring(log, kService);
    App app(Platform{t.canvas, t.files, t.clock, t.random, t.dialogs, t.network, t.http, keyring});
    t.files.write(kSaveFile,
                  "[R0]\nSavedZPN=211\nSavedPlayerName=Ana\n[RP0]\nSavedID=212\n"
                  "SavedName=Bo\n");
    storage::loadSettings(app);
    EXPECT_TRUE(keyring.looking(211));
    for (const CredentialOutcome& o : answers(keyring, 2)) storage::takeCredential(app, o);
    EXPECT_EQ(app.player.PlayerPassword, "current");
    EXPECT_EQ(app.player.PlayersOther[0].PlayersOtherPassword, "other");
    EXPECT_EQ(log.str(), "");
}

}  // namespace
}  // namespace zubrel::test
