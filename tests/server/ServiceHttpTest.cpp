#include <fstream>

#include "front/RequestTarget.h"

#include "GameLines.h"
#include "TestServer.h"

namespace zubrel::server::testing {
namespace {

using ServiceHttp = HttpTest;

TEST_F(ServiceHttp, HealthUnknownPathsAndOverlongQueries) {
    EXPECT_EQ(get("/health"), "ok");
    auto c = client();
    EXPECT_EQ(c.Get("/Nothing.php")->status, 404);
    EXPECT_EQ(c.Get("/GameReadV03.php?GameType=4")->status, 404);  // the game POSTs it
    EXPECT_EQ(c.Post("/GameReadV03.php?GameType=4&x=" + std::string(3000, 'a'))->status, 414);
}

TEST_F(ServiceHttp, MalformedQueriesGetTheEndpointsFailureCode) {
    struct Case {
        const char* target;
        const char* reply;
    } cases[] = {
        {"/PlayerFindV02.php?name=Ana", " -1"},
        {"/PlayerFindV02.php?name=Ana&pass=a&pass=b", " -1"},
        {"/PlayerFindV02.php?name=%ZZ%&pass=%", " -1"},
        {"/PlayerAttributesReadV01.php?idPlayer=1x&pass=a", "-1"},
        {"/PlayerAttributesReadV01.php?idPlayer=99999999999999999999&pass=a", "-1"},
        {"/PlayerSetEmail.php?idPlayer=1&pass=a", " -1"},
        {"/PlayerSetPassword.php?idPlayer=&Password=b&pass=a", " -1"},
        {"/MailForgotPassword.php?name=Ana", " -1"},
        {"/GameInsertLineV02.php?L00=&pass=a", "-1"},
        {"/GameInsertLineV02.php?L00=0002%00", "-1"},
        {"/GameReadV03.php?", "-1"},
        {"/GameReadV03.php", "-1"},
    };
    for (const auto& c : cases) EXPECT_EQ(post(c.target), c.reply) << c.target;
    EXPECT_EQ(get("/PlayerInsertV01.php"), " -1");
    EXPECT_EQ(get("/health"), "ok");  // still serving
}

TEST_F(ServiceHttp, NoPasswordOrQueryReachesTheLogOrTheDatabaseInTheClear) {
    const std::string password = "Zq7-unique-Secret";
    std::int64_t id = newPlayer("Ana", password);
    ASSERT_EQ(post("/PlayerSetEmail.php?idPlayer=" + std::to_string(id) +
                   "&Email=ana%40example.si&pass=" + password),
              " 1");
    ASSERT_EQ(post("/PlayerSetPassword.php?idPlayer=" + std::to_string(id) + "&Password=Second-" +
                   password + "&pass=" + password),
              " 1");
    ASSERT_NE(upload(uploadLine(finishedGame(4, id, 1)), "Second-" + password), "-1");
    EXPECT_EQ(find("Ana", "wrong-" + password), " -1");
    EXPECT_EQ(attributes(id, "wrong-" + password), "-1");
    EXPECT_EQ(find("Nobody", password), " -1");
    ASSERT_EQ(post("/MailForgotPassword.php?name=Ana&Email=ana%40example.si&language=EN"), " 1");
    server->stop();

    std::string log = server->log();
    EXPECT_NE(log.find("POST /PlayerSetPassword.php 200"), std::string::npos) << log;
    std::string player = " player " + std::to_string(id) + "\n";
    EXPECT_NE(log.find("Z failed proof /PlayerFindV02.php" + player), std::string::npos) << log;
    EXPECT_NE(log.find("Z failed proof /PlayerAttributesReadV01.php" + player), std::string::npos);
    EXPECT_NE(log.find("Z failed proof /PlayerFindV02.php no such player\n"), std::string::npos);
    EXPECT_EQ(log.find("Nobody"), std::string::npos) << log;
    EXPECT_EQ(log.find(password), std::string::npos) << log;
    EXPECT_EQ(log.find("pass="), std::string::npos) << log;
    EXPECT_EQ(log.find('?'), std::string::npos) << log;

    std::string oneTime;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path() / "outbox")) {
        std::ifstream in(entry.path());
        std::string mail((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        auto start = mail.rfind("\r\n\r\n    ") + 8;
        oneTime = mail.substr(start, 12);
    }
    ASSERT_EQ(oneTime.size(), 12u);

    const std::string stored = database.storedText();
    ASSERT_NE(stored.find("ana@example.si"), std::string::npos);  // the store was read
    EXPECT_NE(stored.find("$argon2id$"), std::string::npos);
    EXPECT_EQ(stored.find(password), std::string::npos);
    EXPECT_EQ(stored.find(oneTime), std::string::npos);
    EXPECT_EQ(stored.find("pass="), std::string::npos);
}

TEST_F(ServiceHttp, EveryLogLineIsDatedAndStartAndStopAreLogged) {
    EXPECT_EQ(get("/health"), "ok");
    EXPECT_EQ(post("/GameReadV03.php"), "-1");
    server->stop();
    std::istringstream log(server->log());
    std::vector<std::string> lines;
    for (std::string line; std::getline(log, line);) lines.push_back(line);
    ASSERT_GE(lines.size(), 4u) << server->log();
    for (const auto& line : lines) EXPECT_EQ(line.rfind("2024-03-05T09:07:03Z ", 0), 0u) << line;
    EXPECT_NE(lines.front().find("start: zubrel-server listening on http://127.0.0.1:"),
              std::string::npos);
    EXPECT_NE(lines[1].find(" 127.0.0.1 GET /health 200"), std::string::npos) << lines[1];
    EXPECT_NE(lines[2].find(" 127.0.0.1 POST /GameReadV03.php 200"), std::string::npos);
    EXPECT_NE(lines.back().find("stop: "), std::string::npos) << lines.back();
}

TEST(RequestTargets, DecodeLikeTheGameEncodes) {
    struct Case {
        const char* target;
        const char* path;
        std::vector<std::pair<std::string, std::string>> params;
    } cases[] = {
        {"/a.php", "/a.php", {}},
        {"/a%20b.php?", "/a b.php", {}},
        {"/x?name=Ana+Mar%C3%ADa&pass=%25a%2B",
         "/x",
         {{"name", "Ana Mar\u00EDa"}, {"pass", "%a+"}}},
        {"/x?name=%ZZ%&pass=%", "/x", {{"name", "%ZZ%"}, {"pass", "%"}}},
        {"/x?a=1=2&&b&=c&a=3", "/x", {{"a", "1=2"}, {"a", "3"}, {"b", ""}}},
    };
    for (const auto& c : cases) {
        auto target = parseTarget(c.target);
        ASSERT_TRUE(target) << c.target;
        EXPECT_EQ(target->path, c.path) << c.target;
        std::vector<std::pair<std::string, std::string>> params(target->params.begin(),
                                                                target->params.end());
        EXPECT_EQ(params, c.params) << c.target;
    }
    EXPECT_FALSE(parseTarget("http://host/x"));
    EXPECT_FALSE(parseTarget(""));
}

TEST_F(ServiceHttp, AServiceRunsOnProductionHashCost) {
    server->stop();
    server = std::make_unique<TestServer>(options(), clock, PasswordHasher::kProduction);
    std::int64_t id = newPlayer("Ana", "secret");
    EXPECT_EQ(find("Ana", "secret").substr(0, 11), " 0000000001");
    EXPECT_EQ(find("Ana", "secreT"), " -1");
    EXPECT_EQ(attributes(id, "secret").substr(0, 10), "0000000001");
}

TEST(ServiceSetup, PlainHttpOnlyOnLoopback) {
    EXPECT_TRUE(Service::isLoopback("127.0.0.1"));
    EXPECT_TRUE(Service::isLoopback("127.8.9.10"));
    EXPECT_TRUE(Service::isLoopback("::1"));
    EXPECT_TRUE(Service::isLoopback("localhost"));
    EXPECT_FALSE(Service::isLoopback("0.0.0.0"));
    EXPECT_FALSE(Service::isLoopback("192.168.1.2"));
    EXPECT_FALSE(Service::isLoopback("::"));

    TempFolder folder;
    ManualClock clock;
    Options options;
    options.host = "0.0.0.0";
    options.port = 0;
    options.database = (folder.path() / "db").string();
    std::ostringstream log;
    EXPECT_THROW(ServerInstance(options, clock, log, kTestCost), std::invalid_argument);
}

TEST(ServiceSetup, ServesHttpsWithTheGivenCertificate) {
    TempFolder folder;
    auto cert = (folder.path() / "cert.pem").string();
    auto key = (folder.path() / "key.pem").string();
    std::string command =
        "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 "
        "-addext subjectAltName=IP:127.0.0.1 -keyout " +
        key + " -out " + cert + " >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);

    ManualClock clock;
    Options options;
    options.port = 0;
    options.database = (folder.path() / "db").string();
    options.tlsCert = cert;
    options.tlsKey = key;
    TestServer server(options, clock);
    httplib::SSLClient c("127.0.0.1", server.port());
    c.set_ca_cert_path(cert.c_str());
    c.enable_server_certificate_verification(true);
    auto res = c.Get("/health");
    ASSERT_TRUE(res) << httplib::to_string(res.error());
    EXPECT_EQ(res->body, "ok");

    httplib::Client plain("127.0.0.1", server.port());
    auto refused = plain.Get("/health");
    EXPECT_TRUE(!refused || refused->status != 200);
}

TEST(ServiceOptions, ParsesTheCommandLine) {
    std::string error;
    auto o = parseOptions(
        {"--listen",       "[::1]:9000",  "--db",       "/x/y.db", "--threads",         "4",
         "--loops",        "2",           "--tls-cert", "c",       "--tls-key",         "k",
         "--mail-command", "sendmail -t", "--log",      "/x/log",  "--max-per-address", "0",
         "--idle-timeout", "30"},
        error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->host, "::1");
    EXPECT_EQ(o->port, 9000);
    EXPECT_EQ(o->database, "/x/y.db");
    EXPECT_EQ(o->threads, 4u);
    EXPECT_EQ(o->loops, 2u);
    EXPECT_EQ(o->mailCommand, "sendmail -t");
    EXPECT_EQ(o->logFile, "/x/log");
    EXPECT_EQ(o->maxPerAddress, 0u);
    EXPECT_EQ(o->idleTimeout, 30u);
    for (auto bad : std::vector<std::vector<std::string>>{{"--listen", "nohost"},
                                                          {"--listen", "1.2.3.4:70000"},
                                                          {"--threads", "0"},
                                                          {"--loops", "0"},
                                                          {"--idle-timeout", "0"},
                                                          {"--max-per-address", "-1"},
                                                          {"--db"},
                                                          {"--bogus", "1"},
                                                          {"--outbox", "o", "--mail-command", "m"}})
        EXPECT_FALSE(parseOptions(bad, error)) << bad[0];
}

}  // namespace
}  // namespace zubrel::server::testing
