#pragma once

#include <sys/types.h>

#include <ctime>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zubrel::server {

// The web game's files, served beside the endpoints so that the game and its service share
// one origin. Only GET and HEAD; nothing outside the folder is ever read: no "..", no
// escaped slash or NUL, no hidden names, no symbolic link that leads out of it.
//
// A file is read once and kept with its gzip encoding (made once, or taken from a ".gz"
// beside it that is not older) and its ETag, a hash of its bytes, so that every process
// behind a balancer gives the same tag; a changed file is read again.
class StaticFiles {
  public:
    // Throws std::invalid_argument when the folder is none.
    explicit StaticFiles(const std::filesystem::path& folder);

    struct Reply {
        int status = 404;
        std::shared_ptr<const std::string> body;  // null: no body
        std::vector<std::pair<const char*, std::string>> headers;
    };

    // target: the request target as sent (escapes and query and all); acceptEncoding and
    // ifNoneMatch: those headers, null when absent. Safe from several threads at once.
    Reply get(std::string_view method, std::string_view target, const char* acceptEncoding,
              const char* ifNoneMatch);

    // The Content-Type of a file name, by its ending.
    static const char* contentType(std::string_view name);
    // Whether a name carries a hash of its content ("game.3f2a9c1b.wasm"), so that it
    // never changes and may be kept by browsers for a year.
    static bool isHashedName(std::string_view name);

  private:
    struct Stamp {
        dev_t device = 0;
        ino_t inode = 0;
        off_t size = -1;
        timespec modified{};
        bool operator==(const Stamp& other) const;
    };
    struct Entry {
        Stamp file;
        Stamp gzipFile;  // size -1: none beside it
        std::shared_ptr<const std::string> body;
        std::shared_ptr<const std::string> gzip;  // null: sent as it is
        std::string tag;                          // the ETag's hash, unquoted
    };
    std::shared_ptr<const Entry> entry(const std::string& relative, std::string& file);
    // name: as asked for, which gives the type; file: the canonical path.
    std::shared_ptr<const Entry> load(std::string_view name, const std::string& file,
                                      const Stamp& stamp, const Stamp& gzipStamp) const;

    std::string root_;  // canonical, without a trailing "/"
    std::mutex mutex_;
    std::map<std::string, std::shared_ptr<const Entry>> entries_;  // by relative path
};

}  // namespace zubrel::server
