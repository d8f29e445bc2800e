/*
 * Wraps SQLite's default VFS and turns the many small writes of a WAL commit into a few large
 * ones. Opening a file builds a File in the memory SQLite provides, with the inner VFS's own file
 * object behind it; SQLite then calls the functions of kFileMethods, which pass their work on to
 * that inner file. Only WAL files buffer: fileWrite appends adjoining writes to gathered, and
 * writeGathered sends them out when the run breaks, the buffer would overflow, a commit header
 * arrives or another call needs the file's true contents.
 */
#include "store/sqlite/SqliteFrameVfs.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <type_traits>
#include <vector>

#include "model/Store.h"

namespace zubrel::server::sqlite {
namespace {

// The WAL's frame header (SQLite's file format): the page number, then the database's size
// in pages after the commit on the frame that ends one, 0 on every other frame; then salts
// and checksums.
constexpr int kFrameHeader = 24;
// The most one write takes: the default VFS writes at most 128 KiB at once (and fails a
// larger write as a full disk).
constexpr std::size_t kMostGathered = 96 << 10;

// gathered holds one run of bytes without gaps, the first of which belongs at offset at. It stays
// empty for a file that is not a WAL.
struct File {
    sqlite3_file base;  // first: SQLite sees this
    sqlite3_file* real;
    bool wal;
    bool pageOfCommit;  // the next write is the commit frame's page: at once
    sqlite3_int64 at;   // where gathered begins in the file
    std::vector<char> gathered;
};
// SQLite passes a pointer to base and of() casts it back to File, which holds only while base sits
// at the very start of a standard-layout type.
static_assert(std::is_standard_layout_v<File>);

// SQLite's allocations are 8-byte aligned; so is the real file after ours.
constexpr int realOffset() {
    // Rounds up to a multiple of 8: a File of 60 bytes would put the real file at 67 / 8 * 8 = 64,
    // one of 56 bytes at 56.
    return static_cast<int>((sizeof(File) + 7) / 8 * 8);
}

File& of(sqlite3_file* file) {
    return *reinterpret_cast<File*>(file);
}
sqlite3_file* real(sqlite3_file* file) {
    return of(file).real;
}
const sqlite3_io_methods& methods(sqlite3_file* file) {
    return *real(file)->pMethods;
}
sqlite3_vfs* base(sqlite3_vfs* vfs) {
    return static_cast<sqlite3_vfs*>(vfs->pAppData);
}

int writeGathered(File& f) {
    if (f.gathered.empty()) return SQLITE_OK;
    const int rc = f.real->pMethods->xWrite(f.real, f.gathered.data(),
                                            static_cast<int>(f.gathered.size()), f.at);
    // Written or not, it is done with: a failed write fails its transaction, whose frames
    // no reader ever sees.
    f.gathered.clear();
    return rc;
}

// The length tells a header from a page, as SQLite's pages have at least 512 bytes and the WAL's
// own header has 32. Bytes 4 to 7 hold the size after the commit; only zero or not matters, so
// they are not decoded.
bool endsCommit(const void* data, int amount) {
    if (amount != kFrameHeader) return false;
    const auto* b = static_cast<const unsigned char*>(data);
    return (b[4] | b[5] | b[6] | b[7]) != 0;
}

int fileClose(sqlite3_file* file) {
    File& f = of(file);
    int rc = writeGathered(f);
    const int closed = f.real->pMethods->xClose(f.real);
    // The inner file is closed either way, and an error of the last write is reported before one
    // of the close.
    if (rc == SQLITE_OK) rc = closed;
    // SQLite frees this memory without running a destructor, so the vector's buffer would leak
    // without this call.
    f.~File();
    return rc;
}

int fileRead(sqlite3_file* file, void* data, int amount, sqlite3_int64 offset) {
    // A transaction may read back frames it wrote itself, and these can still be waiting in
    // gathered.
    if (int rc = writeGathered(of(file)); rc != SQLITE_OK) return rc;
    return methods(file).xRead(real(file), data, amount, offset);
}

int fileWrite(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset) {
    File& f = of(file);
    if (!f.wal) return methods(file).xWrite(f.real, data, amount, offset);
    if (f.pageOfCommit) {
        f.pageOfCommit = false;
        if (int rc = writeGathered(f); rc != SQLITE_OK) return rc;
        return methods(file).xWrite(f.real, data, amount, offset);
    }
    // A run continues only at the offset where it ends. With pages of 4096 bytes a frame takes
    // 4120: after 23 frames and the next header 94784 bytes are gathered, and the page would make
    // 98880, above the limit of 98304. So the run goes out, and that page begins the next one.
    if (!f.gathered.empty() &&
        (offset != f.at + static_cast<sqlite3_int64>(f.gathered.size()) ||
         f.gathered.size() + static_cast<std::size_t>(amount) > kMostGathered)) {
        if (int rc = writeGathered(f); rc != SQLITE_OK) return rc;
    }
    // The check above has already emptied gathered for such a write, so the order of writes is
    // kept.
    if (static_cast<std::size_t>(amount) > kMostGathered)
        return methods(file).xWrite(f.real, data, amount, offset);
    if (f.gathered.empty()) f.at = offset;
    try {
        const auto* bytes = static_cast<const char*>(data);
        f.gathered.insert(f.gathered.end(), bytes, bytes + amount);
    } catch (const std::bad_alloc&) {
        if (int rc = writeGathered(f); rc != SQLITE_OK) return rc;
        return methods(file).xWrite(f.real, data, amount, offset);
    }
    // The commit frame's header goes out with every frame before it, and its page right
    // after: nothing is left gathered when SQLite shows the commit to readers.
    if (endsCommit(data, amount)) {
        // For a commit of three adjoining frames with pages of 4096 bytes, two frames and the
        // third header leave here as one write of 2 * 4120 + 24 = 8264 bytes. The flag then sends
        // the third page straight through: two writes instead of six.
        f.pageOfCommit = true;
        return writeGathered(f);
    }
    return SQLITE_OK;
}

int fileTruncate(sqlite3_file* file, sqlite3_int64 size) {
    // Written first, or the gathered bytes would go out after the cut and lengthen the file again.
    if (int rc = writeGathered(of(file)); rc != SQLITE_OK) return rc;
    return methods(file).xTruncate(real(file), size);
}

int fileSync(sqlite3_file* file, int flags) {
    // xSync covers only what the inner file has received, so bytes still gathered would be missing
    // from the disk after a successful sync.
    if (int rc = writeGathered(of(file)); rc != SQLITE_OK) return rc;
    return methods(file).xSync(real(file), flags);
}

int fileSize(sqlite3_file* file, sqlite3_int64* size) {
    // The inner file does not know of gathered bytes and would report a size that is too small.
    if (int rc = writeGathered(of(file)); rc != SQLITE_OK) return rc;
    return methods(file).xFileSize(real(file), size);
}

int fileLock(sqlite3_file* file, int level) {
    if (int rc = writeGathered(of(file)); rc != SQLITE_OK) return rc;
    return methods(file).xLock(real(file), level);
}

int fileUnlock(sqlite3_file* file, int level) {
    if (int rc = writeGathered(of(file)); rc != SQLITE_OK) return rc;
    return methods(file).xUnlock(real(file), level);
}

int fileCheckReservedLock(sqlite3_file* file, int* out) {
    return methods(file).xCheckReservedLock(real(file), out);
}

int fileControl(sqlite3_file* file, int op, void* arg) {
    if (int rc = writeGathered(of(file)); rc != SQLITE_OK) return rc;
    return methods(file).xFileControl(real(file), op, arg);
}

int fileSectorSize(sqlite3_file* file) {
    return methods(file).xSectorSize(real(file));
}

int fileDeviceCharacteristics(sqlite3_file* file) {
    return methods(file).xDeviceCharacteristics(real(file));
}

// The shared-memory calls serve the WAL's index and come on the database file, for which nothing
// is gathered, so they need no write first.
int fileShmMap(sqlite3_file* file, int page, int size, int extend, void volatile** out) {
    return methods(file).xShmMap(real(file), page, size, extend, out);
}

int fileShmLock(sqlite3_file* file, int offset, int n, int flags) {
    return methods(file).xShmLock(real(file), offset, n, flags);
}

void fileShmBarrier(sqlite3_file* file) {
    methods(file).xShmBarrier(real(file));
}

int fileShmUnmap(sqlite3_file* file, int deleteFlag) {
    return methods(file).xShmUnmap(real(file), deleteFlag);
}

int fileFetch(sqlite3_file* file, sqlite3_int64 offset, int amount, void** out) {
    if (int rc = writeGathered(of(file)); rc != SQLITE_OK) return rc;
    return methods(file).xFetch(real(file), offset, amount, out);
}

int fileUnfetch(sqlite3_file* file, sqlite3_int64 offset, void* page) {
    return methods(file).xUnfetch(real(file), offset, page);
}

// Version 3 promises xFetch and xUnfetch to SQLite; vfsOpen therefore refuses an inner file whose
// table is older.
const sqlite3_io_methods kFileMethods = {
    3,
    fileClose,
    fileRead,
    fileWrite,
    fileTruncate,
    fileSync,
    fileSize,
    fileLock,
    fileUnlock,
    fileCheckReservedLock,
    fileControl,
    fileSectorSize,
    fileDeviceCharacteristics,
    fileShmMap,
    fileShmLock,
    fileShmBarrier,
    fileShmUnmap,
    fileFetch,
    fileUnfetch,
};

int vfsOpen(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    // SQLite hands over raw memory of szOsFile bytes, so the File is constructed in place, and a
    // failing open must destroy it again.
    auto* f = new (file) File{};
    f->base.pMethods = nullptr;  // until the real file is open: SQLite then calls no xClose
    f->real = reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(file) + realOffset());
    f->wal = (flags & SQLITE_OPEN_WAL) != 0;
    // Zeroed so that pMethods is set below only if xOpen set it; by SQLite's rules such a file
    // needs its xClose even when the open failed.
    std::memset(f->real, 0, static_cast<std::size_t>(base(vfs)->szOsFile));
    int rc = base(vfs)->xOpen(base(vfs), name, f->real, flags, outFlags);
    if (rc == SQLITE_OK && f->real->pMethods && f->real->pMethods->iVersion < 3) {
        f->real->pMethods->xClose(f->real);
        rc = SQLITE_CANTOPEN;
    } else if (rc != SQLITE_OK && f->real->pMethods) {
        f->real->pMethods->xClose(f->real);
    }
    if (rc != SQLITE_OK) {
        f->~File();  // pMethods stays null: SQLite closes nothing
        return rc;
    }
    if (f->wal) {
        try {
            // The capacity equals the limit that fileWrite keeps, so once this succeeds gathering
            // needs no further allocation.
            f->gathered.reserve(kMostGathered);
        } catch (const std::bad_alloc&) {
            // gathered as it grows, or written at once
        }
    }
    f->base.pMethods = &kFileMethods;
    return SQLITE_OK;
}

// This and the functions below pass base(vfs) on as the first argument, not vfs: the inner VFS
// must find its own structure there, with its own pAppData.
int vfsDelete(sqlite3_vfs* vfs, const char* name, int syncDir) {
    return base(vfs)->xDelete(base(vfs), name, syncDir);
}
int vfsAccess(sqlite3_vfs* vfs, const char* name, int flags, int* out) {
    return base(vfs)->xAccess(base(vfs), name, flags, out);
}
int vfsFullPathname(sqlite3_vfs* vfs, const char* name, int size, char* out) {
    return base(vfs)->xFullPathname(base(vfs), name, size, out);
}
void* vfsDlOpen(sqlite3_vfs* vfs, const char* name) {
    return base(vfs)->xDlOpen(base(vfs), name);
}
void vfsDlError(sqlite3_vfs* vfs, int size, char* out) {
    base(vfs)->xDlError(base(vfs), size, out);
}
void (*vfsDlSym(sqlite3_vfs* vfs, void* handle, const char* symbol))(void) {
    return base(vfs)->xDlSym(base(vfs), handle, symbol);
}
void vfsDlClose(sqlite3_vfs* vfs, void* handle) {
    base(vfs)->xDlClose(base(vfs), handle);
}
int vfsRandomness(sqlite3_vfs* vfs, int size, char* out) {
    return base(vfs)->xRandomness(base(vfs), size, out);
}
int vfsSleep(sqlite3_vfs* vfs, int microseconds) {
    return base(vfs)->xSleep(base(vfs), microseconds);
}
int vfsCurrentTime(sqlite3_vfs* vfs, double* out) {
    return base(vfs)->xCurrentTime(base(vfs), out);
}
int vfsGetLastError(sqlite3_vfs* vfs, int size, char* out) {
    return base(vfs)->xGetLastError(base(vfs), size, out);
}
int vfsCurrentTimeInt64(sqlite3_vfs* vfs, sqlite3_int64* out) {
    return base(vfs)->xCurrentTimeInt64(base(vfs), out);
}

}  // namespace

FrameVfs::FrameVfs() {
    sqlite3_vfs* under = sqlite3_vfs_find(nullptr);
    // Version 2 is the one that added xCurrentTimeInt64, which is forwarded without a further
    // check.
    if (!under || under->iVersion < 2) throw StoreError("no SQLite VFS to build on");
    // The object's address keeps apart the names of instances that are alive at the same time.
    char address[32];
    std::snprintf(address, sizeof address, "%p", static_cast<void*>(this));
    name_ = std::string("zubrel-frames-") + address;
    vfs_.iVersion = 2;
    // SQLite makes one allocation of this size per file: the File with its padding first, then the
    // inner file.
    vfs_.szOsFile = realOffset() + under->szOsFile;
    vfs_.mxPathname = under->mxPathname;
    // SQLite keeps this pointer and the one to vfs_, so name_ must not change, nor the object
    // move, while it is registered.
    vfs_.zName = name_.c_str();
    vfs_.pAppData = under;
    vfs_.xOpen = vfsOpen;
    vfs_.xDelete = vfsDelete;
    vfs_.xAccess = vfsAccess;
    vfs_.xFullPathname = vfsFullPathname;
    vfs_.xDlOpen = vfsDlOpen;
    vfs_.xDlError = vfsDlError;
    vfs_.xDlSym = vfsDlSym;
    vfs_.xDlClose = vfsDlClose;
    vfs_.xRandomness = vfsRandomness;
    vfs_.xSleep = vfsSleep;
    vfs_.xCurrentTime = vfsCurrentTime;
    vfs_.xGetLastError = vfsGetLastError;
    vfs_.xCurrentTimeInt64 = vfsCurrentTimeInt64;
    if (sqlite3_vfs_register(&vfs_, 0) != SQLITE_OK) throw StoreError("cannot add a SQLite VFS");
}

FrameVfs::~FrameVfs() {
    // Runs before the members are destroyed, so SQLite's list does not point to a dead vfs_ or
    // name_.
    sqlite3_vfs_unregister(&vfs_);
}

}  // namespace zubrel::server::sqlite
