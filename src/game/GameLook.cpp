#include "game/GameLook.h"

#include <cstdio>

#include "game/Dice.h"
#include "game/GameLayout.h"
#include "game/Table.h"
#include "game/Turn.h"

namespace zubrel {

std::string game::cellStrip(const App& app) {
    return "spr_ButtonMainTable0" + std::to_string(app.settings.SettingsLayoutTheme);
}

Look game::cellLook(const App& app, int column, int row) {
    const int cell = app.game.MainTable[column][row];
    const int theme = app.settings.SettingsLayoutTheme;
    const bool rolled = app.game.NumberRolls > 0;
    const bool waiting = cell == kCodeOpen || cell == kCodeAnnounceable;
    Look l;
    l.sprite = game::cellStrip(app);
    l.x = layout::cellX(app, column);
    l.y = layout::cellY(row);
    if (cell == kCodeLocked) {
        l.frame = 0;
    } else if (waiting && rolled) {
        // A Mark cell's tap announces it; the announced one waits for this turn's entry.
        l.sprite = cell == kCodeAnnounceable ? "spr_ButtonMainTableN"
                   : column == 3             ? "spr_ButtonMainTableM"
                                             : "spr_ButtonMainTableA";
        l.frame = theme;
    } else if (waiting) {
        l.frame = 1;
    } else if (hasValue(cell)) {
        l.frame = 2;
        l.text = cell == 0 && !isSumRow(row) ? "X" : std::to_string(cell);
    }
    if (isSumRow(row)) {
        l.sprite = game::cellStrip(app);
        l.frame = 3;
    }
    if (theme == 3) {
        if (isSumRow(row)) {
            l.alpha = kPlanetSumAlpha;
        } else if (cell == kCodeLocked || (waiting && !rolled)) {
            l.alpha = kPlanetIdleCellAlpha;
        }
    }
    return l;
}

Look game::columnHeadLook(const App& app, int column) {
    Look l;
    l.sprite = "spr_TableIconH0" + std::to_string(column + 1);
    l.frame = app.settings.SettingsLayoutTheme == 1 ? 1 : 0;
    l.x = layout::headX(app, column);
    l.y = layout::kHeadY;
    return l;
}

Look game::tableIconLook(const App& app, int icon) {
    Look l;
    l.sprite = "spr_TableIconV0" + std::to_string(icon + 1);
    l.frame = app.settings.SettingsLayoutTheme == 1 ? 1 : 0;
    l.x = layout::labelX(app);
    l.y = layout::cellY(layout::kLabelSpans[icon].row);
    return l;
}

std::string diceStripName(int color, int face, const std::string& kind) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "spr_DiceRoll_C%03d_%d_%s", color, face, kind.c_str());
    return buf;
}

std::string diceHeldStripName(int color, bool oneColor) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "spr_DiceRoll_C%03d_%s", color, oneColor ? "DL" : "DD");
    return buf;
}

namespace {
int colorOf(const App& app, int face) {
    return app.settings.DiceColor[static_cast<std::size_t>(face)];
}
const std::string kBlankDie = "spr_DiceRoll_C000_0_S";
}  // namespace

std::string game::dieFacePicture(const App& app, int face, const std::string& kind) {
    return diceStripName(colorOf(app, face), face, kind);
}

std::string game::disabledDieFacePicture(const App& app, int face) {
    return diceHeldStripName(colorOf(app, face), app.settings.DiceColorSystem == 1);
}

Look game::dieLook(const App& app, int die) {
    const auto i = static_cast<std::size_t>(die);
    const auto& g = app.game;
    const int face = g.DiceTable[i];
    const bool held = g.DiceTableRollEnable[i] == 0;
    Look l;
    l.x = layout::dieX(app, held);
    l.y = layout::dieY(die, held);
    if (face == kFaceRolling) {
        const int phase = g.DiceRollFaze[i];
        const int previous = g.DiceTableP[i];
        const int final = g.DiceTableF[i];
        if (phase == 1) {
            l.sprite = (g.NumberRolls == 0 || previous < 1)
                           ? kBlankDie
                           : game::dieFacePicture(app, previous, "S");
            l.playing = true;
        } else if (phase == 2) {
            l.sprite = game::dieFacePicture(app, final, "F");
            l.playing = true;
        } else {
            l.sprite = game::dieFacePicture(app, final, "S");
        }
    } else if (face < 1 || g.NumberRolls == 0) {
        l.sprite = kBlankDie;
    } else if (held) {
        l.sprite = game::disabledDieFacePicture(app, face);
        l.frame = face - 1;
    } else {
        l.sprite = game::dieFacePicture(app, face, "S");
    }
    return l;
}

Look game::dieButtonLook(const App& app, int die) {
    Look l;
    l.sprite = "spr_ButtonDiceBack";
    l.frame = app.game.DiceTableRollEnable[static_cast<std::size_t>(die)] == 0 ? 0 : 1;
    l.x = layout::dieBackX(app);
    l.y = layout::dieBackY(die);
    return l;
}

bool game::rollButtonDisabled(const App& app) {
    const auto& g = app.game;
    const bool mustAnnounce =
        game::freeColumnsFilled(app) == 1 && g.NumberRolls == 1 && g.Napoved == 0;
    return g.NumberRolls >= 3 || game::isComplete(app) || mustAnnounce;
}

bool tournamentGameOpen(const App& app, int type) {
    const auto& t = app.tournament;
    for (int k = 0; k < t.TournamentPlayerCount && k < static_cast<int>(t.TournamentPlayer.size());
         ++k) {
        const auto& e = t.TournamentPlayer[static_cast<std::size_t>(k)];
        if (e.TournamentPlayerStatus != 1 || e.TournamentPlayerGamesLeft <= 0) continue;
        const int id = e.TournamentPlayerLocalID;
        if (id < 0 || id >= static_cast<int>(t.Tournaments.size())) continue;
        const auto& rec = t.Tournaments[static_cast<std::size_t>(id)];
        if (rec.TournamentStatus == 1 && rec.TournamentType == type) return true;
    }
    return false;
}

}  // namespace zubrel
