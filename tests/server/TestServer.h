/*
 * Runs the service inside the test process and talks to it over HTTP. HttpTest's SetUp builds the
 * options from its folder and database, and TestServer binds a port and runs the service on a
 * second thread. The helpers then open a fresh client for each request, so they follow a restart
 * to its new port. Time comes from the ManualClock that both sides share, so a test moves the
 * service through hours or months with advance(). Folder, database and clock outlive the server,
 * which is what lets restart() find the stored data again.
 */
#pragma once

// A real service on a free loopback port with a database in a fresh folder, and the HTTP
// calls the game makes.

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "PgCluster.h"
#include "ServerInstance.h"
#include "store/sqlite/Sqlite.h"

namespace zubrel::server::testing {

// Time stands still until a test calls advance(), so consecutive requests can share one second.
// The value is atomic because the test's thread moves it while the service's threads read it.
class ManualClock final : public Clock {
  public:
    std::int64_t now() const override { return now_; }
    void advance(std::int64_t seconds) { now_ += seconds; }

  private:
    std::atomic<std::int64_t> now_{1709629623};  // 2024-03-05 09:07:03 UTC
};

// Cheap argon2id for the many hashes of the tests; one test keeps the production cost.
inline constexpr PasswordHasher::Cost kTestCost{1, 8192};

class TempFolder {
  public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "zubrel-XXXXXX").string();
        // mkdtemp overwrites the X's in the buffer it is given and returns that same buffer, so it
        // needs the writable data() and path_ must copy the text before pattern goes away.
        path_ = mkdtemp(pattern.data());
    }
    ~TempFolder() { std::filesystem::remove_all(path_); }
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

// The member order matters: log_ is handed to the instance in the initializer list, so it must be
// constructed before it and destroyed after it.
class TestServer {
  public:
    TestServer(const Options& options, const Clock& clock, PasswordHasher::Cost cost = kTestCost)
        : instance_(std::make_unique<ServerInstance>(options, clock, log_, cost)) {
        // Binding comes before the thread so that port_ is set when the constructor returns;
        // Options port 0 leaves the choice of port to the system.
        port_ = instance_->bind();
        thread_ = std::thread([this] { instance_->run(); });
        // Waits at most 10 seconds for the service to run. Past that the constructor returns
        // without an error of its own, and the test's requests show the failure.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!instance_->isRunning() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~TestServer() { stop(); }

    // A second call does nothing, since a joined thread is no longer joinable; the destructor
    // relies on this after an explicit stop(). The instance is released only after the join
    // because run() uses it until then.
    void stop() {
        if (!thread_.joinable()) return;
        instance_->stop();
        thread_.join();
        instance_.reset();
    }
    int port() const { return port_; }
    // Only once stopped: the log is written from the server's threads.
    std::string log() const { return log_.str(); }

  private:
    std::ostringstream log_;
    std::unique_ptr<ServerInstance> instance_;
    int port_ = 0;
    std::thread thread_;
};

// Percent-encodes each byte outside the unreserved characters. '<' is 0x3C, so 3 and 12 pick '3'
// and 'C' and give "%3C". The bytes are read as unsigned char because a negative value would break
// both isalnum and the index into hex.
inline std::string encode(std::string_view text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

// The cluster of the PostgreSQL run (the ctest fixture's, named by the environment), or
// nullptr when the tests run on SQLite.
inline const PgCluster* testCluster() {
    // Set up once, at the first call, and kept for the whole run, so the tests of one process
    // share the cluster while each TestDatabase gets its own database in it.
    static const std::unique_ptr<PgCluster> cluster = []() -> std::unique_ptr<PgCluster> {
        const char* folder = std::getenv(PgCluster::kFolderVariable);
        if (!folder || !*folder) return nullptr;
        return std::make_unique<PgCluster>(folder, false);
    }();
    return cluster.get();
}

// The database of one test: a SQLite file in its folder, or a fresh PostgreSQL database in
// the PostgreSQL run.
class TestDatabase {
  public:
    // The file path is formed in both runs, but pg_ is filled only when there is a cluster, and
    // the other methods choose by pg_.
    explicit TestDatabase(const std::filesystem::path& folder)
        : file_((folder / "zubrel.db").string()) {
        if (const PgCluster* cluster = testCluster()) pg_.emplace(*cluster);
    }
    std::string name() const { return pg_ ? pg_->url() : file_; }
    bool isPostgres() const { return pg_.has_value(); }
    // Statements without parameters, straight on the database beside the service.
    void execute(const std::string& sql) const {
        if (pg_)
            pg::Connection(pg_->url()).execute(sql);
        else
            sqlite::Connection(file_).execute(sql);
    }

    // Everything stored, as text: SQLite's files (with the WAL), or every table's rows.
    std::string storedText() const {
        std::string text;
        if (!pg_) {
            // Recent commits may still be only in the "-wal" file, so the main file alone could
            // miss them. A suffix without a file adds nothing.
            for (const char* suffix : {"", "-wal", "-shm"}) {
                std::ifstream in(file_ + suffix, std::ios::binary);
                text.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
            }
            return text;
        }
        pg::Connection db(pg_->url());
        auto tables = db.run("SELECT tablename FROM pg_tables WHERE schemaname = 'public'");
        for (int i = 0; i < tables.rows(); ++i) {
            // Casting the whole row to text lets one query serve tables of any shape; the quotes
            // keep the table name exactly as listed.
            auto rows = db.execute("SELECT t::text FROM \"" + tables.text(i, 0) + "\" t");
            for (int r = 0; r < rows.rows(); ++r) text += rows.text(r, 0) + "\n";
        }
        return text;
    }

  private:
    std::string file_;
    std::optional<PgDatabase> pg_;
};

// The fixture: a running service and helpers for the game's calls.
class HttpTest : public ::testing::Test {
  protected:
    // Starting here and not in a constructor lets the virtual options() reach the override of a
    // derived fixture.
    void SetUp() override { start(); }

    virtual Options options() const {
        Options o;
        o.host = "127.0.0.1";
        o.port = 0;
        o.database = database.name();
        o.outbox = (folder.path() / "outbox").string();
        o.threads = 8;
        return o;
    }
    // The new TestServer is built before the assignment destroys the old one, so the old one has
    // to be stopped first, or both would run on one database.
    void start() { server = std::make_unique<TestServer>(options(), clock); }
    void restart() {
        server->stop();
        start();
    }

    httplib::Client client() const {
        httplib::Client c("127.0.0.1", server->port());
        // The targets are already encoded by encode(); encoding them again would turn "%20" into
        // "%2520".
        c.set_url_encode(false);
        c.set_read_timeout(30, 0);
        return c;
    }
    // The body of a 200 reply.
    std::string post(const std::string& target) const {
        // A lost connection gives a text no expected reply equals, so the comparison fails
        // readably instead of dereferencing an empty result.
        auto res = client().Post(target);
        if (!res) return "<no reply>";
        EXPECT_EQ(res->status, 200) << target;
        return res->body;
    }
    std::string get(const std::string& target) const {
        auto res = client().Get(target);
        if (!res) return "<no reply>";
        EXPECT_EQ(res->status, 200) << target;
        return res->body;
    }

    // The body of the reply to a request sent from another loopback address (127.0.0.2 …),
    // on a connection of its own.
    std::string sendFrom(const std::string& source, const std::string& target,
                         const std::string& method = "POST") const {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in local{}, remote{};
        local.sin_family = remote.sin_family = AF_INET;
        inet_pton(AF_INET, source.c_str(), &local.sin_addr);
        inet_pton(AF_INET, "127.0.0.1", &remote.sin_addr);
        remote.sin_port = htons(static_cast<std::uint16_t>(server->port()));
        std::string reply;
        // Binding to the source address before connecting makes the service see it as the peer.
        // The local port stays 0, so the system picks one.
        if (::bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) == 0 &&
            ::connect(fd, reinterpret_cast<sockaddr*>(&remote), sizeof remote) == 0) {
            const std::string request = method + " " + target +
                                        " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: "
                                        "0\r\nConnection: close\r\n\r\n";
            if (::send(fd, request.data(), request.size(), MSG_NOSIGNAL) ==
                static_cast<ssize_t>(request.size())) {
                char buffer[4096];
                // "Connection: close" in the request makes the service end the connection, and
                // recv returning 0 then ends this loop.
                for (ssize_t n; (n = ::recv(fd, buffer, sizeof buffer, 0)) > 0;)
                    reply.append(buffer, static_cast<std::size_t>(n));
            }
        }
        ::close(fd);
        // A failed bind, connect or send leaves reply empty and ends here as "<no reply>", like a
        // status other than 200. rfind from 0 tests only the start of the text.
        const auto body = reply.find("\r\n\r\n");
        if (reply.rfind("HTTP/1.1 200 ", 0) != 0 || body == std::string::npos) return "<no reply>";
        return reply.substr(body + 4);
    }

    std::string insertPlayer(const std::string& name, const std::string& pass) const {
        return get("/PlayerInsertV01.php?name=" + encode(name) + "&pass=" + encode(pass) +
                   "&created=2024-3-5_9:7:3");
    }
    // The reply is a space and the new id, so " 3" gives 3.
    std::int64_t newPlayer(const std::string& name, const std::string& pass) const {
        std::string reply = insertPlayer(name, pass);
        EXPECT_EQ(reply.substr(0, 1), " ") << reply;
        return std::stoll(reply.substr(1));
    }
    std::string find(const std::string& name, const std::string& pass) const {
        return post("/PlayerFindV02.php?name=" + encode(name) + "&pass=" + encode(pass));
    }
    std::string attributes(std::int64_t id, const std::string& pass) const {
        return post("/PlayerAttributesReadV01.php?idPlayer=" + std::to_string(id) +
                    "&pass=" + encode(pass));
    }
    std::string upload(const std::string& line, const std::string& pass) const {
        return post("/GameInsertLineV02.php?L00=" + line + "&pass=" + encode(pass));
    }
    // Player 0 asks for the games of everyone. Period 0 is sent with a year and a month to read
    // one month, and tournament 0 asks for the ordinary list.
    std::string readGames(int type, std::int64_t player, int period = 1, int year = 0,
                          int month = 0) const {
        return post("/GameReadV03.php?GameType=" + std::to_string(type) +
                    "&idPlayer=" + std::to_string(player) + "&RP=" + std::to_string(period) +
                    "&Year=" + std::to_string(year) + "&Month=" + std::to_string(month) +
                    "&idTournament=0");
    }

    // Destruction runs in reverse order: the server stops first, while its clock, database and
    // folder still exist.
    TempFolder folder;
    TestDatabase database{folder.path()};
    ManualClock clock;
    std::unique_ptr<TestServer> server;
};

// Field at 1-based position and width, as the game reads it.
inline std::string at(const std::string& line, std::size_t position, std::size_t width) {
    // at(reply, 11, 10) takes indices 10 to 19. A line that ends early gives a shorter text, and a
    // position beyond its end throws.
    return line.substr(position - 1, width);
}

}  // namespace zubrel::server::testing
