#include "GameFixture.h"
#include "game/Dice.h"
#include "game/GameLayout.h"
#include "game/Table.h"

namespace zubrel::test {
namespace {

struct DrawTest : GameFixture {
    const FakeCanvas::Call* sprite(const std::string& strip, float x, float y) const {
        for (const auto& c : t.canvas.calls()) {
            if (c.kind == FakeCanvas::Call::Sprite && c.name == strip && c.x == x && c.y == y)
                return &c;
        }
        return nullptr;
    }
    // The draw call of the cell at (column, row), whichever strip it shows.
    FakeCanvas::Call cellCall(int column, int row) const {
        const float x = layout::cellX(t.app, column), y = layout::cellY(row);
        for (const auto& c : t.canvas.calls()) {
            if (c.kind == FakeCanvas::Call::Sprite && c.x == x && c.y == y &&
                c.name.rfind("spr_ButtonMainTable", 0) == 0) {
                return c;
            }
        }
        ADD_FAILURE() << "cell " << column << "," << row << " not drawn";
        return {};
    }
};

TEST_F(DrawTest, CellsShowTheirStateTextAndOpacity) {
    struct Case {
        int theme, column, value, row, rolls;
        const char* strip;
        int frame;
        float alpha;
        const char* text;
    };
    const Case cases[] = {
        {0, 1, kCodeLocked, 1, 0, "spr_ButtonMainTable00", 0, 1, ""},
        {2, 1, kCodeOpen, 1, 0, "spr_ButtonMainTable02", 1, 1, ""},
        {2, 1, kCodeOpen, 1, 1, "spr_ButtonMainTableA", 2, 1, ""},
        {0, 1, 0, 1, 0, "spr_ButtonMainTable00", 2, 1, "X"},
        {0, 1, 0, 6, 0, "spr_ButtonMainTable00", 3, 1, "0"},
        {1, 1, -45, 9, 0, "spr_ButtonMainTable01", 3, 1, "-45"},
        {4, 1, 24, 5, 0, "spr_ButtonMainTable04", 2, 1, "24"},
        {3, 1, kCodeLocked, 1, 1, "spr_ButtonMainTable03", 0, 0.4f, ""},
        {3, 1, kCodeOpen, 1, 0, "spr_ButtonMainTable03", 1, 0.4f, ""},
        {3, 1, kCodeOpen, 1, 1, "spr_ButtonMainTableA", 3, 1, ""},
        {3, 1, 530, 16, 0, "spr_ButtonMainTable03", 3, 0.5f, "530"},
        {3, 1, 12, 3, 0, "spr_ButtonMainTable03", 2, 1, "12"},
        // Mark cells: announceable ones look apart from those that take an entry, and the
        // announced one stays marked through the rolls of its turn
        {5, 3, kCodeAnnounceable, 1, 1, "spr_ButtonMainTableN", 5, 1, ""},
        {0, 3, kCodeAnnounceable, 1, 0, "spr_ButtonMainTable00", 1, 1, ""},
        {2, 3, kCodeOpen, 4, 1, "spr_ButtonMainTableM", 2, 1, ""},
        {3, 3, kCodeOpen, 4, 3, "spr_ButtonMainTableM", 3, 1, ""},
        {0, 3, 25, 4, 3, "spr_ButtonMainTable00", 2, 1, "25"},
    };
    for (const Case& c : cases) {
        t.app.settings.SettingsLayoutTheme = c.theme;
        g.MainTable[c.column][c.row] = c.value;
        g.NumberRolls = c.rolls;
        t.frames(1);
        const auto call = cellCall(c.column, c.row);
        const std::string what = std::to_string(c.value) + " in column " +
                                 std::to_string(c.column) + " row " + std::to_string(c.row);
        EXPECT_EQ(call.name, c.strip) << what;
        EXPECT_EQ(call.frame, c.frame) << what;
        EXPECT_FLOAT_EQ(call.alpha, c.alpha) << what;
        std::string shown;
        for (const auto& text : t.canvas.calls()) {
            if (text.kind == FakeCanvas::Call::Text &&
                text.x == layout::cellX(t.app, c.column) + layout::kCellW / 2 &&
                text.y == layout::cellY(c.row) + layout::kCellH / 2) {
                shown = text.name;
            }
        }
        EXPECT_EQ(shown, c.text) << what;
    }
}

TEST_F(DrawTest, LayoutsMirrorEveryElement) {
    struct Case {
        int layout, type;
        float cell0, head0, label, die, dieBack, column, total;
    };
    const Case cases[] = {
        {1, 4, 136, 116, 16, 571, 560, 556, 638},
        {1, 1, 190, 170, 176, 571, 560, 556, 638},
        {2, 4, 260, 240, 664, 14, 4, 0, 80},
        {2, 1, 314, 292, 504, 14, 4, 0, 80},
    };
    g.MainTable[1][0] = 3;
    for (const Case& c : cases) {
        t.app.settings.SettingsLayoutLeftRight = c.layout;
        t.tap(c.type == 4 ? "ToolbarGameNewN4" : "ToolbarGameNewN1");
        t.frames(1);
        const std::string what =
            "layout " + std::to_string(c.layout) + " type " + std::to_string(c.type);
        EXPECT_NE(sprite("spr_ButtonMainTable00", c.cell0 + 108, layout::cellY(0)), nullptr)
            << what;
        EXPECT_NE(sprite("spr_TableIconH02", c.head0 + 108, layout::kHeadY), nullptr) << what;
        EXPECT_NE(sprite("spr_TableIconV01", c.label, layout::cellY(0)), nullptr) << what;
        EXPECT_NE(sprite("spr_CornerIconDiceL", c.label, layout::kHeadY), nullptr) << what;
        EXPECT_NE(sprite("spr_DiceRoll_C000_0_S", c.die, 299 + 156 * 4), nullptr) << what;
        EXPECT_NE(sprite("spr_ButtonDiceBack", c.dieBack, layout::dieBackY(0)), nullptr) << what;
        EXPECT_NE(sprite("spr_ButtonRoll_1", c.column, layout::kRollY), nullptr) << what;
        EXPECT_NE(sprite("spr_BackgroundResult", c.column, 1117), nullptr) << what;
        const auto total = t.canvas.texts("0");
        ASSERT_FALSE(total.empty()) << what;
        EXPECT_EQ(total.back().x, c.total) << what;
        EXPECT_EQ(total.back().y, 1199) << what;
        // the four-column pieces are drawn only in a type 4 game
        EXPECT_EQ(t.canvas.sprites("spr_TableIconH01").size(), c.type == 4 ? 1u : 0u) << what;
        EXPECT_EQ(t.canvas.sprites("spr_BackgroundPaper4").size(), c.type == 4 ? 1u : 0u) << what;
        EXPECT_EQ(t.canvas.sprites("spr_BackgroundPaper1").size(), c.type == 4 ? 0u : 1u) << what;
    }
}

TEST_F(DrawTest, DiceShowTheirStateColourAndHold) {
    t.app.settings.DiceColor[4] = 7;
    t.app.settings.DiceColor[2] = 11;
    t.tap("ButtonRoll");
    t.frames(1);
    // first roll: the blank die plays, then the rolling strip of the final face
    EXPECT_EQ(t.app.engine.findFirst("ButtonDice_0")->sprite, "spr_DiceRoll_C000_0_S");
    EXPECT_GT(t.app.engine.findFirst("ButtonDice_0")->speed, 0);
    t.frames(12);
    EXPECT_EQ(g.DiceRollFaze[0], 2);
    EXPECT_EQ(t.app.engine.findFirst("ButtonDice_0")->sprite.substr(19), "_F");
    t.frames(40);
    g.DiceTable = {4, 2, 6, 6, 6};
    t.tap("ButtonDice_0");
    t.frames(1);
    const auto held = t.canvas.sprites("spr_DiceRoll_C007_DL");
    ASSERT_EQ(held.size(), 1u);
    EXPECT_EQ(held[0].frame, 3);
    EXPECT_EQ(held[0].x, 571 + 12);
    EXPECT_EQ(held[0].y, 299 + 25);
    EXPECT_EQ(sprite("spr_ButtonDiceBack", 560, layout::dieBackY(0))->frame, 0);
    EXPECT_EQ(sprite("spr_ButtonDiceBack", 560, layout::dieBackY(1))->frame, 1);
    EXPECT_NE(sprite("spr_DiceRoll_C011_2_S", 571, 299 + 156), nullptr);
    t.app.settings.DiceColorSystem = 2;
    t.frames(1);
    EXPECT_EQ(t.canvas.sprites("spr_DiceRoll_C007_DD").size(), 1u);
}

TEST_F(DrawTest, PlanetThemeShowsThePlanetsAndLiftsTheTotal) {
    t.frames(1);
    EXPECT_TRUE(t.canvas.sprites("spr_Planet01").empty());
    t.app.settings.SettingsLayoutTheme = 3;
    t.frames(1);
    const auto planets = t.canvas.sprites("spr_Planet01");
    ASSERT_EQ(planets.size(), 200u);
    for (const auto& p : planets) {
        EXPECT_NEAR(p.alpha, (1 - p.xscale) * 0.6f, 1e-5);
        EXPECT_EQ(p.xscale, p.yscale);
        EXPECT_TRUE(p.x >= 0 && p.x <= 720 && p.y >= 0 && p.y <= 1280);
    }
    // planets lie behind everything
    EXPECT_EQ(t.canvas.calls()[1].name, "spr_Planet01");
    const auto result = sprite("spr_BackgroundResult", 556, 1101);
    ASSERT_NE(result, nullptr);
    EXPECT_FLOAT_EQ(result->alpha, 0.5f);
    const auto total = t.canvas.texts("0");
    ASSERT_FALSE(total.empty());
    EXPECT_EQ(total.back().y, 1183);
    // the number itself is drawn whole and white over its translucent plate, to be read
    EXPECT_FLOAT_EQ(total.back().alpha, 1.0f);
    EXPECT_EQ(total.back().style.color, (Color{255, 255, 255}));
}

TEST_F(DrawTest, CornerIconStandsStillUntilTheGameBegins) {
    auto* icon = t.app.engine.findFirst("CornerIcon");
    t.frames(5);
    EXPECT_EQ(icon->frame, 0);
    roll();
    EXPECT_GT(icon->frame, 0);
    t.app.settings.SettingsLayoutTheme = 1;
    t.frames(1);
    EXPECT_EQ(icon->sprite, "spr_CornerIconDiceD");
    t.app.tournament.TournamentPlay = 1;
    t.frames(1);
    EXPECT_EQ(icon->sprite, "spr_CornerIconStarr");
    EXPECT_EQ(icon->frame, 1);
}

TEST_F(DrawTest, RowIconsSwitchThemesOnlyForThePreviewPlayer) {
    t.tap("TableIconV05");
    EXPECT_EQ(t.app.settings.SettingsLayoutTheme, 0);
    t.app.player.PlayerName = t.app.build.PreviewPlayerName;
    t.tap("TableIconV05");
    EXPECT_EQ(t.app.settings.SettingsLayoutTheme, 4);
    t.tap("TableIconV07");
    EXPECT_EQ(t.app.settings.SettingsLayoutTheme, 4);
    t.frames(1);
    EXPECT_EQ(t.canvas.sprites("spr_ButtonMainTable04").size(), 68u);
}

// The rolls left stand large on the button: each look carries them in its picture, and the
// disabled look, shared by several causes, stands on the frame of its number.
TEST_F(DrawTest, RollButtonShowsTheRollsLeft) {
    auto* button = t.app.engine.findFirst("ButtonRoll");
    const struct {
        const char* strip;
        int frame;  // -1: animated
    } steps[] = {{"spr_ButtonRoll_1", -1},
                 {"spr_ButtonRoll_2", -1},
                 {"spr_ButtonRoll_3", -1},
                 {"spr_ButtonRoll_0", 0}};
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        if (i > 0) roll();
        t.frames(2);
        EXPECT_EQ(button->sprite, steps[i].strip);
        if (steps[i].frame >= 0) {
            EXPECT_EQ(button->frame, steps[i].frame);
            EXPECT_EQ(button->speed, 0);
        } else {
            EXPECT_GT(button->speed, 0);
        }
    }
    // With only the Mark column left and nothing announced, the two rolls left wait.
    t.tap("ToolbarGameNewN4");
    for (int c = 0; c < 3; ++c) {
        for (int r = 0; r < 17; ++r) g.MainTable[c][r] = 1;
    }
    roll();
    t.frames(3);
    EXPECT_EQ(button->sprite, "spr_ButtonRoll_0");
    EXPECT_EQ(button->frame, 2);
}

// A finished game says so over the dice: its total and the way to a new game.
TEST_F(DrawTest, AFinishedGameSaysSoOnTheGameScreen) {
    const auto notice = [&] { return t.app.engine.findFirst("GameOverNotice"); };
    t.tap("ToolbarGameNewN1");
    const int rows[13] = {0, 1, 2, 3, 4, 5, 7, 8, 10, 11, 12, 13, 14};
    for (int r : rows) {
        t.frames(1);
        EXPECT_FALSE(notice()->visible) << "before row " << r;
        rollWith({6, 6, 6, 6, 6});
        tapCell(1, r);
    }
    t.frames(3);
    ASSERT_EQ(t.app.engine.room(), "room_GameSave");
    const std::string total = std::to_string(g.Result);
    for (const char* lang : {"EN", "SL"}) {
        t.app.settings.SettingsLanguage = lang;
        g.GameStart = 0;
        t.app.engine.gotoRoom("room_Game");
        t.frames(2);
        ASSERT_TRUE(notice()->visible) << lang;
        const bool sl = std::string(lang) == "SL";
        EXPECT_EQ(t.canvas.texts(sl ? "Konec#igre" : "Game#over").size(), 1u) << lang;
        EXPECT_EQ(
            t.canvas.texts(sl ? "Nova igra:#1 ali 4#stolpci" : "New game:#1 or 4#columns").size(),
            1u)
            << lang;
        int onNotice = 0;
        for (const auto& c : t.canvas.texts(total)) {
            onNotice += c.y > notice()->y && c.y < notice()->y + layout::kGameOverH ? 1 : 0;
        }
        EXPECT_EQ(onNotice, 1) << "the total " << total << " on the notice, " << lang;
        EXPECT_EQ(t.canvas.sprites("spr_GameOverCard").size(), 1u);
    }
    // it takes no tap from the new-game controls it points to
    t.tap("ToolbarGameNewType4");
    t.frames(1);
    EXPECT_FALSE(notice()->visible);
    EXPECT_EQ(g.GameType, 4);
    EXPECT_TRUE(t.canvas.sprites("spr_GameOverCard").empty());
}

}  // namespace
}  // namespace zubrel::test
