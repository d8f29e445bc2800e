/*
 * Creates folders and files that only their owner can use, and writes complete new files. Modes
 * are set explicitly after creation, because the umask can take bits off a requested mode and an
 * existing file keeps its old one. Failures are thrown, and Descriptor closes the file on those
 * paths.
 */
#include "base/PrivateFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <stdexcept>
#include <string>
#include <system_error>

namespace zubrel::server {
namespace {

using std::filesystem::perms;

constexpr perms kFolder = perms::owner_all;
constexpr perms kFile = perms::owner_read | perms::owner_write;

// A descriptor closed on every way out.
class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    // Gives up ownership, so the destructor does not close the number again; by then it could
    // belong to a file another thread opened.
    int release() {
        int fd = fd_;
        fd_ = -1;
        return fd;
    }

  private:
    int fd_;
};

}  // namespace

void makePrivateFolder(const std::filesystem::path& folder) {
    std::filesystem::path absolute = std::filesystem::absolute(folder);
    std::filesystem::path missing;
    // Must run before anything is created, while new folders can still be told from old ones. For
    // /a/b/c with only /a present, missing ends as /a/b.
    for (std::filesystem::path part = absolute; !part.empty() && !std::filesystem::exists(part);
         part = part.parent_path()) {
        missing = part;
        if (part == part.parent_path()) break;
    }
    std::filesystem::create_directories(absolute);
    if (!missing.empty()) {
        // Every folder made just now, from the outermost down to the requested one.
        for (std::filesystem::path part = absolute;; part = part.parent_path()) {
            std::filesystem::permissions(part, kFolder);
            // Stops at the outermost new folder, so parents that were there before keep their
            // mode.
            if (part == missing || part == part.parent_path()) break;
        }
    }
    // Covers a folder that already existed, for which missing is empty.
    std::filesystem::permissions(absolute, kFolder);
}

void makePrivateFile(const std::filesystem::path& file) {
    Descriptor fd(::open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600));
    if (fd.get() < 0)
        throw std::system_error(errno, std::generic_category(), "cannot create " + file.string());
    if (::fchmod(fd.get(), 0600) != 0)
        throw std::system_error(errno, std::generic_category(), "cannot protect " + file.string());
    // Closed by hand because the destructor ignores the result of close.
    if (::close(fd.release()) != 0)
        throw std::system_error(errno, std::generic_category(), "cannot create " + file.string());
}

void writePrivateFile(const std::filesystem::path& file, const std::string& bytes) {
    // O_EXCL makes an existing file, or a symbolic link at that path, an error instead of
    // overwriting it.
    Descriptor fd(::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    if (fd.get() < 0)
        throw std::system_error(errno, std::generic_category(), "cannot create " + file.string());
    if (::fchmod(fd.get(), 0600) != 0)
        throw std::system_error(errno, std::generic_category(), "cannot protect " + file.string());
    std::size_t done = 0;
    while (done < bytes.size()) {
        // One write may take only part of the bytes, so the next goes on from done; an interrupted
        // call is repeated.
        ssize_t n = ::write(fd.get(), bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0)
            throw std::system_error(errno, std::generic_category(),
                                    "cannot write " + file.string());
        done += static_cast<std::size_t>(n);
    }
    // fsync brings out write errors that the system had deferred. If it fails, release is not
    // reached and the destructor closes the file.
    if (::fsync(fd.get()) != 0 || ::close(fd.release()) != 0)
        throw std::system_error(errno, std::generic_category(), "cannot write " + file.string());
}

}  // namespace zubrel::server
