#include "game/GameAhead.h"

#include <memory>
#include <string>
#include <vector>

#include "core/Rooms.h"
#include "game/GameLayout.h"
#include "game/GameLook.h"
#include "game/GameRoom.h"
#include "game/Planet.h"
#include "game/Turn.h"

namespace zubrel {

void prepareGameScreen(App& app) {
    Canvas& c = app.pf.canvas;
    // held while other screens come and go: every one of them leads back here
    c.beginHeld();
    const int theme = app.settings.SettingsLayoutTheme;
    // The large ones first: a theme's backgrounds are one frame of six. The sheets of the
    // dice-left layout are frames of their own, and only the layout's own are drawn.
    const int sheet = layout::right(app) ? theme : theme + kThemes;
    c.prepare("spr_BackgroundScreen", theme);
    c.prepare("spr_BackgroundPaper4", sheet);
    c.prepare("spr_BackgroundTable4", theme);
    c.prepare("spr_BackgroundPaper1", sheet);
    for (const char* s : {"spr_BackgroundTable1", "spr_BackgroundDice", "spr_BackgroundResult"}) {
        c.prepare(s, theme);
    }
    c.prepare(game::cellStrip(app), -1);
    // the cells that take the dice, announce a row and wait for the announced entry
    for (const char* s : {"spr_ButtonMainTableA", "spr_ButtonMainTableN", "spr_ButtonMainTableM"}) {
        c.prepare(s, theme);
    }
    for (int look = 0; look <= 4; ++look) c.prepare("spr_ButtonRoll_" + std::to_string(look), -1);
    for (int face = 1; face <= 6; ++face) {
        c.prepare(game::dieFacePicture(app, face, "S"), -1);
        c.prepare(game::dieFacePicture(app, face, "F"), -1);  // rolling
        c.prepare(game::disabledDieFacePicture(app, face), -1);
    }
    c.prepare("spr_DiceRoll_C000_0_S", -1);
    // a frame a theme, for each game type
    for (int four : {0, kThemes}) c.prepare("spr_TableIconHor1", four + theme);
    for (const char* s : {"spr_TableIconH01",
                          "spr_TableIconH02",
                          "spr_TableIconH03",
                          "spr_TableIconH04",
                          "spr_TableIconV01",
                          "spr_TableIconV02",
                          "spr_TableIconV03",
                          "spr_TableIconV04",
                          "spr_TableIconV05",
                          "spr_TableIconV06",
                          "spr_TableIconV07",
                          "spr_CornerIconDiceL",
                          "spr_CornerIconDiceD",
                          "spr_ButtonDiceBack",
                          "spr_ToolbarGameNew1",
                          "spr_ToolbarGameNew4",
                          "spr_ToolbarGameUndo",
                          "spr_ToolbarGameNew1S",
                          "spr_ToolbarGameNew4S",
                          "spr_ToolbarGameUndoS",
                          "spr_BackgroundToolbarN",
                          "spr_ToolbarMenu",
                          "spr_ToolbarText",
                          "spr_ToolbarSettings",
                          "spr_ToolbarHelp",
                          "spr_PlayerLevelFrame",
                          "spr_GameOverCard",
                          "spr_ToolbarPlayerProgressBack",
                          "spr_ToolbarPlayerProgress",
                          "spr_ToolbarGameEventN",
                          "spr_MenuPanel",
                          "spr_MenuToolbarGameBest",
                          "spr_MenuToolbarMessageN",
                          "spr_MenuToolbarSettingsN",
                          "spr_MenuToolbarHelpN",
                          "spr_MenuToolbarDuel",
                          "spr_MenuExit"}) {
        c.prepare(s, -1);
    }
    if (layout::planet(app)) {
        c.prepare("spr_BackgroundResult", theme, 1, 1, kPlanetResultBackAlpha);
        for (float alpha : {kPlanetSumAlpha, kPlanetIdleCellAlpha}) {
            c.prepare(game::cellStrip(app), -1, 1, 1, alpha);
        }
        for (int size = 1; size <= kPlanetSizes; ++size) {
            c.prepare("spr_Planet01", 0, planetScale(size), planetScale(size), planetAlpha(size));
        }
    }
    c.endHeld();
}

void prepareGameBackdrop(App& app, int gameStart) {
    // The screen sets up its game as it is entered; here that is done on the state for a
    // moment and undone.
    const GameState before = app.game;
    app.game.GameStart = gameStart;
    if (gameStart == 1) setUpNewGame(app);
    std::vector<std::unique_ptr<Control>> controls;
    const AddControl add = [&controls](std::unique_ptr<Control> c) {
        controls.push_back(std::move(c));
    };
    makeGameTable(app, add);
    makeGameFront(app, add);
    Random field = app.pf.random.afterNextReseed();
    makePlanetField(app, field, add);
    showPartsOfGameType(app, [&controls](const std::string& name) {
        std::vector<Control*> named;
        for (const auto& c : controls) {
            if (c->name() == name) named.push_back(c.get());
        }
        return named;
    });
    app.engine.prepareFirstFrame(rooms::game, std::move(controls));
    app.game = before;
}

}  // namespace zubrel
