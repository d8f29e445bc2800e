#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Tmpfs.h"
#include "platform/Files.h"

namespace zubrel {
namespace {

struct DiskFilesTest : ::testing::Test {
    std::string dir = [] {
        char tmpl[] = "/tmp/zubrel-files-XXXXXX";
        return std::string(mkdtemp(tmpl));
    }();
    ~DiskFilesTest() override { std::filesystem::remove_all(dir); }
};

TEST_F(DiskFilesTest, WriteReadExistsRemove) {
    DiskFiles files(dir);
    EXPECT_FALSE(files.exists("Zubrel.sav"));
    IniDoc doc;
    doc.setInt("R0", "SettingsLayoutTheme", 3);
    ASSERT_TRUE(files.writeIni("Zubrel.sav", doc));
    EXPECT_TRUE(files.exists("Zubrel.sav"));
    EXPECT_EQ(files.readIni("Zubrel.sav").getInt("R0", "SettingsLayoutTheme"), 3);
    EXPECT_TRUE(files.remove("Zubrel.sav"));
    EXPECT_FALSE(files.exists("Zubrel.sav"));
    EXPECT_FALSE(files.read("Zubrel.sav").has_value());
}

// A writer killed in the middle of a write must leave the old file whole.
TEST_F(DiskFilesTest, InterruptedWriteLeavesTheOldFile) {
    DiskFiles files(dir);
    ASSERT_TRUE(files.write("Zubrel.sav", "[R0]\nGood=1\n"));
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // What a crash after the temporary file was half written looks like.
        std::ofstream tmp(dir + "/Zubrel.sav.tmp", std::ios::binary);
        tmp << "[R0]\nGo";
        tmp.flush();
        _exit(9);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_EQ(files.readIni("Zubrel.sav").getInt("R0", "Good"), 1);
    // The next write replaces the leftover and the file.
    ASSERT_TRUE(files.write("Zubrel.sav", "[R0]\nGood=2\n"));
    EXPECT_EQ(files.readIni("Zubrel.sav").getInt("R0", "Good"), 2);
    EXPECT_FALSE(std::filesystem::exists(dir + "/Zubrel.sav.tmp"));
}

// The parsed document is kept between saves; it must never stand for a file it no
// longer matches.
TEST(KeptDocuments, FollowTheFileAndKeepWhatAFailedWriteHeld) {
    MemoryFiles files;
    IniDoc* doc = files.editIni("Zubrel.sav");
    ASSERT_NE(doc, nullptr);
    doc->setInt("R0", "Good", 1);
    ASSERT_TRUE(files.writeIni("Zubrel.sav", *doc));
    EXPECT_EQ(files.readIni("Zubrel.sav").getInt("R0", "Good"), 1);

    // changed behind the kept document
    ASSERT_TRUE(files.write("Zubrel.sav", "[R0]\nGood=2\n"));
    EXPECT_EQ(files.readIni("Zubrel.sav").getInt("R0", "Good"), 2);
    doc = files.editIni("Zubrel.sav");
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->getInt("R0", "Good"), 2);

    // a change the file did not take stays kept, as the game holds it, and goes later
    doc->setInt("R0", "Good", 3);
    files.failWrites(true);
    EXPECT_FALSE(files.writeIni("Zubrel.sav", *doc));
    files.failWrites(false);
    EXPECT_EQ(files.read("Zubrel.sav"), "[R0]\nGood=2\n");
    EXPECT_EQ(files.editIni("Zubrel.sav")->getInt("R0", "Good"), 3);
    EXPECT_TRUE(files.retryUnwritten());
    EXPECT_EQ(IniDoc::parse(*files.read("Zubrel.sav")).getInt("R0", "Good"), 3);

    // a removed file starts an empty document
    ASSERT_TRUE(files.remove("Zubrel.sav"));
    EXPECT_FALSE(files.editIni("Zubrel.sav")->hasSection("R0"));
    EXPECT_FALSE(files.readIni("Zubrel.sav").hasSection("R0"));
}

// What the disk refused goes when it takes writes again, by a try of its own or along with
// the next write that gets through, and only the last word about each file goes.
TEST(UnwrittenChanges, GoWhenTheDiskTakesWritesAgain) {
    struct Case {
        const char* what;
        std::function<void(MemoryFiles&)> refused;  // while the disk refuses everything
        std::function<void(MemoryFiles&)> then;     // once it takes writes again
        std::optional<std::string> run;             // Zubrel.run at the end
        long long good;                             // Good in Zubrel.sav at the end
    };
    auto saveGood = [](MemoryFiles& f, int v) {
        IniDoc* doc = f.editIni("Zubrel.sav");
        doc->setInt("R0", "Good", v);
        f.writeIni("Zubrel.sav", *doc);
    };
    auto retry = [](MemoryFiles& f) { EXPECT_TRUE(f.retryUnwritten()); };
    auto otherWrite = [](MemoryFiles& f) { EXPECT_TRUE(f.write("Zubrel.mes", "[M0]\n")); };
    const std::vector<Case> cases = {
        {"a text, tried again", [](MemoryFiles& f) { f.write("Zubrel.run", "B"); }, retry, "B", 1},
        {"a text and a document, along with another write",
         [&](MemoryFiles& f) {
             f.write("Zubrel.run", "B");
             saveGood(f, 2);
         },
         otherWrite, "B", 2},
        {"two documents of one file, the last one stands",
         [&](MemoryFiles& f) {
             saveGood(f, 2);
             saveGood(f, 3);
         },
         retry, "A", 3},
        {"a text then its removal: nothing is written later",
         [](MemoryFiles& f) {
             f.write("Zubrel.run", "B");
             f.remove("Zubrel.run");
         },
         retry, std::nullopt, 1},
        {"a removal refused, then a text: the text stands",
         [](MemoryFiles& f) {
             f.remove("Zubrel.run");
             f.write("Zubrel.run", "C");
         },
         otherWrite, "C", 1},
    };
    for (const Case& c : cases) {
        MemoryFiles files;
        files.write("Zubrel.run", "A");
        saveGood(files, 1);
        files.failWritesWith(EROFS);
        c.refused(files);
        EXPECT_TRUE(files.unwritten()) << c.what;
        EXPECT_EQ(files.lastFault().error, EROFS) << c.what;
        // the disk as it was, and trying while it still refuses changes nothing
        EXPECT_FALSE(files.retryUnwritten()) << c.what;
        EXPECT_EQ(files.read("Zubrel.run"), "A") << c.what;
        EXPECT_EQ(IniDoc::parse(*files.read("Zubrel.sav")).getInt("R0", "Good"), 1) << c.what;

        files.failWritesWith(0);
        c.then(files);
        EXPECT_FALSE(files.unwritten()) << c.what;
        EXPECT_EQ(files.read("Zubrel.run"), c.run) << c.what;
        EXPECT_EQ(IniDoc::parse(*files.read("Zubrel.sav")).getInt("R0", "Good"), c.good) << c.what;
        EXPECT_TRUE(files.retryUnwritten()) << c.what;
        EXPECT_EQ(files.read("Zubrel.run"), c.run) << c.what;
    }
}

// On real disks: the fault names the file and the system's reason, and the file that was
// there stays as it was, with no temporary file left beside it.
TEST(DiskFilesFaults, NameTheirCauseAndLeaveTheOldFile) {
    struct Case {
        const char* what;
        std::function<void(test::Tmpfs&)> fault, undo;
        bool asNobody;  // root writes anywhere: permissions need another user
        int error;
    };
    const std::vector<Case> cases = {
        {"full", [](test::Tmpfs& t) { t.fill(); }, [](test::Tmpfs& t) { t.makeRoom(); }, false,
         ENOSPC},
        {"read-only", [](test::Tmpfs& t) { t.makeReadOnly(); },
         [](test::Tmpfs& t) { t.makeWritable(); }, false, EROFS},
        {"another user's folder", [](test::Tmpfs&) {}, nullptr, true, EACCES},
    };
    const std::string big(20000, 'n');  // more than a page, so a full disk cannot take it
    for (const Case& c : cases) {
        test::Tmpfs disk;
        if (!disk.mounted()) GTEST_SKIP() << disk.why();
        const std::string file = disk.dir() + "/Zubrel.sav";
        ASSERT_TRUE(DiskFiles(disk.dir()).write("Zubrel.sav", "old\n"));
        c.fault(disk);
        DiskFiles files(disk.dir());
        int error = 0;
        if (c.asNobody) {
            const pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                if (setgid(65534) != 0 || setuid(65534) != 0) _exit(255);
                _exit(files.write("Zubrel.sav", big) ? 0 : files.lastFault().error);
            }
            int status = 0;
            waitpid(child, &status, 0);
            ASSERT_TRUE(WIFEXITED(status)) << c.what;
            error = WEXITSTATUS(status);
        } else {
            EXPECT_FALSE(files.write("Zubrel.sav", big)) << c.what;
            error = files.lastFault().error;
            EXPECT_EQ(files.lastFault().path, file) << c.what;
        }
        EXPECT_EQ(error, c.error) << c.what << ": " << std::strerror(error);
        EXPECT_EQ(files.read("Zubrel.sav"), "old\n") << c.what;
        EXPECT_FALSE(std::filesystem::exists(file + ".tmp")) << c.what;
        if (!c.undo) continue;
        EXPECT_FALSE(files.retryUnwritten()) << c.what;
        c.undo(disk);
        EXPECT_TRUE(files.retryUnwritten()) << c.what;
        EXPECT_EQ(files.read("Zubrel.sav"), big) << c.what;
    }
}

TEST_F(DiskFilesTest, WriteIntoAnUnwritableFolderFailsAndKeepsNothingHalfDone) {
    DiskFiles files(dir + "/missing/deeper");
    std::filesystem::remove_all(dir + "/missing");
    EXPECT_FALSE(files.write("Zubrel.sav", "x"));
    EXPECT_FALSE(files.exists("Zubrel.sav"));
}

// The browser writes its data folder back to lasting storage on this call: after every
// change that reached the folder, and never for one that did not.
TEST_F(DiskFilesTest, ChangesAreAnnouncedOnlyWhenTheyHappened) {
    DiskFiles files(dir);
    int changes = 0;
    files.onChange([&changes] { ++changes; });
    ASSERT_TRUE(files.write("Zubrel.sav", "[R0]\n"));
    EXPECT_EQ(changes, 1);
    ASSERT_TRUE(files.remove("Zubrel.sav"));
    EXPECT_EQ(changes, 2);
    EXPECT_FALSE(files.remove("Zubrel.sav"));
    std::filesystem::remove_all(dir);
    EXPECT_FALSE(files.write("Zubrel.run", "x"));
    EXPECT_EQ(changes, 2);
}

TEST_F(DiskFilesTest, OneGameAtATimeHoldsTheDataFolder) {
    auto first = std::make_unique<DataDirLock>(dir);
    ASSERT_TRUE(first->held());
    EXPECT_FALSE(DataDirLock(dir).held());
    EXPECT_TRUE(DataDirLock(dir).taken());
    // another folder is another game's
    EXPECT_TRUE(DataDirLock(dir + "/other").held());
    first.reset();
    EXPECT_TRUE(DataDirLock(dir).held());
}

// XDG first, then HOME; only where neither is (a phone) is the system asked, since asking
// makes its folder.
TEST(DataFolder, XdgThenHomeThenTheSystemsFolderThenHere) {
    struct Case {
        const char* xdg;
        const char* home;
        std::optional<std::string> system;
        std::string folder;
        bool asked;
    } cases[] = {
        {"/x", "/h", "/sys/", "/x/zubrel", false},
        {"", "/h", "/sys/", "/h/.local/share/zubrel", false},
        {nullptr, "/h", "/sys/", "/h/.local/share/zubrel", false},
        {nullptr, nullptr, "/data/user/0/org.example.zubrel/files/",
         "/data/user/0/org.example.zubrel/files", true},
        {"", "", "/sys", "/sys", true},
        {nullptr, nullptr, std::nullopt, "./zubrel-data", true},
        {nullptr, nullptr, "", "./zubrel-data", true},
    };
    for (const Case& c : cases) {
        bool asked = false;
        const std::string folder = chooseDataDir(c.xdg, c.home, [&] {
            asked = true;
            return c.system;
        });
        EXPECT_EQ(folder, c.folder) << (c.xdg ? c.xdg : "-") << ' ' << (c.home ? c.home : "-");
        EXPECT_EQ(asked, c.asked) << c.folder;
    }
}

}  // namespace
}  // namespace zubrel
