#pragma once
// The game's data folder: whole files read and written by name. A write never leaves a
// half-written file behind: it goes to a temporary file that replaces the old one.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/IniDoc.h"

namespace zubrel {

class Files {
  public:
    virtual ~Files() = default;
    virtual bool exists(const std::string& name) const = 0;
    virtual std::optional<std::string> read(const std::string& name) const = 0;
    bool write(const std::string& name, const std::string& text);
    bool remove(const std::string& name);

    // Whether the file is there with something in it. One that cannot be read counts as
    // there, so that nothing replaces what could not be seen.
    bool present(const std::string& name) const;
    // Documents are kept parsed between calls. The game alone writes its data folder
    // (DataDirLock), and every write and removal goes through here, so a kept document
    // is the file: it is not read again. An unreadable file reads as an empty document.
    const IniDoc& readIni(const std::string& name) const;
    // The document to update and write back: empty when there is no file yet; nothing when
    // the file exists but cannot be read, so that a writer never replaces what it could
    // not see.
    IniDoc* editIni(const std::string& name);
    bool writeIni(const std::string& name, const IniDoc& doc);
    // Changes whenever the document kept for a file is made anew, replaced or dropped
    // (never 0 for a kept one): a writer that remembers what it last put into the kept
    // document knows, while the stamp stays, that it still stands there.
    std::uint64_t keptStamp(const std::string& name) const;

  protected:
    virtual bool writeFile(const std::string& name, std::string_view text) = 0;
    virtual bool removeFile(const std::string& name) = 0;

  private:
    struct Kept {
        IniDoc doc;
        bool empty = true;  // the file holds no bytes (or is not written yet)
        std::uint64_t stamp = 0;
    };
    Kept* keep(const std::string& name) const;
    Kept& fresh(const std::string& name) const;

    mutable std::map<std::string, Kept> kept_;
    mutable std::uint64_t stamps_ = 0;
    IniDoc empty_;
};

class DiskFiles final : public Files {
  public:
    explicit DiskFiles(std::string dir);
    bool exists(const std::string& name) const override;
    std::optional<std::string> read(const std::string& name) const override;
    const std::string& dir() const { return dir_; }

  protected:
    bool writeFile(const std::string& name, std::string_view text) override;
    bool removeFile(const std::string& name) override;

  private:
    std::string path(const std::string& name) const;
    std::string dir_;
};

class MemoryFiles final : public Files {
  public:
    bool exists(const std::string& name) const override { return files_.count(name) != 0; }
    std::optional<std::string> read(const std::string& name) const override;
    int writes() const { return writes_; }
    void failWrites(bool fail) { failWrites_ = fail; }

  protected:
    bool writeFile(const std::string& name, std::string_view text) override;
    bool removeFile(const std::string& name) override { return files_.erase(name) != 0; }

  private:
    std::map<std::string, std::string> files_;
    int writes_ = 0;
    bool failWrites_ = false;
};

// Held while one game plays from a data folder. Two games writing the same files would
// hand out the same game ids and overwrite each other's saves, so a second one is refused.
// The lock is the kernel's (flock), so it ends with the process, however it ends.
class DataDirLock {
  public:
    explicit DataDirLock(const std::string& dir);
    ~DataDirLock();
    DataDirLock(const DataDirLock&) = delete;
    DataDirLock& operator=(const DataDirLock&) = delete;
    bool held() const { return fd_ >= 0; }

  private:
    int fd_ = -1;
};

// The default data folder: $XDG_DATA_HOME/zubrel, else $HOME/.local/share/zubrel, else the
// system's folder for the game's data (systemFolder: SDL_GetPrefPath, a phone's app storage,
// asked only then, as it makes the folder), else ./zubrel-data.
using SystemDataFolder = std::function<std::optional<std::string>()>;
std::string chooseDataDir(const char* xdgDataHome, const char* home,
                          const SystemDataFolder& systemFolder);
std::string defaultDataDir(const SystemDataFolder& systemFolder);

}  // namespace zubrel
