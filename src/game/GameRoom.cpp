#include "game/GameRoom.h"

#include <memory>

#include "core/Rooms.h"
#include "game/BestPlay.h"
#include "game/ButtonDice.h"
#include "game/ButtonDiceBack.h"
#include "game/ButtonRoll.h"
#include "game/CornerIcon.h"
#include "game/DialogMessageNewForFun.h"
#include "game/Dice.h"
#include "game/GameBackground.h"
#include "game/GameHint.h"
#include "game/GameKeys.h"
#include "game/GameOverNotice.h"
#include "game/Planet.h"
#include "game/ResultTotal.h"
#include "game/RuleCard.h"
#include "game/RunningGameKeeper.h"
#include "game/TableButton.h"
#include "game/TableIconHead.h"
#include "game/TableIconHor1.h"
#include "game/TableIconRow.h"
#include "game/ToolbarGameNew.h"
#include "game/ToolbarGameUndo.h"
#include "game/Turn.h"

namespace zubrel {

void registerGameRoom(App& app) {
    app.engine.registerRoom(rooms::game, [&app](Engine& e) {
        app.pf.random.randomize();
        const AddControl add = [&e](std::unique_ptr<Control> c) { e.add(std::move(c)); };
        makeGameTable(app, add);
        makeGameFront(app, add);
        e.add(std::make_unique<DialogMessageNewForFun>(app));
        e.add(std::make_unique<GameKeys>(app));
        e.add(std::make_unique<TableRuleCard>(app));
        game::loadBestPlay(app);

        // A game cut short in an earlier run is offered before a new one replaces it.
        auto keeper = std::make_unique<RunningGameKeeper>(app);
        if (app.game.GameStart == 1 && keeper->offer()) {
            game::updateCellControls(app);
        } else {
            game::start(app);
            game::offerMissedSave(app);
        }
        e.add(std::move(keeper));
        makePlanetField(app, app.pf.random, add);
    });
}

void makeGameTable(App& app, const AddControl& add) {
    for (auto kind : {GameBackground::Screen, GameBackground::Dice, GameBackground::ResultBack,
                      GameBackground::Paper1, GameBackground::Paper4, GameBackground::Table1,
                      GameBackground::Table4}) {
        add(std::make_unique<GameBackground>(app, kind));
    }
    add(std::make_unique<TableIconHor1>(app));
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 17; ++r) add(std::make_unique<TableButton>(app, c, r));
        add(std::make_unique<TableIconHead>(app, c));
    }
    for (int i = 0; i < 7; ++i) add(std::make_unique<TableIconRow>(app, i));
    for (int r = 0; r < 17; ++r) add(std::make_unique<TableRowName>(app, r));
}

void makeGameFront(App& app, const AddControl& add) {
    add(std::make_unique<CornerIcon>(app));
    add(std::make_unique<ResultTotal>(app));
    add(std::make_unique<ButtonRoll>(app));
    for (int i = 0; i < kDice; ++i) {
        add(std::make_unique<ButtonDiceBack>(app, i));
        add(std::make_unique<ButtonDice>(app, i));
    }
    add(std::make_unique<GameOverNotice>(app));
    add(std::make_unique<GameHint>(app));
    for (const auto& inst : ToolbarGameNew::kInstances)
        add(std::make_unique<ToolbarGameNew>(app, inst));
    add(std::make_unique<ToolbarGameUndo>(app, true));
    add(std::make_unique<ToolbarGameUndo>(app, false));
}

void makePlanetField(App& app, Random& random, const AddControl& add) {
    for (int i = 0; i < kPlanets; ++i) add(std::make_unique<Planet>(app, random));
}

}  // namespace zubrel
