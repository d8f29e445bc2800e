#include "platform/Files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace zubrel {

// Counting up first makes the first stamp 1, which leaves 0 to mean that nothing is kept. Map
// entries don't move when others are added, so the reference holds until this name is erased.
Files::Kept& Files::fresh(const std::string& name) const {
    Kept& k = kept_[name];
    k = Kept{};
    k.stamp = ++stamps_;
    return k;
}

std::uint64_t Files::keptStamp(const std::string& name) const {
    const auto it = kept_.find(name);
    return it == kept_.end() ? 0 : it->second.stamp;
}

Files::Kept* Files::keep(const std::string& name) const {
    if (const auto it = kept_.find(name); it != kept_.end()) return &it->second;
    const auto text = read(name);
    // one too long to be a document is not one the game could write back whole
    if (!text || text->size() > IniDoc::kMaxText) return nullptr;
    Kept& k = fresh(name);
    k.doc = IniDoc::parse(*text);
    // Taken from the text, not the document: a file of comments alone has no sections, yet isn't
    // empty.
    k.empty = text->empty();
    return &k;
}

WriteCause writeCause(int error) {
    switch (error) {
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return WriteCause::DiskFull;
        case EROFS:
            return WriteCause::ReadOnly;
        case EACCES:
        case EPERM:
            return WriteCause::Permission;
        case ENOENT:
        case ENOTDIR:
            return WriteCause::Missing;
        default:
            return WriteCause::Other;
    }
}

bool Files::attempt(const std::string& name, Unwritten& u) {
    WriteFault fault;
    bool ok = false;
    switch (u.kind) {
        case Unwritten::Kind::Document: {
            const auto it = kept_.find(name);
            if (it == kept_.end()) return true;  // replaced or dropped since
            const std::string_view text = it->second.doc.rewrite();
            ok = writeFile(name, text, fault);
            if (ok) it->second.empty = text.empty();
            break;
        }
        case Unwritten::Kind::Text:
            ok = writeFile(name, u.text, fault);
            break;
        case Unwritten::Kind::Removal:
            ok = removed(name, removeFile(name, fault), fault);
            break;
    }
    if (!ok) lastFault_ = fault;
    return ok;
}

bool Files::settle(const std::string& name, bool ok, Unwritten u) {
    if (!ok) {
        unwritten_[name] = std::move(u);
        return false;
    }
    unwritten_.erase(name);
    // the disk takes writes again: what it refused before goes too
    if (!unwritten_.empty() && !retrying_) retryUnwritten();
    return true;
}

bool Files::retryUnwritten() {
    retrying_ = true;
    for (auto it = unwritten_.begin(); it != unwritten_.end();) {
        it = attempt(it->first, it->second) ? unwritten_.erase(it) : std::next(it);
    }
    retrying_ = false;
    return unwritten_.empty();
}

bool Files::write(const std::string& name, const std::string& text) {
    // whatever was kept of the old text no longer stands for the file, written or not
    kept_.erase(name);
    Unwritten u{Unwritten::Kind::Text, text};
    const bool ok = attempt(name, u);
    return settle(name, ok, std::move(u));
}

bool Files::removed(const std::string& name, bool ok, const WriteFault& fault) const {
    // A read-only disk refuses to remove even a file that is not there.
    return ok || fault.error == ENOENT || !exists(name);
}

bool Files::remove(const std::string& name) {
    kept_.erase(name);
    WriteFault fault;
    const bool ok = removeFile(name, fault);
    const bool gone = removed(name, ok, fault);
    if (!gone) lastFault_ = fault;
    settle(name, gone, Unwritten{Unwritten::Kind::Removal, {}});
    return ok;
}

bool Files::present(const std::string& name) const {
    // An entry that editIni made for a missing file is still marked empty, so the file counts as
    // absent until something is written.
    if (const auto it = kept_.find(name); it != kept_.end()) return !it->second.empty;
    if (!exists(name)) return false;
    const Kept* k = keep(name);
    return !k || !k->empty;
}

const IniDoc& Files::readIni(const std::string& name) const {
    const Kept* k = keep(name);
    return k ? k->doc : empty_;
}

IniDoc* Files::editIni(const std::string& name) {
    if (const auto it = kept_.find(name); it != kept_.end()) return &it->second.doc;
    if (!exists(name)) return &fresh(name).doc;
    Kept* k = keep(name);
    return k ? &k->doc : nullptr;
}

bool Files::writeIni(const std::string& name, const IniDoc& doc) {
    auto it = kept_.find(name);
    const bool kept = it != kept_.end() && &it->second.doc == &doc;
    if (!kept) {
        // this document becomes the one kept for the file, written or not
        Kept& k = fresh(name);
        k.doc = doc;
        it = kept_.find(name);
    }
    // The kept document, the one the game updates, is made to stand on the text it
    // writes: the next save copies whatever has not changed in one piece. One the file
    // did not get stays kept: it is what the game holds, and what goes at the next try.
    Unwritten u{Unwritten::Kind::Document, {}};
    const bool ok = attempt(name, u);
    return settle(name, ok, std::move(u));
}

DiskFiles::DiskFiles(std::string dir) : dir_(std::move(dir)) {
    std::error_code ec;
    std::filesystem::create_directories(dir_, ec);
}

std::string DiskFiles::path(const std::string& name) const {
    return dir_ + "/" + name;
}

bool DiskFiles::exists(const std::string& name) const {
    std::error_code ec;
    return std::filesystem::is_regular_file(path(name), ec);
}

std::optional<std::string> DiskFiles::read(const std::string& name) const {
    const int fd = ::open(path(name).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::string text;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && st.st_size > 0) text.reserve(static_cast<std::size_t>(st.st_size));
    char buf[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        text.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return text;
}

bool DiskFiles::writeFile(const std::string& name, std::string_view text, WriteFault& fault) {
    const std::string final = path(name);
    const std::string tmp = final + ".tmp";
    fault.path = final;
    auto failed = [&](const char* step, int fd) {
        fault.step = step;
        fault.error = errno;
        if (fd >= 0) ::close(fd);
        ::unlink(tmp.c_str());
        return false;
    };
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        fault.step = "open";
        fault.error = errno;
        return false;
    }
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return failed("write", fd);
        }
        done += static_cast<std::size_t>(n);
    }
    // The data must be on disk before the rename makes it the file.
    if (::fsync(fd) != 0) return failed("fsync", fd);
    if (::close(fd) != 0) return failed("close", -1);
    if (std::rename(tmp.c_str(), final.c_str()) != 0) return failed("rename", -1);
    // and the rename itself, which lives in the folder
    const int dirFd = ::open(dir_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0 || (::fsync(dirFd) != 0 && errno != EINVAL)) {
        fault.step = "folder sync";
        fault.error = errno;
        if (dirFd >= 0) ::close(dirFd);
        return false;
    }
    ::close(dirFd);
    if (changed_) changed_();
    return true;
}

bool DiskFiles::removeFile(const std::string& name, WriteFault& fault) {
    if (::unlink(path(name).c_str()) != 0) {
        fault = WriteFault{path(name), "remove", errno};
        return false;
    }
    if (changed_) changed_();
    return true;
}

DataDirLock::DataDirLock(const std::string& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    const std::string path = dir + "/Zubrel.lock";
    // Open for reading only, which flock needs no more than: a lock open for writing
    // would keep the disk from being made read-only under a running game.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        error_ = errno;
        return;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK) {
            taken_ = true;
        } else {
            error_ = errno;
        }
        ::close(fd);
        return;
    }
    // The lock file may stand from an earlier run on a disk that is read-only now.
    if (::access(dir.c_str(), W_OK) != 0) {
        error_ = errno;
        ::close(fd);
        return;
    }
    fd_ = fd;
}

DataDirLock::~DataDirLock() {
    if (fd_ >= 0) ::close(fd_);
}

std::optional<std::string> MemoryFiles::read(const std::string& name) const {
    const auto it = files_.find(name);
    if (it == files_.end()) return std::nullopt;
    return it->second;
}

bool MemoryFiles::writeFile(const std::string& name, std::string_view text, WriteFault& fault) {
    if (failWrites_ != 0) {
        fault = WriteFault{name, "write", failWrites_};
        return false;
    }
    ++writes_;
    files_[name] = text;
    return true;
}

bool MemoryFiles::removeFile(const std::string& name, WriteFault& fault) {
    if (failWrites_ != 0) {
        fault = WriteFault{name, "remove", failWrites_};
        return false;
    }
    if (files_.erase(name) != 0) return true;
    fault = WriteFault{name, "remove", ENOENT};
    return false;
}

std::string chooseDataDir(const char* xdgDataHome, const char* home,
                          const SystemDataFolder& systemFolder) {
    if (xdgDataHome && *xdgDataHome) return std::string(xdgDataHome) + "/zubrel";
    if (home && *home) return std::string(home) + "/.local/share/zubrel";
    if (systemFolder) {
        if (std::optional<std::string> folder = systemFolder(); folder && !folder->empty()) {
            while (folder->size() > 1 && folder->back() == '/') folder->pop_back();
            return *folder;
        }
    }
    return "./zubrel-data";
}

std::string defaultDataDir(const SystemDataFolder& systemFolder) {
    return chooseDataDir(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"), systemFolder);
}

}  // namespace zubrel
