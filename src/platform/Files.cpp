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
    k.empty = text->empty();
    return &k;
}

bool Files::write(const std::string& name, const std::string& text) {
    // whatever was kept of the old text no longer stands for the file, written or not
    kept_.erase(name);
    return writeFile(name, text);
}

bool Files::remove(const std::string& name) {
    kept_.erase(name);
    return removeFile(name);
}

bool Files::present(const std::string& name) const {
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
    // The kept document, the one the game updates, is made to stand on the text it
    // writes: the next save copies whatever has not changed in one piece.
    std::string made;
    const std::string_view text = kept ? it->second.doc.rewrite() : (made = doc.serialize());
    if (!writeFile(name, text)) {
        // The kept document may hold changes the file never got.
        if (it != kept_.end()) kept_.erase(it);
        return false;
    }
    Kept& k = kept ? it->second : fresh(name);
    if (!kept) k.doc = doc;
    k.empty = text.empty();
    return true;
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

bool DiskFiles::writeFile(const std::string& name, std::string_view text) {
    const std::string final = path(name);
    const std::string tmp = final + ".tmp";
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    std::size_t done = 0;
    bool ok = true;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            ok = false;
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    // The data must be on disk before the rename makes it the file.
    ok = ok && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (!ok || std::rename(tmp.c_str(), final.c_str()) != 0) {
        ::unlink(tmp.c_str());
        return false;
    }
    return true;
}

bool DiskFiles::removeFile(const std::string& name) {
    return ::unlink(path(name).c_str()) == 0;
}

DataDirLock::DataDirLock(const std::string& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    const std::string path = dir + "/Zubrel.lock";
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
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

bool MemoryFiles::writeFile(const std::string& name, std::string_view text) {
    if (failWrites_) return false;
    ++writes_;
    files_[name] = text;
    return true;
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
