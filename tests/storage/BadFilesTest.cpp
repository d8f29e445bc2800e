// Damaged "Zubrel.sav" files: the game starts, and every result that can be read stays.
#include <gtest/gtest.h>

#include "storage/LocalResults.h"
#include "storage/SaveFile.h"
#include "support/TestApp.h"

namespace zubrel::test {
namespace {

// A good file: three type-1 games (300, 200, 100) and one type-4 game, ids 1..4.
std::string goodFile() {
    TestApp t;
    t.start();
    t.saveGames(1, {100, 200, 300});
    t.saveGames(4, {900});
    return t.files.read(kSaveFile).value_or("");
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

struct Case {
    const char* what;
    std::string text;
    std::vector<int> type1;  // results expected in the type-1 list
    int type4Count;
};

TEST(BadFiles, StartUpKeepsEveryReadableResult) {
    const std::string good = goodFile();
    const std::vector<Case> cases = {
        {"empty", "", {}, 0},
        {"garbage", std::string("\x01\xff\xfe[[[=\n\x00\x13zz", 12), {}, 0},
        // the type-4 section is cut off: its count still holds a place, read as an empty record
        {"truncated", good.substr(0, good.find("[R12]") + 40), {300, 200, 0}, 1},
        {"count above 100",
         replaced(good, "SavedNumberRusults4=\"1\"", "SavedNumberRusults4=\"250\""),
         {300, 200, 100},
         100},
        {"negative count",
         replaced(good, "SavedNumberRusults1=\"3\"", "SavedNumberRusults1=\"-4\""),
         {},
         1},
        {"count lost",
         replaced(good, "SavedNumberRusults1=\"3\"", "SavedNumb\x02"),
         {300, 200, 100},
         1},
        {"count not a number",
         replaced(good, "SavedNumberRusults1=\"3\"", "SavedNumberRusults1=\"x\""),
         {300, 200, 100},
         1},
        {"result not a number",
         replaced(good, "Result=\"200\"", "Result=\"2O0\""),
         {300, 0, 100},
         1},
    };
    for (const Case& c : cases) {
        TestApp t;
        t.files.write(kSaveFile, c.text);
        t.start();
        t.frames(12);
        std::vector<int> got;
        for (int i = 0; i < t.app.results.SavedNumberRusults1; ++i) {
            got.push_back(t.app.results.Saved1[static_cast<std::size_t>(i)].SavedResult);
        }
        EXPECT_EQ(got, c.type1) << c.what;
        EXPECT_EQ(t.app.results.SavedNumberRusults4, c.type4Count) << c.what;
        EXPECT_EQ(t.app.engine.room(), "room_Wellcome") << c.what;

        // The next game saved gets an id that no stored game has.
        t.saveGames(1, {5000});
        for (int i = 1; i < t.app.results.SavedNumberRusults1; ++i) {
            EXPECT_NE(t.app.results.Saved1[static_cast<std::size_t>(i)].SavedID,
                      t.app.results.Saved1[0].SavedID)
                << c.what;
        }
    }
}

TEST(BadFiles, ALostIdCounterIsRecoveredFromTheStoredGames) {
    TestApp t;
    t.files.write(kSaveFile, replaced(goodFile(), "SavedGameCurrentID=\"4\"", ""));
    t.start();
    EXPECT_EQ(t.app.results.SavedGameCurrentID, 4);
}

TEST(BadFiles, AnUnreadableFileIsNeverOverwritten) {
    TestApp t;
    t.start();
    const std::string before = t.files.read(kSaveFile).value_or("");
    // A file that exists but cannot be read must not be replaced by a partial one.
    struct Unreadable final : Files {
        bool exists(const std::string&) const override { return true; }
        std::optional<std::string> read(const std::string&) const override { return std::nullopt; }
        int writes = 0;

      protected:
        bool writeFile(const std::string&, std::string_view, WriteFault&) override {
            ++writes;
            return true;
        }
        bool removeFile(const std::string&, WriteFault&) override { return false; }
    } unreadable;
    App app(Platform{t.canvas, unreadable, t.clock, t.random, t.dialogs, t.network, t.http,
                     t.credentials});
    storage::rankFinishedGame(app);
    EXPECT_EQ(unreadable.writes, 0);
}

TEST(BadFiles, DiceColoursWithoutAPictureReadAsTheirDefaults) {
    TestApp t;
    std::string text = goodFile();
    text = replaced(text, "SavedDiceColor02=\"5\"", "SavedDiceColor02=\"99\"");
    text = replaced(text, "SavedDiceColorDot03=\"3\"", "SavedDiceColorDot03=\"-2\"");
    text = replaced(text, "SavedDiceColorOne=\"5\"", "SavedDiceColorOne=\"12\"");
    t.files.write(kSaveFile, text);
    t.start();
    EXPECT_EQ(t.app.settings.DiceColor[2], 5);
    EXPECT_EQ(t.app.settings.DiceColorDot[3], 3);
    EXPECT_EQ(t.app.settings.DiceColorOne, 12);
}

// What the start-up reads of the current player from the file's first bytes.
TEST(BadFiles, AByteOrderMarkIsReadPastAndAZeroByteFileIsNoFile) {
    std::string named = replaced(goodFile(), "SavedZPN=\"-1\"", "SavedZPN=\"77\"");
    named = replaced(named, "SavedPlayerName=\"NR\"", "SavedPlayerName=\"Ana\"");
    named = replaced(named, "SavedSettingsLanguage=\"EN\"", "SavedSettingsLanguage=\"SL\"");
    struct Start {
        const char* what;
        std::string text;
        int zpn;
        const char* name;
        const char* language;
        int type1Count;
    };
    const std::vector<Start> cases = {
        {"plain", named, 77, "Ana", "SL", 3},
        {"byte-order mark", "\xEF\xBB\xBF" + named, 77, "Ana", "SL", 3},
        {"zero bytes", "", -1, "NR", "EN", 0},
    };
    for (const Start& c : cases) {
        TestApp t;
        t.files.write(kSaveFile, c.text);
        t.start();
        EXPECT_EQ(t.app.player.PlayerZPN, c.zpn) << c.what;
        EXPECT_EQ(t.app.player.PlayerName, c.name) << c.what;
        EXPECT_EQ(t.app.settings.SettingsLanguage, c.language) << c.what;
        EXPECT_EQ(t.app.results.SavedNumberRusults1, c.type1Count) << c.what;
        // the next run finds a whole file
        const IniDoc doc = IniDoc::parse(t.files.read(kSaveFile).value_or(""));
        EXPECT_EQ(doc.get("R0", "SavedZPN"), std::to_string(c.zpn)) << c.what;
    }
}

}  // namespace
}  // namespace zubrel::test
