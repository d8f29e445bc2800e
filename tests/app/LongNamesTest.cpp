// The longest names the service registers, the widest dates and three-digit places, on
// every screen that shows them, in both languages: each stays whole inside its box, clear
// of the pictures beside it. The screenshots stay in the build folder for a person to see.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "app/HeadlessRig.h"
#include "app/Loop.h"
#include "core/shell/Message.h"
#include "core/shell/ShellLayout.h"
#include "leaderboards/RankLoad.h"
#include "leaderboards/StarsLoad.h"

namespace zubrel {
namespace {

// 30 characters, as long as the service allows, of ordinary width and of the widest.
const std::string kLongName = "Maximilijan Aleksander Novak-K";
const std::string kWideName = "ŠŽČWMWMWMWMWMWMWMWMWMWMWMWMWMW";

struct Shots : HeadlessRig {
    std::filesystem::path dir = std::filesystem::path(ZUBREL_SHOTS_DIR) / "long-names";
    Shots() { std::filesystem::create_directories(dir); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) runFrame(app, {});
    }
    void shot(const std::string& name) {
        std::string error;
        ASSERT_TRUE(canvas.savePng(dir / (name + ".png"), &error)) << error;
    }
    void fill(const std::string& name) {
        app.player.PlayerZPN = 123456;
        app.player.PlayerName = name;
        app.player.PlayerLevel = 27;
        for (int i = 0; i < 7; ++i) {
            app.player.PlayersOther[static_cast<std::size_t>(i)].PlayersOtherID = 1000 + i;
            app.player.PlayersOther[static_cast<std::size_t>(i)].PlayersOtherName = name;
        }
        ResultsState& rs = app.results;
        for (int i = 0; i < kResultListMax; ++i) {
            for (ResultList* l : {&rs.Saved4, &rs.DBSaved4}) {
                ResultRecord& r = (*l)[static_cast<std::size_t>(i)];
                r.SavedID = i + 1;
                r.SavedGameType = 4;
                r.SavedPlayerZPN = "123456";
                r.SavedName = name;
                r.SavedResult = 1200 - i;
                r.SavedYear = 2026;
                r.SavedMonth = 12;
                r.SavedDay = 23;
                r.SavedPlayerLevel = 27;
            }
        }
        rs.SavedNumberRusults4 = rs.DBSavedNumberRusults4 = kResultListMax;
        BoardsState& b = app.boards;
        b.DBRankNumberRusults4 = 100;
        for (int i = 0; i < 100; ++i) {
            RankRecord& r = b.DBRank4[static_cast<std::size_t>(i)];
            r.DBRankGameType = 4;
            r.DBRankPlayerZPN = 1000 + i;
            r.DBRankName = name;
            r.DBRankPSUM = 9999 - i;
            r.DBRankNMPlace = i + 1;
            r.DBRankNMMResult = 1234;
            r.DBRankPlayerLevel = 27;
            r.DBRankP.fill(100);
        }
        b.DBStars4.clear();
        for (int i = 0; i < 100; ++i) {
            StarsRecord s;
            s.DBStarsPlayerZPN = 1000 + i;
            s.DBStarsName = name;
            s.DBStarsResult = 999.9;
            s.DBStarsNTPlace = i + 1;
            s.DBStarsNTMResult = 1234;
            s.DBStarsPlayerLevel = 27;
            b.DBStars4.push_back(s);
        }
        b.DBStarsNumberRusults4 = 100;
    }
};

bool overlap(const TextRecord& a, const TextRecord& b) {
    const float dx = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
    const float dy = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
    return dx > 1 && dy > 1;
}

TEST(LongNames, StayInsideTheirBoxesClearOfWhatIsBeside) {
    // the game screen in both layouts: its row names stand on the other side in the left one
    const char* rooms[] = {"room_Wellcome", "room_Game",  "room_Game-left", "room_Results",
                           "room_Rank",     "room_Stars", "room_GameSave",  "room_Player"};
    for (const char* lang : {"EN", "SL"}) {
        for (const std::string& name : {kLongName, kWideName}) {
            const std::string tag = std::string(lang) + (name == kLongName ? "-long" : "-wide");
            Shots s;
            s.app.engine.keepBackdrop = false;  // every text is drawn, and reported, each frame
            s.app.settings.SettingsLanguage = lang;
            s.fill(name);
            for (const std::string room : rooms) {
                SCOPED_TRACE(tag + " " + room);
                const bool left = room == "room_Game-left";
                s.app.settings.SettingsLayoutLeftRight = left ? 2 : 1;
                s.app.engine.gotoRoom(left ? "room_Game" : room);
                s.frames(3);
                s.fill(name);
                if (room == "room_Rank") leaderboards::createRankRows(s.app);
                if (room == "room_Stars") leaderboards::createStarRows(s.app);
                s.frames(30);
                std::vector<TextRecord> seen;
                s.canvas.watchTexts([&](const TextRecord& r) { seen.push_back(r); });
                s.frames(1);
                s.canvas.watchTexts({});
                s.shot(tag + "-" + room);

                int names = 0;
                for (const TextRecord& r : seen) {
                    SCOPED_TRACE(r.text);
                    EXPECT_GE(r.x, 0);
                    EXPECT_LE(r.x + r.w, kScreenW);
                    if (r.text.find(name) != std::string::npos) {
                        ++names;
                        // where there is the room of a whole line an ordinary long name is
                        // never cut
                        if (name == kLongName &&
                            (room == "room_Wellcome" || room == "room_GameSave")) {
                            EXPECT_NE(r.fit, TextFit::Ellipsized);
                        }
                        if (room == "room_Game" || left) {
                            EXPECT_GE(r.x, shell::kPlayerFrameX + shell::kPlayerFrameSize)
                                << "into the level ring";
                            // the toolbar may cut it, but not before it tells players apart
                            if (r.fit == TextFit::Ellipsized) {
                                EXPECT_GE(r.shown, 12);
                            }
                        }
                    }
                    if (r.text == "23/12/2026") {
                        EXPECT_LE(r.x + r.w, 664) << "under the details icon";
                    }
                    const bool place = !r.text.empty() && r.text.size() <= 3 &&
                                       r.text.find_first_not_of("0123456789") == std::string::npos;
                    if (place && r.font == Font::Place) {
                        EXPECT_LE(r.w, 46 * 0.74f + 0.5f);
                    }
                }
                EXPECT_GT(names, 0) << "the name is shown";
                for (std::size_t i = 0; i < seen.size(); ++i) {
                    for (std::size_t j = i + 1; j < seen.size(); ++j) {
                        EXPECT_FALSE(overlap(seen[i], seen[j]))
                            << "\"" << seen[i].text << "\" runs into \"" << seen[j].text << "\"";
                    }
                }
            }
        }
    }
}

// A notice wider than its panel wraps onto lines of its own, and the panel grows to hold
// them above its button.
TEST(LongNames, NoticesWrapInsideTheirPanel) {
    for (const char* lang : {"EN", "SL"}) {
        SCOPED_TRACE(lang);
        Shots s;
        s.app.settings.SettingsLanguage = lang;
        s.app.engine.gotoRoom("room_Wellcome");
        s.frames(3);
        core::showNotice(s.app, "Player with that name already exists");
        std::vector<TextRecord> seen;
        s.canvas.watchTexts([&](const TextRecord& r) { seen.push_back(r); });
        s.frames(1);
        s.canvas.watchTexts({});
        s.shot(std::string("notice-") + lang);
        const std::string notice = messageText(s.app, "Player with that name already exists");
        const TextRecord* caption = nullptr;
        const TextRecord* ok = nullptr;
        for (const TextRecord& r : seen) {
            if (r.text == notice) caption = &r;
            if (r.text == "OK" || r.text == "V redu") ok = &r;
        }
        ASSERT_NE(caption, nullptr);
        ASSERT_NE(ok, nullptr);
        EXPECT_EQ(caption->fit, TextFit::Wrapped);
        EXPECT_GE(caption->x, 60 + 30 - 1);
        EXPECT_LE(caption->x + caption->w, 660 - 30 + 1);
        EXPECT_LT(caption->y + caption->h, ok->y) << "the notice runs into its button";
    }
}

}  // namespace
}  // namespace zubrel
