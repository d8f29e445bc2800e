#include "game/RunningGameKeeper.h"

#include <string>

#include "core/Rooms.h"
#include "core/shell/Text.h"
#include "game/Dice.h"
#include "game/Turn.h"

namespace zubrel {
namespace {

int placeOf(const App& app, int zpn) {
    for (int i = 0; i < PlayerState::kOthers; ++i) {
        if (zpn > 0 && app.player.PlayersOther[static_cast<std::size_t>(i)].PlayersOtherID == zpn)
            return i;
    }
    return -1;
}

bool unregistered(const App& app) {
    return app.player.PlayerZPN == -1 || app.player.PlayerZPN == 0;
}

}  // namespace

RunningGameKeeper::RunningGameKeeper(App& app) : GameControl("RunningGameKeeper", app) {
    width = height = 0;
}

RunningGameKeeper::Owner RunningGameKeeper::owner(const RunningGame& game) const {
    if (game.PlayerZPN == 0 || game.PlayerZPN == app_.player.PlayerZPN) return Owner::Current;
    const bool here = app_.hooks.pickPlayer && placeOf(app_, game.PlayerZPN) != -1;
    return here ? Owner::Other : Owner::Away;
}

bool RunningGameKeeper::offer() {
    RunningGame kept;
    switch (game::readRunningGame(app_, kept)) {
        case RunningGameFound::None:
            return false;
        case RunningGameFound::Damaged:
            app_.pf.dialogs.showMessage(
                tr(app_, "The game left unfinished could not be read.#A new game starts.",
                   "Nedokončane igre ni bilo mogoče prebrati.#Začne se nova igra."));
            return false;
        case RunningGameFound::Game:
            break;
    }
    kept.apply(app_);
    app_.game.GameStart = 0;
    const bool done = kept.complete();
    std::string text;
    switch (owner(kept)) {
        case Owner::Current:
            if (unregistered(app_)) {
                text =
                    done
                        ? tr(app_, "Your last game ended but was not saved.#Save it now?",
                             "Tvoja zadnja igra je končana, a ni shranjena.#Jo shranim zdaj?")
                        : tr(app_, "Continue the game you left?#Answering No starts a new game.",
                             "Želiš nadaljevati prekinjeno igro?#Z odgovorom Ne začneš novo igro.");
            } else {
                const std::string& name = app_.player.PlayerName;
                text =
                    done
                        ? name + tr(app_, ", your last game ended but was not saved.#Save it now?",
                                    ", tvoja zadnja igra je končana, a ni shranjena.#Jo "
                                    "shranim zdaj?")
                        : name + tr(app_,
                                    ", continue the game you left?#Answering No starts a new game.",
                                    ", želiš nadaljevati prekinjeno igro?#Z odgovorom Ne začneš "
                                    "novo igro.");
            }
            break;
        case Owner::Other: {
            const std::string& name = kept.PlayerName;
            text = done ? tr(app_, "The last game of ", "Zadnja igra igralca ") + name +
                              tr(app_, " ended but was not saved.#Answering Yes switches to ",
                                 " je končana, a ni shranjena.#Z odgovorom Da izbereš igralca ") +
                              name + tr(app_, " and saves it.", " in jo shraniš.")
                        : tr(app_, "Continue the game ", "Želiš nadaljevati igro igralca ") + name +
                              tr(app_, " left?#Answering Yes switches to ",
                                 "?#Z odgovorom Da izbereš igralca ") +
                              name +
                              tr(app_, ".#Answering No starts a new game.",
                                 ".#Z odgovorom Ne začneš novo igro.");
            break;
        }
        case Owner::Away: {
            const std::string& name = kept.PlayerName;
            text = tr(app_, "The game of ", "Igra igralca ") + name +
                   (done ? tr(app_, " ended but was not saved,", " je končana, a ni shranjena,")
                         : tr(app_, " was left unfinished,", " je ostala nedokončana,")) +
                   tr(app_, "#and the player is not on this device.",
                      "#igralca pa ni na tej napravi.") +
                   (done ? tr(app_, "#Save it as your game, just for fun?",
                              "#Jo shranim kot tvojo igro, samo za zabavo?")
                         : tr(app_,
                              "#Continue it as your game, just for fun?#Answering No starts a new "
                              "game.",
                              "#Jo nadaljuješ kot svojo igro, samo za zabavo?#Z odgovorom Ne "
                              "začneš novo igro."));
            break;
        }
    }
    question_ = app_.pf.dialogs.question(text);
    // asked while its room is being made, before the engine has taken the control
    app_.engine.answers().await(question_, &question_, &asker(),
                                [this](const DialogAnswer& a) { answered(a); });
    kept_ = kept;
    last_ = kept;
    return true;
}

void RunningGameKeeper::accepted(const RunningGame& kept) {
    RunningGame game = kept;
    switch (owner(kept)) {
        case Owner::Current:
            break;
        case Owner::Other:
            // Its tournament game is that player's: it goes on under that player.
            app_.hooks.pickPlayer(app_, placeOf(app_, kept.PlayerZPN));
            break;
        case Owner::Away:
            // Nobody here may play that player's tournament game: an ordinary game now.
            game.TournamentGameID = 0;
            game.TournamentIForGame = -1;
            break;
    }
    game.applyTournament(app_);
    if (game.complete()) game::openSaveDialog(app_);
}

void RunningGameKeeper::answered(const DialogAnswer& answer) {
    question_ = -1;
    if (answer.dismissed) {
        // Not answered: the game and its file stay as they are (not even rewritten for
        // the current player), and the next Play asks again.
        leaving_ = true;
        app_.game.GameStart = 1;
        app_.engine.gotoRoom(rooms::welcome);
        return;
    }
    if (answer.ok) {
        if (kept_) accepted(*kept_);
        return;
    }
    // Declined: the kept game goes, tournament game or not, and a new one starts.
    app_.tournament.TournamentPlay = app_.net.TournamentGameLocalID != 0 ? 1 : 0;
    app_.game.GameStart = 1;
    game::start(app_);
}

void RunningGameKeeper::keepNow() {
    last_.reset();
    onStep();
}

void RunningGameKeeper::onStep() {
    if (asking() || leaving_) return;
    // A duel is not kept: the file goes, and nothing of the duel is written.
    if (app_.duel.DuelOn == 1) {
        if (!duelForgot_) game::forgetRunningGame(app_);
        duelForgot_ = true;
        last_.reset();
        return;
    }
    duelForgot_ = false;
    for (int face : app_.game.DiceTable) {
        if (face == kFaceRolling) return;
    }
    RunningGame now = RunningGame::capture(app_);
    if (!now.complete()) app_.game.GameSaved = 0;
    if (last_ && *last_ == now) return;
    last_ = now;
    if (now.complete() && app_.game.GameSaved == 1) {
        game::forgetRunningGame(app_);
    } else {
        game::keepRunningGame(app_, now);
    }
}

}  // namespace zubrel
