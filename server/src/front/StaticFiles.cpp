/*
 * Serves the files of one folder from memory, with entity tags, caching rules and gzip copies. For
 * each request get() turns the target into a relative path, and entry() resolves that path inside
 * root_ and checks the file on disk. The cached copy is used while its stamps still match;
 * otherwise load() reads, hashes and compresses the file anew. Threads share entries_ under
 * mutex_, and a reply shares ownership of the body it sends, so replacing an entry does not
 * disturb it.
 */
#include "front/StaticFiles.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <optional>
#include <stdexcept>

#include "base/ContentCoding.h"

namespace zubrel::server {
namespace {

// Each ending starts with its only dot, so at most one row fits a name and the order of the rows
// does not matter.
struct FileType {
    const char* ending;
    const char* type;
    // When false, load() neither looks at a ".gz" copy nor compresses the file itself.
    bool compress;  // false: already compressed, gzip would gain nothing
};

constexpr FileType kTypes[] = {
    {".html", "text/html; charset=utf-8", true},
    {".js", "text/javascript; charset=utf-8", true},
    {".mjs", "text/javascript; charset=utf-8", true},
    {".wasm", "application/wasm", true},
    {".data", "application/octet-stream", true},
    {".css", "text/css; charset=utf-8", true},
    {".json", "application/json", true},
    {".map", "application/json", true},
    {".webmanifest", "application/manifest+json", true},
    {".txt", "text/plain; charset=utf-8", true},
    {".svg", "image/svg+xml", true},
    {".ico", "image/x-icon", true},
    {".ttf", "font/ttf", true},
    {".otf", "font/otf", true},
    {".woff", "font/woff", false},
    {".woff2", "font/woff2", false},
    {".png", "image/png", false},
    {".jpg", "image/jpeg", false},
    {".webp", "image/webp", false},
    {".gz", "application/gzip", false},
};

// The comparison is case-sensitive, and a name that is nothing but an ending has no type. Null
// makes contentType() fall back to a general type and load() keep the plain bytes only.
const FileType* typeOf(std::string_view name) {
    for (const FileType& type : kTypes) {
        std::string_view ending(type.ending);
        if (name.size() > ending.size() && name.substr(name.size() - ending.size()) == ending)
            return &type;
    }
    return nullptr;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The target's path as a relative path inside the folder, or the status that refuses it:
// 400 for a broken escape or a NUL, 404 for what could name something outside or hidden.
std::optional<std::string> relativePath(std::string_view target, int& refusal) {
    target = target.substr(0, target.find_first_of("?#"));
    // Stands for every refusal below unless a branch sets 404 first.
    refusal = 400;
    if (target.empty() || target.front() != '/') return std::nullopt;
    std::string relative;
    std::string segment;
    // Runs one step past the last character, so that the final segment is closed by the same code
    // as one followed by '/'.
    for (std::size_t i = 1; i <= target.size(); ++i) {
        if (i < target.size() && target[i] != '/') {
            char c = target[i];
            if (c == '%') {
                if (i + 2 >= target.size()) return std::nullopt;
                int high = hexValue(target[i + 1]);
                int low = hexValue(target[i + 2]);
                if (high < 0 || low < 0) return std::nullopt;
                c = static_cast<char>(high * 16 + low);
                i += 2;
                // An encoded separator would otherwise end up inside a segment: "a%2F..%2Fb" would
                // become "a/../b", which does not begin with a dot and would pass the check of the
                // first character below.
                if (c == '/' || c == '\\') {
                    refusal = 404;
                    return std::nullopt;
                }
            }
            // The path later goes to realpath() as a C string, which a NUL would cut short. This
            // sees "%00" as well, since the escape is decoded by now.
            if (c == '\0') return std::nullopt;
            segment += c;
            continue;
        }
        if (segment.empty()) continue;  // "//" and the trailing "/"
        // The segment is already decoded here, so "%2e%2e" is refused like "..".
        if (segment.front() == '.') {   // ".", ".." and hidden files
            refusal = 404;
            return std::nullopt;
        }
        if (!relative.empty()) relative += '/';
        relative += segment;
        segment.clear();
    }
    // "/" becomes "index.html" and "/docs/" becomes "docs/index.html". "/docs" stays "docs"; if
    // that is a folder, entry() finds no regular file and the request fails.
    if (relative.empty() || target.back() == '/') {
        if (!relative.empty()) relative += '/';
        relative += "index.html";
    }
    return relative;
}

// The canonical form of path when it lies inside root (canonical itself).
std::optional<std::string> inside(const std::string& root, const std::string& path) {
    char resolved[PATH_MAX];
    // Resolves links and needs the file to exist, so a missing file and a link leading out of the
    // folder both end as nullopt.
    if (!::realpath(path.c_str(), resolved)) return std::nullopt;
    std::string canonical(resolved);
    // The character after the prefix must be a separator: with the root "/srv/web", the path
    // "/srv/web2/a" shares the prefix but lies outside. The root itself is refused too.
    if (canonical.size() <= root.size() || canonical.compare(0, root.size(), root) != 0 ||
        canonical[root.size()] != '/')
        return std::nullopt;
    return canonical;
}

// Reads exactly size bytes or fails; what is appended meanwhile is left out. A size of 0 gives an
// empty string without reading.
std::optional<std::string> readAll(int fd, off_t size) {
    std::string bytes(static_cast<std::size_t>(size), '\0');
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return std::nullopt;  // shortened while read: read again next time
        done += static_cast<std::size_t>(n);
    }
    return bytes;
}

// Owns the descriptor and closes it on every way out of the scope; a negative value is a failed
// open.
struct Fd {
    int fd;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
};

// Gives 32 hexadecimal characters for the 16 bytes of the hash, high half first: the byte 0xAF
// becomes "af".
std::string hashText(const std::string& bytes) {
    unsigned char hash[16];
    crypto_generichash(hash, sizeof hash, reinterpret_cast<const unsigned char*>(bytes.data()),
                       bytes.size(), nullptr, 0);
    static const char* digits = "0123456789abcdef";
    std::string text;
    for (unsigned char b : hash) {
        text += digits[b >> 4];
        text += digits[b & 15];
    }
    return text;
}

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// If-None-Match holds "*" or a list of entity tags, weak ones (W/"...") matching too.
bool matches(const char* ifNoneMatch, const std::string& quotedTag) {
    if (!ifNoneMatch) return false;
    std::string_view list(ifNoneMatch);
    while (!list.empty()) {
        auto comma = list.find(',');
        std::string_view tag = trimmed(list.substr(0, comma));
        list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
        if (tag == "*") return true;
        if (tag.substr(0, 2) == "W/") tag.remove_prefix(2);
        if (tag == quotedTag) return true;
    }
    return false;
}

}  // namespace

// Device and inode notice a file replaced by another of the same name, size and time notice one
// rewritten in place. The nanoseconds tell apart two writes within one second.
bool StaticFiles::Stamp::operator==(const Stamp& other) const {
    return device == other.device && inode == other.inode && size == other.size &&
           modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec;
}

StaticFiles::StaticFiles(const std::filesystem::path& folder) {
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error))
        throw std::invalid_argument("--web: " + folder.string() + " is no folder");
    // Must be canonical, because inside() compares it as a prefix of canonical paths.
    root_ = std::filesystem::canonical(folder).string();
    // A repeated initialisation returns 1, which is no failure.
    if (sodium_init() < 0) throw std::runtime_error("libsodium failed to initialise");
}

const char* StaticFiles::contentType(std::string_view name) {
    const FileType* type = typeOf(name);
    return type ? type->type : "application/octet-stream";
}

bool StaticFiles::isHashedName(std::string_view name) {
    // A run of at least 8 hexadecimal digits between '.' or '-' marks, before the ending.
    std::size_t run = 0;
    // A decimal digit is required so that a word of the letters a to f is not taken for a hash:
    // "app.3f2a9c1b.js" counts, "app.deadbeef.js" does not.
    bool digit = false;
    for (std::size_t i = 0; i < name.size(); ++i) {
        char c = name[i];
        bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
        if (hex && (run > 0 || (i > 0 && (name[i - 1] == '.' || name[i - 1] == '-')))) {
            ++run;
            digit = digit || (c >= '0' && c <= '9');
            continue;
        }
        // The mark that closes one run may open the next. Any other character ends the run without
        // a match, and so does the end of the name.
        if (run >= 8 && digit && (c == '.' || c == '-')) return true;
        run = 0;
        digit = false;
    }
    return false;
}

std::shared_ptr<const StaticFiles::Entry> StaticFiles::load(std::string_view name,
                                                            const std::string& file,
                                                            const Stamp& stamp,
                                                            const Stamp& gzipStamp) const {
    // The path is canonical, so its last part is a link only if it was swapped since entry()
    // resolved it; the open then fails.
    Fd in{::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC)};
    struct stat info {};
    if (in.fd < 0 || ::fstat(in.fd, &info) != 0 || !S_ISREG(info.st_mode)) return nullptr;
    auto bytes = readAll(in.fd, info.st_size);
    if (!bytes) return nullptr;
    auto entry = std::make_shared<Entry>();
    // Both stamps were taken before the bytes are read. If the file changes in between, the new
    // bytes are kept under the old stamp, and the next request sees the difference and loads
    // again.
    entry->file = stamp;
    entry->gzipFile = gzipStamp;
    // Hashed before the next line moves the bytes away.
    entry->tag = hashText(*bytes);
    entry->body = std::make_shared<const std::string>(std::move(*bytes));
    const FileType* type = typeOf(name);
    if (type && type->compress) {
        std::optional<std::string> gzip;
        if (gzipStamp.size >= 0) {
            Fd gz{::open((file + ".gz").c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC)};
            if (gz.fd >= 0) gzip = readAll(gz.fd, gzipStamp.size);
        }
        // Reached without a ".gz" copy or when it could not be read. Either result must pass the
        // size test below: for a body of 1000 bytes it has to be under 1000 - 50 = 950.
        if (!gzip) gzip = gzipped(*entry->body);
        // Not worth a second encoding when it saves less than a twentieth.
        if (gzip && gzip->size() < entry->body->size() - entry->body->size() / 20)
            entry->gzip = std::make_shared<const std::string>(std::move(*gzip));
    }
    return entry;
}

std::shared_ptr<const StaticFiles::Entry> StaticFiles::entry(const std::string& relative,
                                                             std::string& file) {
    // Drops the entry of a file that is gone or unreadable, so its bytes do not stay in memory. It
    // takes the lock itself and must not be called with the lock held.
    auto forget = [&] {
        std::lock_guard lock(mutex_);
        entries_.erase(relative);
        return nullptr;
    };
    auto canonical = inside(root_, root_ + "/" + relative);
    struct stat info {};
    if (!canonical || ::stat(canonical->c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return forget();
    file = *canonical;
    Stamp stamp{info.st_dev, info.st_ino, info.st_size, info.st_mtim};
    // Keeps its default unless a regular file, not a link, lies beside the original as ".gz" and
    // is recent enough. As it is part of the comparison below, adding, replacing or removing that
    // copy also reloads the entry.
    Stamp gzipStamp;
    // A precompressed copy counts only when it is no older than the file.
    if (auto gz = inside(root_, file + ".gz"); gz && *gz == file + ".gz") {
        struct stat gzInfo {};
        if (::stat(gz->c_str(), &gzInfo) == 0 && S_ISREG(gzInfo.st_mode) &&
            (gzInfo.st_mtim.tv_sec > info.st_mtim.tv_sec ||
             (gzInfo.st_mtim.tv_sec == info.st_mtim.tv_sec &&
              gzInfo.st_mtim.tv_nsec >= info.st_mtim.tv_nsec)))
            gzipStamp = Stamp{gzInfo.st_dev, gzInfo.st_ino, gzInfo.st_size, gzInfo.st_mtim};
    }
    {
        std::lock_guard lock(mutex_);
        auto it = entries_.find(relative);
        if (it != entries_.end() && it->second->file == stamp && it->second->gzipFile == gzipStamp)
            return it->second;
    }
    // Read without the lock: another file's request need not wait for this one.
    auto loaded = load(relative, file, stamp, gzipStamp);
    if (!loaded) return forget();
    std::lock_guard lock(mutex_);
    // Two requests may have loaded the same file at once; the later one replaces the entry, and
    // the other keeps its own copy through the shared pointer.
    entries_[relative] = loaded;
    return loaded;
}

StaticFiles::Reply StaticFiles::get(std::string_view method, std::string_view target,
                                    const char* acceptEncoding, const char* ifNoneMatch) {
    Reply reply;
    // HEAD gets the same reply as GET from here, body included.
    if (method != "GET" && method != "HEAD") {
        reply.status = 405;
        reply.headers.emplace_back("Allow", "GET, HEAD");
        return reply;
    }
    int refusal = 404;
    auto relative = relativePath(target, refusal);
    if (!relative) {
        reply.status = refusal;
        return reply;
    }
    std::string file;  // canonical
    auto found = entry(*relative, file);
    if (!found) return reply;

    const bool gzip = found->gzip && acceptsGzip(acceptEncoding);
    // The two codings are different bytes and need different tags, so the encoded one ends in -gz
    // inside the quotes.
    const std::string tag = '"' + found->tag + (gzip ? "-gz\"" : "\"");
    // The name asked for, not a link's target: a link "latest" to a hashed name may change.
    const std::string_view name = std::string_view(*relative).substr(relative->rfind('/') + 1);
    reply.headers.emplace_back("ETag", tag);
    // A hashed name is expected to change with its content, so it may be kept for 365 days. Other
    // files are asked for again and cost only a 304 while their tag is the same.
    reply.headers.emplace_back(
        "Cache-Control", isHashedName(name) ? "public, max-age=31536000, immutable" : "no-cache");
    // Sent with the plain body too, so that a shared cache does not give one client's coding to
    // another.
    if (found->gzip) reply.headers.emplace_back("Vary", "Accept-Encoding");
    // Tested after the tag and caching headers are set, so a 304 carries them, but before the body
    // and its type.
    if (matches(ifNoneMatch, tag)) {
        reply.status = 304;
        return reply;
    }
    reply.status = 200;
    reply.body = gzip ? found->gzip : found->body;
    reply.headers.emplace_back("Content-Type", contentType(name));
    reply.headers.emplace_back("X-Content-Type-Options", "nosniff");
    if (gzip) reply.headers.emplace_back("Content-Encoding", "gzip");
    return reply;
}

}  // namespace zubrel::server
