// The headless game on a real disk that fills up, turns read-only or was never the game's
// to write: the player is told once, nothing is lost while the game runs, what was stored
// before stays whole, and quitting with something unstored asks first.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "Tmpfs.h"
#include "platform/IniDoc.h"

namespace zubrel::test {
namespace {

std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// zubrel --headless --script - on a data folder, fed one command at a time.
class HeadlessGame {
  public:
    explicit HeadlessGame(const std::string& dataDir, std::vector<std::string> more = {},
                          bool asNobody = false) {
        // a game that has ended fails the test, not the test's process
        ::signal(SIGPIPE, SIG_IGN);
        int in[2], out[2];
        EXPECT_EQ(::pipe(in), 0);
        EXPECT_EQ(::pipe(out), 0);
        char errTmpl[] = "/tmp/zubrel-stderr-XXXXXX";
        const int errFd = ::mkstemp(errTmpl);
        errPath_ = errTmpl;
        std::vector<std::string> args = {ZUBREL_BINARY, "--headless", "--offline",  "--seed", "7",
                                         "--script",    "-",          "--data-dir", dataDir};
        args.insert(args.end(), more.begin(), more.end());
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(in[0], 0);
            ::dup2(out[1], 1);
            ::dup2(errFd, 2);
            for (int fd : {in[0], in[1], out[0], out[1], errFd}) ::close(fd);
            if (asNobody && (::setgid(65534) != 0 || ::setuid(65534) != 0)) _exit(120);
            std::vector<char*> argv;
            for (std::string& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            ::execv(argv[0], argv.data());
            _exit(127);
        }
        ::close(in[0]);
        ::close(out[1]);
        ::close(errFd);
        to_ = ::fdopen(in[1], "w");
        from_ = ::fdopen(out[0], "r");
    }
    ~HeadlessGame() {
        if (pid_ > 0) finish();
        ::unlink(errPath_.c_str());
    }

    void send(const std::string& line) {
        std::fputs((line + "\n").c_str(), to_);
        std::fflush(to_);
    }
    // One field as the driver dumps it; "" when the game has ended.
    std::string dump(const std::string& name) {
        send("dump " + name);
        std::array<char, 64 * 1024> buf{};
        if (!std::fgets(buf.data(), buf.size(), from_)) return "";
        std::string line = buf.data();
        if (!line.empty() && line.back() == '\n') line.pop_back();
        const std::string prefix = name + "=";
        EXPECT_EQ(line.rfind(prefix, 0), 0u) << line;
        return line.substr(prefix.size());
    }
    // The end of its commands: the exit code.
    int finish() {
        if (to_) std::fclose(to_);
        to_ = nullptr;
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
        if (from_) std::fclose(from_);
        from_ = nullptr;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    std::string err() const { return slurp(errPath_); }

    // Welcome screen, then a new game of the Optional column alone.
    void startType1Game() {
        send("wait 12");
        if (dump("room") != "room_Game") {
            send("tap WellcomeButtonGamePlay");
            send("wait 2");
        }
        ASSERT_EQ(dump("room"), "room_Game");
        send("tap ToolbarGameNewType1");
        send("wait 1");
        // played before the test goes on
        ASSERT_EQ(dump("NumberEnters"), "0");
    }
    void roll() {
        send("tap ButtonRoll");
        send("wait 45");
    }
    // The dice go into the first open cell of the Optional column.
    void enter() {
        std::stringstream cells(dump("MainTable"));
        std::vector<int> t;
        for (std::string v; std::getline(cells, v, ',');) t.push_back(std::stoi(v));
        ASSERT_EQ(t.size(), 68u);
        for (int row = 0; row < 17; ++row) {
            if (row == 6 || row == 9 || row == 15 || row == 16 || t[17 + row] != -201) continue;
            send("tap Button_1_" + std::string(row < 10 ? "0" : "") + std::to_string(row));
            send("wait 1");
            return;
        }
        FAIL() << "no open cell";
    }

  private:
    pid_t pid_ = -1;
    FILE* to_ = nullptr;
    FILE* from_ = nullptr;
    std::string errPath_;
};

struct Fault {
    const char* what;
    void (Tmpfs::*make)();
    void (Tmpfs::*undo)();
    const char* reason;  // as the notice gives it
};

void PrintTo(const Fault& f, std::ostream* os) {
    *os << f.what;
}

const Fault kFaults[] = {
    {"full", &Tmpfs::fill, &Tmpfs::makeRoom, "the disk is full"},
    {"read-only", &Tmpfs::makeReadOnly, &Tmpfs::makeWritable, "the disk is read-only"},
};

class DataFolderFault : public ::testing::TestWithParam<Fault> {};

// A game played and saved while the disk refuses it: one notice, kept while the game runs,
// stored once the disk takes it again, and there after a restart.
TEST_P(DataFolderFault, TheGameIsToldOnceKeptAndStoredWhenTheDiskTakesItAgain) {
    const Fault& f = GetParam();
    Tmpfs disk;
    if (!disk.mounted()) GTEST_SKIP() << disk.why();
    const std::string dir = disk.dir();
    {
        HeadlessGame g(dir);
        g.startType1Game();
        const std::string before = slurp(dir + "/Zubrel.sav");
        ASSERT_FALSE(before.empty());
        (disk.*f.make)();

        g.roll();  // the game under way is written as the dice settle
        EXPECT_EQ(g.dump("dialog"),
                  "message|The game could not be stored#in " + dir + "/Zubrel.run:#" + f.reason +
                      ".#" +
                      (f.reason == std::string("the disk is full") ? "Free some space on the disk"
                                                                   : "Make the disk writable") +
                      ":#Zubrel keeps it and tries again#every 10 seconds.|");
        g.send("ok");
        for (int i = 0; i < 13; ++i) {
            if (i > 0) g.roll();
            g.enter();
        }
        g.send("wait 4");
        ASSERT_EQ(g.dump("room"), "room_GameSave")
            << g.dump("NumberEnters") << " " << g.dump("dialog");
        g.send("tap GameSaveBSave");
        g.send("wait 2");
        // the same streak of failures: no second notice
        EXPECT_EQ(g.dump("dialog"), "none");
        EXPECT_EQ(g.dump("SavedNumberRusults1"), "1");
        EXPECT_EQ(slurp(dir + "/Zubrel.sav"), before);
        EXPECT_FALSE(std::filesystem::exists(dir + "/Zubrel.sav.tmp"));

        (disk.*f.undo)();
        g.send("wait 600");
        EXPECT_EQ(g.dump("dialog"), "message|The game is stored now#in " + dir + ".|");
        const IniDoc stored = IniDoc::parse(slurp(dir + "/Zubrel.sav"));
        EXPECT_EQ(stored.getInt("R0", "SavedNumberRusults1"), 1);
        // saved, so nothing is left to continue
        EXPECT_FALSE(std::filesystem::exists(dir + "/Zubrel.run"));
        g.send("ok");
        g.send("quit");
        EXPECT_EQ(g.finish(), 0) << g.err();
    }
    HeadlessGame next(dir);
    EXPECT_EQ(next.dump("SavedNumberRusults1"), "1");
    EXPECT_EQ(next.dump("dialog"), "none");
    next.send("quit");
    EXPECT_EQ(next.finish(), 0) << next.err();
}

INSTANTIATE_TEST_SUITE_P(Disks, DataFolderFault, ::testing::ValuesIn(kFaults),
                         [](const auto& info) {
                             return std::string(info.param.what) == "full" ? "Full" : "ReadOnly";
                         });

// Quitting with changes the disk refused asks first; No plays on, Yes quits. A script that
// ends there says so and gives exit code 1. What was stored before stays as it was.
TEST(DataFolderFaultQuit, AsksFirstAndLeavesWhatWasStored) {
    Tmpfs disk;
    if (!disk.mounted()) GTEST_SKIP() << disk.why();
    const std::string dir = disk.dir();
    const std::string question = "question|Some changes are not stored#in " + dir +
                                 "/Zubrel.run:#the disk is full.#Quit anyway and lose them?|";
    std::string before;
    {
        HeadlessGame g(dir);
        g.startType1Game();
        before = slurp(dir + "/Zubrel.sav");
        disk.fill();
        g.roll();
        g.send("ok");
        g.enter();
        g.send("quit");
        EXPECT_EQ(g.dump("dialog"), question);
        g.send("answer no");
        EXPECT_EQ(g.dump("dialog"), "none");
        EXPECT_EQ(g.dump("NumberEnters"), "1");  // still playing
        g.send("quit");
        EXPECT_EQ(g.dump("dialog"), question);
        g.send("answer yes");
        EXPECT_EQ(g.finish(), 0) << g.err();
    }
    {
        HeadlessGame g(dir);
        g.startType1Game();
        g.roll();
        EXPECT_NE(g.dump("dialog"), "none");
        g.send("ok");
        EXPECT_EQ(g.finish(), 1);
        EXPECT_NE(g.err().find("zubrel: ended with changes not stored in " + dir +
                               "/Zubrel.run: the disk is full"),
                  std::string::npos)
            << g.err();
    }
    EXPECT_EQ(slurp(dir + "/Zubrel.sav"), before);
    EXPECT_FALSE(std::filesystem::exists(dir + "/Zubrel.run"));
    EXPECT_FALSE(std::filesystem::exists(dir + "/Zubrel.run.tmp"));
}

// A folder the game cannot write is refused at the start with its real cause; only a game
// that holds the folder is "another Zubrel".
TEST(DataFolderStart, ARefusedFolderNamesItsCause) {
    struct Case {
        const char* what;
        std::function<std::string(Tmpfs&)> folder;  // the --data-dir, made ready
        bool asNobody;
        std::string reason;
    };
    const std::vector<Case> cases = {
        {"a read-only disk",
         [](Tmpfs& t) {
             t.makeReadOnly();
             return t.dir();
         },
         false, "the disk is read-only"},
        {"a read-only disk that an earlier game played from",
         [](Tmpfs& t) {
             HeadlessGame first(t.dir());
             first.send("wait 2");
             first.send("quit");
             EXPECT_EQ(first.finish(), 0);
             EXPECT_TRUE(std::filesystem::exists(t.dir() + "/Zubrel.lock"));
             t.makeReadOnly();
             return t.dir();
         },
         false, "the disk is read-only"},
        {"another user's folder", [](Tmpfs& t) { return t.dir(); }, true,
         "there is no permission to write there"},
        {"a folder that cannot be made",
         [](Tmpfs& t) {
             std::ofstream(t.dir() + "/file") << "x";
             return t.dir() + "/file/zubrel";
         },
         false, "the folder is missing"},
    };
    for (const Case& c : cases) {
        Tmpfs disk;
        if (!disk.mounted()) GTEST_SKIP() << disk.why();
        const std::string dir = c.folder(disk);
        HeadlessGame g(dir, {}, c.asNobody);
        g.send("dump room");
        EXPECT_EQ(g.finish(), 1) << c.what;
        const std::string err = g.err();
        EXPECT_NE(err.find("Zubrel cannot keep its games in " + dir + ": " + c.reason + "."),
                  std::string::npos)
            << c.what << ": " << err;
        EXPECT_EQ(err.find("Another Zubrel"), std::string::npos) << c.what << ": " << err;
    }
}

}  // namespace
}  // namespace zubrel::test
