// Without a Secret Service the passwords last for the run, and the log says so once.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

#include "platform/secret/SecretCredentials.h"

namespace zubrel::test {
namespace {

TEST(SecretFallback, KeepsPasswordsInMemoryAndWarnsOnce) {
    ::setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/zubrel-bus", 1);
    std::ostringstream log;
    SecretCredentials store(log);
    EXPECT_FALSE(store.persistent());
    EXPECT_TRUE(store.store(7, "pw7"));
    EXPECT_TRUE(store.store(8, "pw8"));
    EXPECT_EQ(store.load(7).value_or(""), "pw7");
    EXPECT_FALSE(store.load(9).has_value());
    EXPECT_TRUE(store.erase(7));
    EXPECT_FALSE(store.load(7).has_value());
    const std::string text = log.str();
    EXPECT_NE(text.find("this run only"), std::string::npos);
    EXPECT_EQ(text.find("warning"), text.rfind("warning"));  // once
    EXPECT_EQ(text.find("pw"), std::string::npos);
}

}  // namespace
}  // namespace zubrel::test
