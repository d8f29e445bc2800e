#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <thread>

#include "platform/curl/CurlHttp.h"

namespace zubrel {
namespace {

const std::string kList =
    "0002<br>" + std::string(357, '1') + "<br>" + std::string(357, '2') + "<br>";

std::string gzip(const std::string& text) {
    z_stream stream{};
    deflateInit2(&stream, 6, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    std::string out(deflateBound(&stream, static_cast<uLong>(text.size())), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    stream.avail_in = static_cast<uInt>(text.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

// A small real server on a free loopback port, for the client to talk to.
struct CurlHttpTest : ::testing::Test {
    httplib::Server server;
    std::thread thread;
    int port = 0;

    CurlHttpTest() {
        server.Get("/hello", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(" 42<br>" + req.get_param_value("name"), "text/html");
        });
        server.Post("/insert", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.body.empty() ? "empty" : "body", "text/plain");
        });
        server.Get("/missing",
                   [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
        server.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1500));
            res.set_content("late", "text/plain");
        });
        server.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(4096, 'x'), "text/plain");
        });
        // A list as the service sends it to a client that takes gzip; "flipped" changes a
        // byte of the deflate data, "cut" ends it early. Sent as bytes, so that the test
        // server does not encode them again.
        server.Post("/list", [](const httplib::Request& req, httplib::Response& res) {
            std::string body = gzip(kList);
            const std::string damage = req.get_param_value("damage");
            if (damage == "flipped") body[body.size() / 2] ^= 0x55;
            if (damage == "cut") body.resize(body.size() / 2);
            if (req.get_header_value("Accept-Encoding") != "gzip") {
                res.status = 406;  // the client did not ask as the game asks
                return;
            }
            res.set_header("Content-Encoding", "gzip");
            res.set_content(body, "application/octet-stream");
        });
        server.Get("/bomb", [](const httplib::Request&, httplib::Response& res) {
            res.set_header("Content-Encoding", "gzip");
            res.set_content(gzip(std::string(64 << 10, '%')), "application/octet-stream");
        });
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~CurlHttpTest() override {
        server.stop();
        thread.join();
    }
    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port) + path;
    }
    // Polls as a frame loop would until every asked reply is in.
    static std::vector<HttpReply> collect(CurlHttp& http, std::size_t n) {
        std::vector<HttpReply> got;
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (got.size() < n && std::chrono::steady_clock::now() < until) {
            for (auto& r : http.poll()) got.push_back(std::move(r));
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return got;
    }
};

TEST_F(CurlHttpTest, RepliesArriveByIdWithStatusAndBody) {
    CurlHttp http({});
    const int a = http.get(url("/hello?name=%C5%BDiga%20%26"));
    const int b = http.post(url("/insert"));
    const int c = http.get(url("/missing"));
    EXPECT_NE(a, b);
    auto got = collect(http, 3);
    ASSERT_EQ(got.size(), 3u);
    std::map<int, HttpReply> byId;
    for (auto& r : got) byId[r.id] = r;
    EXPECT_EQ(byId[a].status, 0);
    EXPECT_EQ(byId[a].body, " 42<br>Žiga &");
    EXPECT_EQ(byId[b].status, 0);
    EXPECT_EQ(byId[b].body, "empty");
    EXPECT_NE(byId[c].status, 0) << "a 404 is a failure";
    EXPECT_EQ(byId[a].failure, HttpFailure::None);
    EXPECT_EQ(byId[c].failure, HttpFailure::Answered) << "the service did answer";
    EXPECT_EQ(http.inFlight(), 0);
}

TEST_F(CurlHttpTest, FailuresReportedNotThrown) {
    CurlHttp::Config cfg;
    cfg.timeoutMs = 300;
    cfg.maxBody = 1024;
    CurlHttp http(cfg);
    const int slow = http.get(url("/slow"));
    const int big = http.get(url("/big"));
    const int refused = http.get("http://127.0.0.1:1/nothing");
    const int bad = http.get("file:///etc/passwd");
    const int bomb = http.get(url("/bomb"));  // the limit holds for the decoded body
    auto got = collect(http, 5);
    ASSERT_EQ(got.size(), 5u);
    for (const auto& r : got) {
        EXPECT_NE(r.status, 0) << "request " << r.id;
        EXPECT_TRUE(r.body.empty());
        EXPECT_TRUE(r.id == slow || r.id == big || r.id == refused || r.id == bad || r.id == bomb);
        // no answer in time, none at all, none possible; or an answer too big to take
        const bool answered = r.id == big || r.id == bomb;
        EXPECT_EQ(r.failure, answered ? HttpFailure::Answered : HttpFailure::Unreachable)
            << "request " << r.id;
    }
}

// The game asks for gzip; a reply that does not decode is a failure with no body, so no
// half of a list reaches the screen.
TEST_F(CurlHttpTest, GzipRepliesAreDecodedAndBrokenOnesFail) {
    CurlHttp http({});
    const int whole = http.post(url("/list"));
    const int flipped = http.post(url("/list?damage=flipped"));
    const int cut = http.post(url("/list?damage=cut"));
    auto got = collect(http, 3);
    ASSERT_EQ(got.size(), 3u);
    for (const auto& r : got) {
        if (r.id == whole) {
            EXPECT_EQ(r.status, 0);
            EXPECT_EQ(r.body, kList);
        } else {
            EXPECT_TRUE(r.id == flipped || r.id == cut) << r.id;
            EXPECT_EQ(r.status, -1) << "a network failure, whatever the HTTP code: " << r.id;
            EXPECT_EQ(r.failure, HttpFailure::Answered) << r.id;
            EXPECT_TRUE(r.body.empty()) << r.id;
        }
    }
}

TEST_F(CurlHttpTest, HttpsWithoutATrustedCertificateFails) {
    // the plain server cannot speak TLS: the client must not fall back to plain text
    CurlHttp http({});
    http.get("https://127.0.0.1:" + std::to_string(port) + "/hello");
    auto got = collect(http, 1);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_NE(got[0].status, 0);
    EXPECT_EQ(got[0].failure, HttpFailure::Unreachable) << "no TLS spoken, no identity shown";
}

}  // namespace
}  // namespace zubrel
