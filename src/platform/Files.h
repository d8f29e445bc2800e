#pragma once
// The game's data folder: whole files read and written by name. A write never leaves a
// half-written file behind: it goes to a temporary file that replaces the old one. A write
// that fails (a full or read-only disk) is kept and made again later, so that nothing the
// game holds is lost while the disk cannot take it.
#include <cerrno>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/IniDoc.h"

namespace zubrel {

// Why a write of the data folder did not get through.
struct WriteFault {
    std::string path;       // the folder and the file
    const char* step = "";  // "open", "write", "fsync", "close", "rename", "folder sync", "remove"
    int error = 0;          // the system's errno
};

enum class WriteCause { DiskFull, ReadOnly, Permission, Missing, Other };
WriteCause writeCause(int error);

class Files {
  public:
    virtual ~Files() = default;
    virtual bool exists(const std::string& name) const = 0;
    virtual std::optional<std::string> read(const std::string& name) const = 0;
    // False when the file could not be written: the text is kept and written again by
    // retryUnwritten() and by the next write that succeeds, until one gets through.
    bool write(const std::string& name, const std::string& text);
    // A file that is not there is no fault; one that could not be removed is removed later.
    bool remove(const std::string& name);

    // Whether some change has not reached the disk.
    bool unwritten() const { return !unwritten_.empty(); }
    // Makes the writes and removals that failed again; true when none is left.
    bool retryUnwritten();
    // The last write or removal that failed.
    const WriteFault& lastFault() const { return lastFault_; }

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
    // A document that could not be written stays kept, as the game holds it, and is
    // written again like a text.
    bool writeIni(const std::string& name, const IniDoc& doc);
    // Changes whenever the document kept for a file is made anew, replaced or dropped
    // (never 0 for a kept one): a writer that remembers what it last put into the kept
    // document knows, while the stamp stays, that it still stands there.
    std::uint64_t keptStamp(const std::string& name) const;

  protected:
    // Each fills in the fault when it returns false.
    virtual bool writeFile(const std::string& name, std::string_view text, WriteFault& fault) = 0;
    virtual bool removeFile(const std::string& name, WriteFault& fault) = 0;

  private:
    struct Kept {
        IniDoc doc;
        bool empty = true;  // the file holds no bytes (or is not written yet)
        std::uint64_t stamp = 0;
    };
    // What a file still has to get: the kept document, a text, or its removal.
    struct Unwritten {
        enum class Kind { Document, Text, Removal } kind = Kind::Text;
        std::string text;
    };
    Kept* keep(const std::string& name) const;
    Kept& fresh(const std::string& name) const;
    bool attempt(const std::string& name, Unwritten& u);
    // Whether a removal leaves the file gone.
    bool removed(const std::string& name, bool ok, const WriteFault& fault) const;
    // After a write or removal of name: kept for later when it failed, and on success
    // the other files' unwritten changes tried again.
    bool settle(const std::string& name, bool ok, Unwritten u);

    mutable std::map<std::string, Kept> kept_;
    mutable std::uint64_t stamps_ = 0;
    IniDoc empty_;
    std::map<std::string, Unwritten> unwritten_;
    WriteFault lastFault_;
    bool retrying_ = false;
};

class DiskFiles final : public Files {
  public:
    explicit DiskFiles(std::string dir);
    bool exists(const std::string& name) const override;
    std::optional<std::string> read(const std::string& name) const override;
    const std::string& dir() const { return dir_; }
    // Called after every write and removal that succeeded: where the folder lives in
    // memory (the browser's), this is when it goes to lasting storage.
    void onChange(std::function<void()> changed) { changed_ = std::move(changed); }

  protected:
    bool writeFile(const std::string& name, std::string_view text, WriteFault& fault) override;
    bool removeFile(const std::string& name, WriteFault& fault) override;

  private:
    std::string path(const std::string& name) const;
    std::string dir_;
    std::function<void()> changed_;
};

class MemoryFiles final : public Files {
  public:
    bool exists(const std::string& name) const override { return files_.count(name) != 0; }
    std::optional<std::string> read(const std::string& name) const override;
    int writes() const { return writes_; }
    // Writes and removals fail with this errno while it is not 0 (ENOSPC for true).
    void failWrites(bool fail) { failWrites_ = fail ? ENOSPC : 0; }
    void failWritesWith(int error) { failWrites_ = error; }

  protected:
    bool writeFile(const std::string& name, std::string_view text, WriteFault& fault) override;
    bool removeFile(const std::string& name, WriteFault& fault) override;

  private:
    std::map<std::string, std::string> files_;
    int writes_ = 0;
    int failWrites_ = 0;
};

// Held while one game plays from a data folder. Two games writing the same files would
// hand out the same game ids and overwrite each other's saves, so a second one is refused.
// The lock is the kernel's (flock), so it ends with the process, however it ends. A folder
// the game cannot write is not held either: nothing played there could be kept.
class DataDirLock {
  public:
    explicit DataDirLock(const std::string& dir);
    ~DataDirLock();
    DataDirLock(const DataDirLock&) = delete;
    DataDirLock& operator=(const DataDirLock&) = delete;
    bool held() const { return fd_ >= 0; }
    // Another game holds the folder.
    bool taken() const { return taken_; }
    // Why the folder could not be had otherwise (an errno), 0 when it is held or taken.
    int error() const { return error_; }

  private:
    int fd_ = -1;
    bool taken_ = false;
    int error_ = 0;
};

// The default data folder: $XDG_DATA_HOME/zubrel, else $HOME/.local/share/zubrel, else the
// system's folder for the game's data (systemFolder: SDL_GetPrefPath, a phone's app storage,
// asked only then, as it makes the folder), else ./zubrel-data.
using SystemDataFolder = std::function<std::optional<std::string>()>;
std::string chooseDataDir(const char* xdgDataHome, const char* home,
                          const SystemDataFolder& systemFolder);
std::string defaultDataDir(const SystemDataFolder& systemFolder);

}  // namespace zubrel
