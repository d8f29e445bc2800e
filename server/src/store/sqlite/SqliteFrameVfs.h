#pragma once

#include <sqlite3.h>

#include <string>

namespace zubrel::server::sqlite {

// A VFS over the default one that writes the frames of a commit to the WAL in one write:
// SQLite writes each frame's header and its page separately, so a commit of ten pages costs
// twenty writes. The frames before the commit frame are gathered and go out together with
// its header; the commit frame's page goes out at once after it, so that when SQLite makes
// the commit visible to readers (in memory, with no call of the VFS) every frame is in the
// file. Any other call on the file first writes what is gathered; a failed write is
// reported by the call that made it, as without this layer.
//
// For the one connection that writes; registered under a name of its own while it lives,
// never as the default. It must outlive every connection opened with it.
class FrameVfs {
  public:
    FrameVfs();
    FrameVfs(const FrameVfs&) = delete;
    FrameVfs& operator=(const FrameVfs&) = delete;
    ~FrameVfs();

    const char* name() const { return name_.c_str(); }

  private:
    std::string name_;
    sqlite3_vfs vfs_{};
};

}  // namespace zubrel::server::sqlite
