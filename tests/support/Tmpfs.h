#pragma once
// A small tmpfs of its own under /tmp, made full or read-only as a test needs; unmounted
// at the end. Mounting needs root: without it the test is skipped, saying so.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace zubrel::test {

class Tmpfs {
  public:
    explicit Tmpfs(const char* size = "512k") {
        char tmpl[] = "/tmp/zubrel-tmpfs-XXXXXX";
        dir_ = mkdtemp(tmpl);
        options_ = std::string("size=") + size + ",mode=0755";
        if (::mount("tmpfs", dir_.c_str(), "tmpfs", 0, options_.c_str()) != 0) {
            why_ = std::string("mounting a tmpfs is not permitted here (") + std::strerror(errno) +
                   "): run the tests as root";
            return;
        }
        mounted_ = true;
    }
    ~Tmpfs() {
        if (mounted_) ::umount2(dir_.c_str(), MNT_DETACH);
        ::rmdir(dir_.c_str());
    }
    Tmpfs(const Tmpfs&) = delete;
    Tmpfs& operator=(const Tmpfs&) = delete;

    bool mounted() const { return mounted_; }
    // Why not, for GTEST_SKIP.
    const std::string& why() const { return why_; }
    const std::string& dir() const { return dir_; }

    // Takes every byte left, in a file of its own, until the disk says it is full.
    void fill() {
        const int fd = ::open((dir_ + "/filler").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        ASSERT_GE(fd, 0) << std::strerror(errno);
        const std::vector<char> block(64 * 1024, 'x');
        for (std::size_t n : {block.size(), std::size_t{1}}) {
            while (::write(fd, block.data(), n) > 0) {
            }
            ASSERT_EQ(errno, ENOSPC) << std::strerror(errno);
        }
        ::close(fd);
    }
    void makeRoom() { ASSERT_EQ(::unlink((dir_ + "/filler").c_str()), 0) << std::strerror(errno); }
    void readOnly(bool ro) {
        const unsigned long flags = MS_REMOUNT | (ro ? MS_RDONLY : 0);
        ASSERT_EQ(::mount("tmpfs", dir_.c_str(), "tmpfs", flags, options_.c_str()), 0)
            << std::strerror(errno);
    }
    void makeReadOnly() { readOnly(true); }
    void makeWritable() { readOnly(false); }

  private:
    std::string dir_;
    std::string options_;
    std::string why_;
    bool mounted_ = false;
};

}  // namespace zubrel::test
