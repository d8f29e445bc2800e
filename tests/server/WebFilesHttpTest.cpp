/*
 * Starts from a folder of sample files on disk, asks the service for them over raw loopback
 * sockets, and checks status, headers and body. The fixture lays the files out first, names the
 * folder through options(), and then runs the base SetUp. A request opens its own connection and
 * reads until the service closes it, and the reply is split into a RawReply. Some tests rewrite,
 * re-date or remove a file between two requests and expect the next reply to follow the disk.
 */
#include <arpa/inet.h>
#include <sys/socket.h>
#include <zlib.h>

#include <map>

#include "TestServer.h"
#include "base/ContentCoding.h"

namespace zubrel::server::testing {
namespace {

// A status of 0 means that no connection was made or that the reply had no complete header block,
// so a test that expects a real status fails on it.
struct RawReply {
    int status = 0;
    std::map<std::string, std::string> headers;  // names in lower case
    std::string body;
};

// One request as the bytes given, on its own connection, so that nothing between the test
// and the service tidies the target ("..", escapes) on the way.
RawReply rawRequest(int port, const std::string& method, const std::string& target,
                    const std::string& headers = "") {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    // Port and address go into the structure in network byte order, hence htons and htonl.
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    RawReply reply;
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return reply;
    }
    // The caller's headers are pasted in as they are, so each must bring its own "\r\n".
    // "Connection: close" matters: the read loop below ends when the service closes the
    // connection.
    std::string request = method + " " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + headers +
                          "Connection: close\r\n\r\n";
    ::send(fd, request.data(), request.size(), MSG_NOSIGNAL);
    std::string text;
    char buffer[65536];
    // Content-Length plays no part here; bytes are taken until recv gives 0 (closed) or -1
    // (error). That lets the HEAD test see a body that should not have been sent.
    for (ssize_t n; (n = ::recv(fd, buffer, sizeof buffer, 0)) > 0;) text.append(buffer, n);
    ::close(fd);
    auto end = text.find("\r\n\r\n");
    // "HTTP/1.1 200" is 12 characters, with the three digits of the status at offset 9; anything
    // shorter has no status to read.
    if (text.size() < 12 || end == std::string::npos) return reply;
    reply.status = std::stoi(text.substr(9, 3));
    std::size_t line = text.find("\r\n") + 2;
    // The blank line's search result, end, is also where the last field's own "\r\n" begins. After
    // that field, line becomes end + 2 and the loop stops. With no fields at all it starts at end
    // + 2 and never runs.
    while (line < end) {
        auto next = text.find("\r\n", line);
        std::string field = text.substr(line, next - line);
        auto colon = field.find(':');
        std::string name = field.substr(0, colon);
        // The cast to unsigned char is needed because tolower is undefined for negative values,
        // which a plain char may hold.
        for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // A name that occurs twice keeps its last value.
        reply.headers[name] = field.substr(field.find_first_not_of(' ', colon + 1));
        line = next + 2;
    }
    reply.body = text.substr(end + 4);
    return reply;
}

// Gives the unpacked text, or the marker "<not gzip>" when the data is not exactly one whole gzip
// stream, so a comparison with the expected text fails with a readable message.
std::string gunzip(const std::string& data) {
    z_stream stream{};
    // 15 is the largest window, 32 KiB; adding 16 makes zlib accept the gzip wrapper and refuse a
    // bare zlib stream.
    if (inflateInit2(&stream, 15 + 16) != Z_OK) return "<not gzip>";
    // Inflation is done in one call, so the whole output must fit in these 4 MiB; a larger text
    // would come back as the marker.
    std::string out(4 << 20, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const int done = inflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    // Input left over after the end of the stream counts as a failure too, so stray bytes behind a
    // good stream are noticed.
    const bool whole = done == Z_STREAM_END && stream.avail_in == 0;
    inflateEnd(&stream);
    return whole ? out : "<not gzip>";
}

void write(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    // An existing file is truncated. The stream is a temporary, closed at the end of this
    // statement, so a request made next finds the bytes in place.
    std::ofstream(path, std::ios::binary) << bytes;
}

// A service with a web folder of a few files, and a secret beside the folder that no
// request may reach.
class WebFilesHttp : public HttpTest {
  protected:
    // The base SetUp comes last because options() reads web, which must be set by then, and the
    // files should exist before the service does.
    void SetUp() override {
        web = folder.path() / "web";
        write(web / "index.html", page);
        write(web / "zubrel.js", script);
        // The length 8 is given because the literal begins with a zero byte and would otherwise
        // make an empty string. The file is 8 + 4000 = 4008 bytes long.
        write(web / "zubrel.wasm", std::string("\0asm\1\0\0\0", 8) + std::string(4000, 'w'));
        write(web / "zubrel.data", std::string(3000, 'd'));
        write(web / "style.css", "body{}");
        write(web / "icon.png", "\x89PNG" + std::string(3000, 'p'));
        write(web / "icon.svg", "<svg/>");
        write(web / "fonts/DejaVuSans.ttf", std::string(2000, 'f'));
        write(web / "fonts/Extra.otf", "otf");
        write(web / "fonts/Extra.woff2", "woff2");
        write(web / "manifest.json", "{}");
        write(web / "favicon.ico", "ico");
        write(web / "zubrel.3f2a9c1b.wasm", "hashed");
        write(web / "health", "a file named like an endpoint");
        // Holds the same secret text as the file outside, so one search of the reply's body
        // detects either leak.
        write(web / ".hidden", secret);
        write(web / "sub/index.html", "sub page");
        write(folder.path() / "secret.txt", secret);
        // Points at the parent of the web folder, so "/out/secret.txt" names an existing file by a
        // path without any "..".
        std::filesystem::create_directory_symlink(folder.path(), web / "out");
        std::filesystem::create_symlink(folder.path() / "secret.txt", web / "secret-link.txt");
        std::filesystem::create_symlink(web / "zubrel.js", web / "alias.js");  // stays inside
        std::filesystem::create_symlink(web / "zubrel.3f2a9c1b.wasm", web / "zubrel.latest.wasm");
        HttpTest::SetUp();
    }
    Options options() const override {
        Options o = HttpTest::options();
        o.webFolder = web.string();
        return o;
    }
    RawReply request(const std::string& target, const std::string& headers = "",
                     const std::string& method = "GET") const {
        return rawRequest(server->port(), method, target, headers);
    }

    std::filesystem::path web;
    const std::string page = "<!doctype html><title>Zubrel</title>" + std::string(2000, ' ');
    const std::string script = "var Module = {};\n" + std::string(5000, ';');
    const std::string secret = "the-secret-beside-the-folder";
};

TEST_F(WebFilesHttp, FilesGoWithTheirContentTypeAndEndpointsWin) {
    struct Case {
        const char* target;
        const char* type;
    } cases[] = {
        {"/", "text/html; charset=utf-8"},
        {"/index.html", "text/html; charset=utf-8"},
        {"/sub/", "text/html; charset=utf-8"},
        {"/zubrel.js?v=2", "text/javascript; charset=utf-8"},
        {"/alias.js", "text/javascript; charset=utf-8"},
        {"/zubrel.wasm", "application/wasm"},
        {"/zubrel.data", "application/octet-stream"},
        {"/style.css", "text/css; charset=utf-8"},
        {"/icon.png", "image/png"},
        {"/icon.svg", "image/svg+xml"},
        {"/fonts/DejaVuSans.ttf", "font/ttf"},
        {"/fonts/Extra.otf", "font/otf"},
        {"/fonts/Extra.woff2", "font/woff2"},
        {"/manifest.json", "application/json"},
        {"/favicon.ico", "image/x-icon"},
    };
    // No Accept-Encoding is sent here, so even files that compress well must come without a
    // Content-Encoding.
    for (const auto& c : cases) {
        RawReply reply = request(c.target);
        EXPECT_EQ(reply.status, 200) << c.target;
        EXPECT_EQ(reply.headers["content-type"], c.type) << c.target;
        EXPECT_EQ(reply.headers.count("content-encoding"), 0u) << c.target;
    }
    EXPECT_EQ(request("/").body, page);
    EXPECT_EQ(request("/alias.js").body, script);
    EXPECT_EQ(request("/sub/").body, "sub page");
    EXPECT_EQ(get("/health"), "ok");  // the endpoint, not the file
    EXPECT_EQ(post("/PlayerFindV02.php?name=Nobody&pass=x"), " -1");
}

// The targets would reach real files if followed: "/sub/../../secret.txt" climbs from sub to web
// and then to the parent, where secret.txt lies. Malformed escapes and an encoded zero byte give
// 400, the rest 404.
TEST_F(WebFilesHttp, NothingOutsideTheFolderOrHiddenIsServed) {
    struct Case {
        const char* target;
        int status;
    } cases[] = {
        {"/../secret.txt", 404},
        {"/sub/../../secret.txt", 404},
        {"/%2e%2e/secret.txt", 404},
        {"/%2E%2E%2Fsecret.txt", 404},
        {"/sub/..%2f..%2fsecret.txt", 404},
        {"/sub%2f..%2f..%2fsecret.txt", 404},
        {"/..%5csecret.txt", 404},
        {"/out/secret.txt", 404},   // a link to a folder outside
        {"/secret-link.txt", 404},  // a link to a file outside
        {"/.hidden", 404},
        {"/%2ehidden", 404},
        {"/index.html%00.js", 400},
        {"/index.html%0", 400},
        {"/index.html%zz", 400},
        {"/nothing.js", 404},
        {"/sub", 404},              // a folder is no file
        {"/GameReadV03.php", 404},  // an endpoint the game POSTs: no file of that name
    };
    for (const auto& c : cases) {
        RawReply reply = request(c.target);
        EXPECT_EQ(reply.status, c.status) << c.target;
        // Checked besides the status, since an error reply could still carry the text.
        EXPECT_EQ(reply.body.find(secret), std::string::npos) << c.target;
    }
    // The target exists, so a 405 here comes from the method and not from a missing file.
    for (const char* method : {"POST", "PUT", "DELETE", "OPTIONS"}) {
        RawReply reply = request("/index.html", "", method);
        EXPECT_EQ(reply.status, 405) << method;
        EXPECT_EQ(reply.headers["allow"], "GET, HEAD") << method;
    }
}

TEST_F(WebFilesHttp, GzipGoesToClientsThatTakeItAndAPrecompressedCopyIsUsed) {
    const std::string gzipTakers = "Accept-Encoding: gzip, deflate, br\r\n";
    RawReply plain = request("/zubrel.js");
    RawReply encoded = request("/zubrel.js", gzipTakers);
    EXPECT_EQ(plain.body, script);
    EXPECT_EQ(plain.headers["vary"], "Accept-Encoding");
    ASSERT_EQ(encoded.headers["content-encoding"], "gzip");
    EXPECT_EQ(encoded.headers["vary"], "Accept-Encoding");
    // The script is 17 + 5000 = 5017 bytes, nearly all one repeated character, so its gzip form
    // must stay below 501 bytes.
    EXPECT_LT(encoded.body.size(), script.size() / 10);
    EXPECT_EQ(gunzip(encoded.body), script);
    EXPECT_NE(encoded.headers["etag"], plain.headers["etag"]);  // two representations
    // Asking again must give the same bytes, as they go under the same tag.
    EXPECT_EQ(request("/zubrel.js", gzipTakers).body, encoded.body);
    EXPECT_EQ(gunzip(request("/zubrel.wasm", gzipTakers).body), request("/zubrel.wasm").body);
    // A quality of 0 means that the client refuses this coding, although its name appears in the
    // header.
    EXPECT_EQ(request("/zubrel.js", "Accept-Encoding: gzip;q=0\r\n").body, script);
    // Already compressed: sent as it is.
    RawReply png = request("/icon.png", gzipTakers);
    // With one representation there is nothing to negotiate, so Vary is absent as well.
    EXPECT_EQ(png.headers.count("content-encoding"), 0u);
    EXPECT_EQ(png.headers.count("vary"), 0u);

    // A .gz beside the file, no older than it, is sent instead of one made here; an older
    // one is left alone.
    const std::string made = gzipped(std::string(5000, 'x')).value();  // another text: visible
    write(web / "style2.css", std::string(5000, 'c'));
    // Written after the style sheet, so it is not older. It unpacks to x's where the sheet holds
    // c's, which shows which source was sent.
    write(web / "style2.css.gz", made);
    EXPECT_EQ(request("/style2.css", gzipTakers).body, made);
    auto now = std::filesystem::last_write_time(web / "style2.css");
    // Ten seconds before the sheet's own time makes the copy stale. The second request must notice
    // this although the copy was sent a moment ago.
    std::filesystem::last_write_time(web / "style2.css.gz", now - std::chrono::seconds(10));
    EXPECT_EQ(gunzip(request("/style2.css", gzipTakers).body), std::string(5000, 'c'));
}

TEST_F(WebFilesHttp, EtagsAnswer304AndTheCacheHeadersFitTheName) {
    RawReply first = request("/zubrel.js");
    const std::string tag = first.headers["etag"];
    ASSERT_EQ(tag.front(), '"');
    EXPECT_EQ(first.headers["cache-control"], "no-cache");
    EXPECT_EQ(request("/").headers["cache-control"], "no-cache");
    // 31536000 seconds are 365 days. A name with a hash in it may be kept that long, while
    // "no-cache" lets a client store the file but makes it ask again before use.
    EXPECT_EQ(request("/zubrel.3f2a9c1b.wasm").headers["cache-control"],
              "public, max-age=31536000, immutable");
    // A link's own name counts: "latest" changes whatever it points at.
    EXPECT_EQ(request("/zubrel.latest.wasm").headers["cache-control"], "no-cache");

    // The four forms that must match: the tag itself, its weak form, a list that contains it, and
    // the star that matches any existing file.
    for (const std::string& match : {tag, "W/" + tag, "\"other\", " + tag, std::string("*")}) {
        RawReply again = request("/zubrel.js", "If-None-Match: " + match + "\r\n");
        EXPECT_EQ(again.status, 304) << match;
        EXPECT_EQ(again.body, "") << match;
        EXPECT_EQ(again.headers["etag"], tag) << match;
        EXPECT_EQ(again.headers["cache-control"], "no-cache") << match;
    }
    EXPECT_EQ(request("/zubrel.js", "If-None-Match: \"other\"\r\n").status, 200);
    // The gzip representation has a tag of its own.
    RawReply encoded = request("/zubrel.js", "Accept-Encoding: gzip\r\n");
    // The tag is compared with that of the representation this request would get, so
    // Accept-Encoding has to be sent along with it.
    EXPECT_EQ(request("/zubrel.js",
                      "Accept-Encoding: gzip\r\nIf-None-Match: " + encoded.headers["etag"] + "\r\n")
                  .status,
              304);

    // A changed file is read again: a new tag, the old one no longer matches.
    write(web / "zubrel.js", "var Module = {changed: true};");
    RawReply changed = request("/zubrel.js", "If-None-Match: " + tag + "\r\n");
    EXPECT_EQ(changed.status, 200);
    EXPECT_EQ(changed.body, "var Module = {changed: true};");
    EXPECT_NE(changed.headers["etag"], tag);
    // A file that went is gone.
    std::filesystem::remove(web / "zubrel.js");
    EXPECT_EQ(request("/zubrel.js").status, 404);
}

TEST_F(WebFilesHttp, HeadGivesTheHeadersWithoutTheBody) {
    RawReply head = request("/zubrel.wasm", "", "HEAD");
    EXPECT_EQ(head.status, 200);
    EXPECT_EQ(head.headers["content-type"], "application/wasm");
    // HEAD announces the length a GET would send, 4008 bytes, while the body stays empty.
    EXPECT_EQ(head.headers["content-length"], std::to_string(8 + 4000));
    EXPECT_EQ(head.body, "");
}

}  // namespace
}  // namespace zubrel::server::testing
