#pragma once

// A throwaway PostgreSQL cluster for the tests: initdb and pg_ctl on a Unix socket in a folder
// of its own, no TCP port. initdb refuses root, so as root the cluster runs as the system's
// `postgres` user (runuser), which owns the folder.

#include <fcntl.h>
#include <pwd.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "store/pg/Pg.h"

extern char** environ;

namespace zubrel::server::testing {

// The folder of initdb and pg_ctl, newest version first; nullopt when PostgreSQL is missing.
inline std::optional<std::filesystem::path> postgresBinaries() {
    std::optional<std::filesystem::path> best;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/usr/lib/postgresql", ec)) {
        auto bin = entry.path() / "bin";
        if (std::filesystem::exists(bin / "initdb") && std::filesystem::exists(bin / "pg_ctl") &&
            (!best || bin > *best))
            best = bin;
    }
    return best;
}

class PgCluster {
  public:
    // The environment variable that tells a test process the fixture's cluster folder.
    static constexpr const char* kFolderVariable = "ZUBREL_TEST_PG";
    static constexpr const char* kUser = "zubrel";

    // Starts a fresh cluster in folder (which it makes and owns), or with create false
    // attaches to the one already running there.
    explicit PgCluster(std::filesystem::path folder, bool create = true)
        : folder_(std::move(folder)), owned_(create) {
        auto bin = postgresBinaries();
        if (!bin) throw std::runtime_error("PostgreSQL is not installed (no initdb)");
        bin_ = *bin;
        if (!create) return;
        stopIfRunning();
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        giveToServerUser(folder_);
        run({(bin_ / "initdb").string(), "-D", data(), "-A", "trust", "-U", kUser, "-E", "UTF8",
             "--no-locale", "--no-sync"});
        // Enough for several test servers at once, each with its pool.
        std::ofstream conf(folder_ / "data" / "postgresql.conf", std::ios::app);
        conf << "listen_addresses = ''\nunix_socket_directories = '" << folder_.string()
             << "'\nmax_connections = 300\nfsync = off\nsynchronous_commit = off\n"
                "full_page_writes = off\nshared_buffers = 32MB\n";
        conf.close();
        start();
    }
    ~PgCluster() {
        if (!owned_) return;
        try {
            stopIfRunning();
            std::filesystem::remove_all(folder_);
        } catch (...) {
        }
    }
    PgCluster(const PgCluster&) = delete;
    PgCluster& operator=(const PgCluster&) = delete;

    void start() {
        run({(bin_ / "pg_ctl").string(), "-D", data(), "-l", (folder_ / "log").string(), "-w", "-t",
             "30", "start"});
    }
    // fast: the running connections are ended, as a restart of the database does.
    void stop() { run({(bin_ / "pg_ctl").string(), "-D", data(), "-m", "fast", "-w", "stop"}); }
    void stopIfRunning() {
        if (std::filesystem::exists(folder_ / "data" / "postmaster.pid"))
            run({(bin_ / "pg_ctl").string(), "-D", data(), "-m", "immediate", "-w", "stop"}, false);
    }

    // Leaves the cluster running past this object (the ctest fixture's setup).
    void keep() { owned_ = false; }
    void remove() {
        stopIfRunning();
        std::filesystem::remove_all(folder_);
    }

    std::string url(const std::string& database) const {
        return "postgresql://" + std::string(kUser) + "@/" + database + "?host=" + folder_.string();
    }
    const std::filesystem::path& folder() const { return folder_; }

  private:
    std::string data() const { return (folder_ / "data").string(); }

    static bool asRoot() { return geteuid() == 0; }
    static void giveToServerUser(const std::filesystem::path& path) {
        if (!asRoot()) return;
        passwd* user = getpwnam("postgres");
        if (!user) throw std::runtime_error("running as root needs the postgres user");
        if (chown(path.c_str(), user->pw_uid, user->pw_gid) != 0)
            throw std::runtime_error("cannot give " + path.string() + " to postgres");
    }

    // Runs a PostgreSQL tool (as postgres when root), its output into the folder's log.
    void run(std::vector<std::string> args, bool mustSucceed = true) const {
        if (asRoot()) args.insert(args.begin(), {"runuser", "-u", "postgres", "--"});
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        const std::string log = (folder_ / "tools.log").string();
        posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_APPEND,
                                         0600);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        pid_t pid = 0;
        int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        int status = 0;
        if (rc == 0) waitpid(pid, &status, 0);
        if (mustSucceed && (rc != 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)) {
            std::ifstream in(log);
            std::string text((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
            throw std::runtime_error(args[asRoot() ? 4 : 0] + " failed:\n" + text);
        }
    }

    std::filesystem::path folder_;
    std::filesystem::path bin_;
    bool owned_;
};

// A database of its own for one test, dropped at its end.
class PgDatabase {
  public:
    explicit PgDatabase(const PgCluster& cluster) : cluster_(cluster) {
        static std::atomic<int> counter{0};
        name_ = "t" + std::to_string(getpid()) + "_" + std::to_string(++counter);
        pg::Connection admin(cluster_.url("postgres"));
        admin.execute("CREATE DATABASE " + name_ + " TEMPLATE template0");
    }
    ~PgDatabase() {
        try {
            pg::Connection admin(cluster_.url("postgres"));
            admin.execute("DROP DATABASE IF EXISTS " + name_ + " WITH (FORCE)");
        } catch (...) {
        }
    }
    PgDatabase(const PgDatabase&) = delete;
    PgDatabase& operator=(const PgDatabase&) = delete;
    std::string url() const { return cluster_.url(name_); }

  private:
    const PgCluster& cluster_;
    std::string name_;
};

}  // namespace zubrel::server::testing
