// The tournament list: its status rules, the active tournament, the time left and the file.
#include <gtest/gtest.h>

#include "support/TestApp.h"
#include "tournaments/TournamentFile.h"
#include "tournaments/TournamentModel.h"

namespace zubrel::test {
namespace {

DateTime at(int day, int hour, int minute = 0, int second = 0) {
    return composeDateTime(2026, 3, day, hour, minute, second);
}
DateTime plus(const DateTime& t, long long s) {
    return fromSerialSeconds(toSerialSeconds(t) + s);
}

struct Model : ::testing::Test {
    TestApp t;
    TournamentState& ts = t.app.tournament;
    void SetUp() override { core::resetState(t.app); }
    TournamentRecord& add(DateTime begin, DateTime end) {
        TournamentRecord& r = ts.Tournaments[static_cast<std::size_t>(ts.TournamentsCount++)];
        r.TournamentId = 100 + ts.TournamentsCount;
        r.TournamentBegin = r.TournamentActiveFrom = begin;
        r.TournamentEnd = r.TournamentActiveTo = end;
        return r;
    }
};

TEST_F(Model, StatusFollowsTheDatesAtEachBoundary) {
    const DateTime begin = at(10, 12), end = at(12, 12);
    struct Case {
        long long fromBegin;  // now, in seconds after Begin
        int status;
        const char* label;
    };
    const long long span = toSerialSeconds(end) - toSerialSeconds(begin);
    const Case cases[] = {
        {-1, 0, "Start in"},      {0, 0, "Ends in"},     {1, 1, "Ends in"},
        {span - 1, 1, "Ends in"}, {span, 1, "Finished"}, {span + 1, 9, "Finished"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fromBegin);
        ts.TournamentsCount = 0;
        TournamentRecord& r = add(begin, end);
        t.clock.set(plus(begin, c.fromBegin));
        tournaments::updateStatus(t.app);
        EXPECT_EQ(r.TournamentStatus, c.status);
        EXPECT_EQ(tournamentTimeLine(t.app, r).label, c.label);
    }
}

TEST_F(Model, FinishedStaysFinishedAndItsEntriesGo) {
    TournamentRecord& done = add(at(1, 0), at(2, 0));
    add(at(1, 0), at(28, 0));
    done.TournamentStatus = 9;
    done.TournamentEnd = at(29, 0);  // moved into the future: still finished
    ts.TournamentPlayer[0] = {0, done.TournamentId, 1, 1};
    ts.TournamentPlayer[1] = {1, 102, 1, 2};
    ts.TournamentPlayer[2] = {0, done.TournamentId, 2, 1};
    ts.TournamentPlayerCount = 3;
    ts.TournamentI = 1;
    ts.TournamentJILT = 0;
    t.clock.set(at(5, 12));
    tournaments::updateStatus(t.app);
    EXPECT_EQ(done.TournamentStatus, 9);
    ASSERT_EQ(ts.TournamentPlayerCount, 1);
    EXPECT_EQ(ts.TournamentPlayer[0].TournamentPlayerLocalID, 1);
    EXPECT_EQ(ts.TournamentJILT, 0);
}

TEST_F(Model, ActiveTournamentIsTheLastWindowHoldingNowInUtc) {
    add(at(1, 0), at(20, 0));
    add(at(5, 10), at(5, 11));
    t.clock.setUtcOffsetHours(2);
    struct Case {
        DateTime local;
        int active;
    };
    const Case cases[] = {
        {at(5, 11, 59, 59), 0},                         // 09:59:59 UTC: only the long one
        {at(5, 12), 1},                                 // 10:00 UTC: the window's first second
        {at(5, 13), 1},                                 // 11:00 UTC: its last second
        {at(5, 13, 0, 1), 0},   {at(20, 2, 0, 1), -1},  // both windows over
    };
    for (const Case& c : cases) {
        t.clock.set(c.local);
        tournaments::setActiveIndex(t.app);
        EXPECT_EQ(ts.TournamentAI, c.active) << formatDateTime(c.local);
        EXPECT_EQ(ts.TournamentI, c.active);
    }
    // The game's clock keeps its local time for saved games and the results month.
    EXPECT_FALSE(t.clock.isUtc());
    EXPECT_EQ(t.clock.now(), at(20, 2, 0, 1));
}

TEST_F(Model, TimeLeftCountsTheMinuteUpInBothLanguages) {
    const DateTime from = at(5, 12);
    struct Case {
        long long seconds;
        const char* en;
        const char* sl;
        bool red;
    };
    const Case cases[] = {
        {2 * 3600 + 30 * 60 + 20, "0d 2h 31m", "0d 2u 31m", false},
        {3 * 86400, "3d 0h 1m", "3d 0u 1m", false},
        {59 * 60 + 30, "0d 1h 0m", "0d 1u 0m", false},
        {58 * 60 + 10, "0d 0h 59m", "0d 0u 59m", true},
        {23 * 3600 + 59 * 60 + 30, "1d 0h 0m", "1d 0u 0m", false},
    };
    for (const Case& c : cases) {
        t.app.settings.SettingsLanguage = "EN";
        EXPECT_EQ(tournaments::spanText(t.app, from, plus(from, c.seconds)), c.en);
        t.app.settings.SettingsLanguage = "SL";
        EXPECT_EQ(tournaments::spanText(t.app, from, plus(from, c.seconds)), c.sl);
        ts.TournamentsCount = 0;
        TournamentRecord& r = add(at(1, 0), plus(from, c.seconds));
        t.clock.set(from);
        EXPECT_EQ(tournamentTimeLine(t.app, r).red, c.red) << c.en;
    }
}

TEST_F(Model, FinishedTimeLineShowsTheEndDate) {
    TournamentRecord& r = add(composeDateTime(2018, 3, 1), composeDateTime(2018, 3, 5, 18));
    EXPECT_EQ(tournamentTimeLine(t.app, r).time, "5/3/2018");
    EXPECT_FALSE(tournamentTimeLine(t.app, r).red);
}

TEST_F(Model, FileHoldsTheWholeListAndNoMore) {
    for (int i = 0; i < 5; ++i)
        add(at(1 + i, 8), at(10 + i, 20)).TournamentName = "Cup " + std::to_string(i);
    ts.Tournaments[1].TournamentValue = 25;
    tournaments::saveLocal(t.app);
    ts.TournamentsCount = 3;
    tournaments::saveLocal(t.app);
    const IniDoc doc = t.files.readIni(kTournamentFile);
    EXPECT_EQ(doc.getInt("T0", "TournamentCount"), 3);
    EXPECT_TRUE(doc.hasSection("T2"));
    EXPECT_FALSE(doc.hasSection("T3"));
    EXPECT_FALSE(doc.hasSection("T4"));

    core::resetState(t.app);
    tournaments::loadLocal(t.app);
    ASSERT_EQ(ts.TournamentsCount, 3);
    EXPECT_EQ(ts.Tournaments[1].TournamentName, "Cup 1");
    EXPECT_EQ(ts.Tournaments[1].TournamentValue, 25);
    EXPECT_EQ(ts.Tournaments[2].TournamentBegin, at(3, 8));
    EXPECT_EQ(ts.Tournaments[2].TournamentEnd, at(12, 20));
}

TEST_F(Model, DamagedFileReadsAsFarAsItMakesSense) {
    t.files.write(kTournamentFile,
                  "[T0]\nTournamentCount=999999\nTournamentId=7\nTournamentName=Odd\n"
                  "TournamentEndYear=2026\nTournamentEndMonth=14\nTournamentEndDay=1\n"
                  "[T1]\nTournamentType=x\n");
    tournaments::loadLocal(t.app);
    EXPECT_EQ(ts.TournamentsCount, ts.TournamentCountMax);
    EXPECT_EQ(ts.Tournaments[0].TournamentId, 7);
    EXPECT_EQ(ts.Tournaments[0].TournamentEnd, composeDateTime(2027, 2, 1));  // month 14 rolls on
    EXPECT_EQ(ts.Tournaments[1].TournamentType, 0);
    EXPECT_EQ(ts.Tournaments[1].TournamentName, "");
}

}  // namespace
}  // namespace zubrel::test
