// Ranking finished games into the local lists, deleting them, and the file sections.
#include <gtest/gtest.h>

#include <functional>

#include "storage/LocalResults.h"
#include "storage/SaveFile.h"
#include "support/TestApp.h"

namespace zubrel::test {
namespace {

struct LocalResults : ::testing::Test {
    TestApp t;
    void SetUp() override { t.start(); }

    void save(int type, int result) {
        t.app.game.GameType = type;
        t.app.game.Result = result;
        storage::rankFinishedGame(t.app);
    }
    std::vector<int> results(int type) {
        std::vector<int> out;
        for (int i = 0; i < t.app.results.localCount(type); ++i) {
            out.push_back(t.app.results.local(type)[static_cast<std::size_t>(i)].SavedResult);
        }
        return out;
    }
    std::vector<int> ids(int type) {
        std::vector<int> out;
        for (int i = 0; i < t.app.results.localCount(type); ++i) {
            out.push_back(t.app.results.local(type)[static_cast<std::size_t>(i)].SavedID);
        }
        return out;
    }
    IniDoc file() { return IniDoc::parse(t.files.read(kSaveFile).value_or("")); }
};

TEST_F(LocalResults, RanksHighestFirstAndAnEqualResultGoesBeforeTheStoredOne) {
    save(1, 100);
    save(1, 300);
    save(1, 200);
    save(1, 200);
    EXPECT_EQ(results(1), (std::vector<int>{300, 200, 200, 100}));
    EXPECT_EQ(ids(1), (std::vector<int>{2, 4, 3, 1}));
    EXPECT_EQ(t.app.results.SavedNumberRusults4, 0);
}

TEST_F(LocalResults, StoresTheGameWithPlayerClockAndTable) {
    t.clock.set({2031, 3, 5, 21, 7, 9});
    t.app.game.MainTable[2][16] = 55;
    t.app.game.MainTable[0][0] = -201;
    save(4, 812);
    const ResultRecord& r = t.app.results.Saved4[0];
    EXPECT_EQ(r.SavedID, 1);
    EXPECT_EQ(r.SavedGameType, 4);
    EXPECT_EQ(r.SavedPlayerZPN, "-1");
    EXPECT_EQ(r.SavedName, "NR");
    EXPECT_EQ(r.SavedResult, 812);
    EXPECT_EQ((std::array{r.SavedYear, r.SavedMonth, r.SavedDay, r.SavedHour, r.SavedMinute,
                          r.SavedSecond}),
              (std::array{2031, 3, 5, 21, 7, 9}));
    EXPECT_EQ(r.SavedMainTable[2 * 17 + 16], 55);
    EXPECT_EQ(r.SavedMainTable[0], -201);
    const IniDoc doc = file();
    EXPECT_EQ(doc.get("R40", "_50"), "55");
    EXPECT_EQ(doc.get("R40", "PlayerZPN"), "-1");
    EXPECT_EQ(doc.get("R0", "SavedNumberRusults4"), "1");
}

TEST_F(LocalResults, AFullListDropsItsLastOrRefusesALowerGameButTheIdStillGrows) {
    for (int i = 0; i < 100; ++i) save(1, 1000 + i);
    ASSERT_EQ(t.app.results.SavedNumberRusults1, 100);
    EXPECT_EQ(t.app.results.Saved1[99].SavedResult, 1000);

    save(1, 1000);  // equal to the lowest: goes in, the old lowest falls out
    EXPECT_EQ(t.app.results.SavedNumberRusults1, 100);
    EXPECT_EQ(t.app.results.Saved1[99].SavedResult, 1000);
    EXPECT_EQ(t.app.results.Saved1[99].SavedID, 101);

    save(1, 5);  // lower than all: not stored
    EXPECT_EQ(t.app.results.Saved1[99].SavedID, 101);
    EXPECT_EQ(t.app.results.SavedGameCurrentID, 102);
    EXPECT_EQ(file().get("R0", "SavedGameCurrentID"), "102");

    save(1, 5000);
    EXPECT_EQ(t.app.results.Saved1[0].SavedID, 103);  // two above the last stored one
}

TEST_F(LocalResults, DeletesByIdFromEitherListAndNeverReusesIds) {
    save(1, 10);
    save(4, 40);
    save(1, 30);
    storage::deleteLocalResult(t.app, 1);
    EXPECT_EQ(ids(1), (std::vector<int>{3}));
    EXPECT_EQ(t.app.results.Saved1[1].SavedYear, 0);  // cleared behind the list
    storage::deleteLocalResult(t.app, std::string("2"));
    EXPECT_TRUE(ids(4).empty());
    save(4, 50);
    EXPECT_EQ(ids(4), (std::vector<int>{4}));
    EXPECT_EQ(file().get("R0", "SavedNumberRusults1"), "1");
}

TEST_F(LocalResults, DeletingAnUnknownIdChangesNothingButRewritesTheFile) {
    save(1, 10);
    for (const std::string id : {"99", "abc", "", "1.5"}) {
        const int writes = t.files.writes();
        storage::deleteLocalResult(t.app, id);
        EXPECT_EQ(t.files.writes(), writes + 1) << id;
        EXPECT_EQ(ids(1), (std::vector<int>{1})) << id;
    }
}

TEST_F(LocalResults, AnUnknownGameTypeStoresNothingButWritesTheFile) {
    const int writes = t.files.writes();
    save(2, 100);
    EXPECT_EQ(t.files.writes(), writes + 1);
    EXPECT_EQ(t.app.results.SavedNumberRusults1 + t.app.results.SavedNumberRusults4, 0);
    EXPECT_EQ(t.app.results.SavedGameCurrentID, 0);
}

TEST_F(LocalResults, PositionsBecomeSectionNamesWithoutLeadingZeros) {
    for (int i = 0; i < 11; ++i) save(4, 500 - i);
    const IniDoc doc = file();
    EXPECT_EQ(doc.get("R40", "Result"), "500");
    EXPECT_EQ(doc.get("R410", "Result"), "490");
    EXPECT_FALSE(doc.hasSection("R4010"));
}

TEST_F(LocalResults, TheListsComeBackInTheNextRun) {
    t.app.player.PlayerZPN = 12;
    t.app.player.PlayerName = "Ana";
    save(1, 120);
    save(4, 640);
    save(4, 700);
    storage::deleteLocalResult(t.app, 2);  // leaves a stale section behind the count
    TestApp next;
    next.files.write(kSaveFile, t.files.read(kSaveFile).value_or(""));
    next.start();
    EXPECT_EQ(next.app.results.SavedGameCurrentID, 3);
    EXPECT_EQ(next.app.results.SavedNumberRusults1, 1);
    EXPECT_EQ(next.app.results.SavedNumberRusults4, 1);
    EXPECT_EQ(next.app.results.Saved4[0].SavedResult, 700);
    EXPECT_EQ(next.app.results.Saved1[0].SavedName, "Ana");
    EXPECT_EQ(next.app.results.Saved1[0].SavedPlayerZPN, "12");
    EXPECT_EQ(next.app.results.Saved4[1].SavedYear, 0);
}

// A save sets again only the records that changed since the run's last save; whatever
// replaced or dropped the kept file since must make it set them all.
TEST(LocalResultsKept, AFileChangedSinceTheLastSaveIsWrittenWhole) {
    struct Case {
        const char* what;
        std::function<void(TestApp&)> meanwhile;
        std::vector<int> type1;  // the results the next run reads
    };
    const std::string older = "[R0]\nSavedGameCurrentID=\"0\"\n";
    const std::vector<Case> cases = {
        {"nothing", [](TestApp&) {}, {300, 200, 100}},
        {"an older text written",
         [&](TestApp& t) { t.files.write(kSaveFile, older); },
         {300, 200, 100}},
        {"an older document written",
         [&](TestApp& t) { t.files.writeIni(kSaveFile, IniDoc::parse(older)); },
         {300, 200, 100}},
        {"the file removed", [](TestApp& t) { t.files.remove(kSaveFile); }, {300, 200, 100}},
        {"a save that failed",
         [](TestApp& t) {
             t.files.failWrites(true);
             t.app.game.Result = 50;
             storage::rankFinishedGame(t.app);
             t.files.failWrites(false);
         },
         {300, 200, 100, 50}},
    };
    for (const Case& c : cases) {
        TestApp t;
        t.start();
        t.saveGames(1, {300, 200, 100});
        c.meanwhile(t);
        t.saveGames(4, {900});

        TestApp next;
        next.files.write(kSaveFile, t.files.read(kSaveFile).value_or(""));
        next.start();
        std::vector<int> got;
        for (int i = 0; i < next.app.results.SavedNumberRusults1; ++i) {
            got.push_back(next.app.results.Saved1[static_cast<std::size_t>(i)].SavedResult);
        }
        EXPECT_EQ(got, c.type1) << c.what;
        EXPECT_EQ(next.app.results.SavedNumberRusults4, 1) << c.what;
        EXPECT_EQ(t.files.read(kSaveFile), IniDoc::parse(*t.files.read(kSaveFile)).serialize())
            << c.what;
    }
}

// A record read from the file need not be set again by the first save, unless its section
// lacked keys: then the save writes it whole.
TEST(LocalResultsKept, ARecordThatLackedKeysIsWrittenWholeByTheFirstSave) {
    TestApp first;
    first.start();
    first.saveGames(1, {300, 200});
    std::string text = first.files.read(kSaveFile).value_or("");
    const std::size_t r11 = text.find("[R11]");
    const std::size_t cell = text.find("_5=\"", r11);
    ASSERT_NE(cell, std::string::npos);
    text.erase(cell, text.find('\n', cell) + 1 - cell);

    TestApp t;
    t.files.write(kSaveFile, text);
    t.start();
    storage::writeLocalResults(t.app);
    const IniDoc doc = IniDoc::parse(t.files.read(kSaveFile).value_or(""));
    EXPECT_EQ(doc.get("R11", "_5", "missing"), "0");
    EXPECT_EQ(doc.get("R11", "Result"), "200");
    EXPECT_EQ(doc.get("R10", "Result"), "300");
}

}  // namespace
}  // namespace zubrel::test
