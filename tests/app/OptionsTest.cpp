#include <gtest/gtest.h>

#include <vector>

#include "app/Options.h"
#include "app/ServerUrl.h"

namespace zubrel {
namespace {

bool parse(std::vector<std::string> args, Options& o, std::string& error) {
    args.insert(args.begin(), "zubrel");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    return parseOptions(static_cast<int>(argv.size()), argv.data(), o, error);
}

TEST(Options, ParsesTheSharedOptions) {
    Options o;
    std::string error;
    ASSERT_TRUE(parse({"--headless", "--script", "-", "--data-dir", "/tmp/d", "--seed", "12",
                       "--offline", "--server", "https://a.b/", "--ca-file", "ca.pem"},
                      o, error))
        << error;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.script, "-");
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.seed, 12u);
    EXPECT_TRUE(o.offline);
    EXPECT_EQ(o.server, "https://a.b/");
    EXPECT_EQ(o.caFile, "ca.pem");
}

TEST(Options, RefusesWhatItCannotUse) {
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"--seed", "-3"}, {"--seed", "x"}, {"--headless"}, {"--data-dir"}, {"--what"}}) {
        Options o;
        std::string error;
        EXPECT_FALSE(parse(args, o, error)) << args[0];
        EXPECT_FALSE(error.empty());
    }
}

TEST(ServerUrl, PlainHttpOnlyForThisMachine) {
    std::string error;
    EXPECT_TRUE(acceptableServerUrl("https://zubrel.example.org/", error));
    EXPECT_TRUE(acceptableServerUrl("http://127.0.0.1:8080/", error));
    EXPECT_TRUE(acceptableServerUrl("http://localhost/", error));
    EXPECT_TRUE(acceptableServerUrl("http://[::1]:9/", error));
    EXPECT_FALSE(acceptableServerUrl("http://zubrel.example.org/", error));
    EXPECT_FALSE(acceptableServerUrl("http://127.0.0.1.evil.example/", error));
    EXPECT_FALSE(acceptableServerUrl("ftp://127.0.0.1/", error));
}

}  // namespace
}  // namespace zubrel
