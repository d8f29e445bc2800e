#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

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
TEST(KeptDocuments, FollowTheFileAndNeverAWriteThatFailed) {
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

    // a change the file never got is not kept
    doc->setInt("R0", "Good", 3);
    files.failWrites(true);
    EXPECT_FALSE(files.writeIni("Zubrel.sav", *doc));
    files.failWrites(false);
    EXPECT_EQ(files.editIni("Zubrel.sav")->getInt("R0", "Good"), 2);

    // a removed file starts an empty document
    ASSERT_TRUE(files.remove("Zubrel.sav"));
    EXPECT_FALSE(files.editIni("Zubrel.sav")->hasSection("R0"));
    EXPECT_FALSE(files.readIni("Zubrel.sav").hasSection("R0"));
}

TEST_F(DiskFilesTest, WriteIntoAnUnwritableFolderFailsAndKeepsNothingHalfDone) {
    DiskFiles files(dir + "/missing/deeper");
    std::filesystem::remove_all(dir + "/missing");
    EXPECT_FALSE(files.write("Zubrel.sav", "x"));
    EXPECT_FALSE(files.exists("Zubrel.sav"));
}

TEST_F(DiskFilesTest, OneGameAtATimeHoldsTheDataFolder) {
    auto first = std::make_unique<DataDirLock>(dir);
    ASSERT_TRUE(first->held());
    EXPECT_FALSE(DataDirLock(dir).held());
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
