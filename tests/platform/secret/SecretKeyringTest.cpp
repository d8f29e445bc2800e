// Against a real Secret Service: gnome-keyring on a private D-Bus session that
// with-keyring.sh starts for this test alone.
#include <gtest/gtest.h>

#include <sstream>

#include "platform/secret/SecretCredentials.h"
#include "storage/SaveFile.h"
#include "storage/SettingsFile.h"
#include "support/TestApp.h"

namespace zubrel::test {
namespace {

TEST(SecretKeyring, EntriesOutliveTheStoreThatWroteThem) {
    std::ostringstream log;
    {
        SecretCredentials store(log);
        ASSERT_TRUE(store.persistent()) << log.str();
        EXPECT_TRUE(store.store(101, "first"));
        EXPECT_TRUE(store.store(101, "second"));  // replaces, one entry per player
        EXPECT_TRUE(store.store(102, "other"));
    }
    SecretCredentials again(log);
    EXPECT_EQ(again.load(101).value_or(""), "second");
    EXPECT_EQ(again.load(102).value_or(""), "other");
    EXPECT_FALSE(again.load(103).has_value());
    EXPECT_TRUE(again.erase(102));
    EXPECT_FALSE(SecretCredentials(log).load(102).has_value());
    EXPECT_TRUE(again.persistent());
    EXPECT_EQ(log.str(), "");
}

TEST(SecretKeyring, APlainPasswordInTheFileMovesIntoTheKeyring) {
    std::ostringstream log;
    SecretCredentials keyring(log);
    TestApp t;
    App app(Platform{t.canvas, t.files, t.clock, t.random, t.dialogs, t.network, t.http, keyring});
    t.files.write(kSaveFile,
                  "[R0]\nSavedZPN=201\nSavedPlayerName=Ana\nSavedPlayerPassword=\"plain\"\n");
    script_GameLoadSettings(app);
    EXPECT_EQ(
        IniDoc::parse(t.files.read(kSaveFile).value_or("")).get("R0", "SavedPlayerPassword", "x"),
        "");
    EXPECT_EQ(SecretCredentials(log).load(201).value_or(""), "plain");
    EXPECT_EQ(log.str(), "");
}

}  // namespace
}  // namespace zubrel::test
