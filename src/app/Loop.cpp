#include "app/Loop.h"

#include <chrono>

#include "app/Intro.h"
#include "core/Rooms.h"
#include "game/GameAhead.h"
#include "net/ResultsSync.h"
#include "storage/SettingsFile.h"

namespace zubrel {
namespace {

// What painting ahead may take of a frame: half of one at 60 Hz.
constexpr double kPaintAheadMs = 8;
// How often the game screen's first frame is foreseen again once all is composed: what the
// toolbar shows can change on the screens before it (a login, a news marker, a level).
constexpr long long kForeseeAgainFrames = 30;

std::string paintedAheadKey(const App& app) {
    const SettingsState& s = app.settings;
    std::string key = std::to_string(s.SettingsLayoutTheme) + ':' +
                      std::to_string(s.SettingsLayoutLeftRight) + ':' +
                      std::to_string(s.DiceColorSystem);
    for (int c : s.DiceColor) key += ',' + std::to_string(c);
    return key;
}

// Only the welcome screen enters the game screen with GameStart as it stands (a new game
// after start-up); every other way back sets it to 0 first.
int gameStartFrom(const App& app) {
    const std::string& room = app.engine.room();
    return room == kRoomAfterIntro || room == rooms::intro ? app.game.GameStart : 0;
}

// What the still back of the game screen draws follows the look, the language, the game
// type and the game it will show; the game can change only on the screens between.
std::string backdropKey(const App& app, int gameStart) {
    return paintedAheadKey(app) + '/' + app.settings.SettingsLanguage + '/' +
           std::to_string(app.game.GameType) + '/' + std::to_string(gameStart) + '/' +
           app.engine.room();
}

double msSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

}  // namespace

void takeKeyringAnswers(App& app) {
    for (const CredentialOutcome& o : app.pf.credentials.poll()) storage::takeCredential(app, o);
    net::syncAfterKeyring(app);
}

void runFrame(App& app, const std::vector<InputEvent>& input) {
    const std::lock_guard frame(app.frameMutex);
    // In the background nothing is drawn, painted ahead or played.
    if (app.shell.InBackground != 0) return;
    if (app.shell.TexturesLost) {
        app.shell.TexturesLost = false;
        app.pf.canvas.texturesLost();
        // what was painted ahead is gone with them: asked for again below
        app.shell.PaintedAheadFor.clear();
        app.shell.BackdropAheadFor.clear();
    }
    app.pf.dialogs.setLanguage(app.settings.SettingsLanguage);
    // The keyring answers between frames, like the service.
    takeKeyringAnswers(app);
    app.engine.frame(input);
    // The game screen's pictures are painted in the frames before it is first shown, and
    // again after other screens changed the theme, the layout or the dice colours; then the
    // picture of its still back is composed from them.
    const bool outside = app.engine.room() != rooms::game;
    if (outside) {
        std::string key = paintedAheadKey(app);
        if (key != app.shell.PaintedAheadFor) {
            app.shell.PaintedAheadFor = std::move(key);
            prepareGameScreen(app);
        }
        const int gameStart = gameStartFrom(app);
        std::string back = backdropKey(app, gameStart);
        if (back != app.shell.BackdropAheadFor) {
            app.shell.BackdropAheadFor = std::move(back);
            prepareGameBackdrop(app, gameStart);
        }
    }
    const auto start = std::chrono::steady_clock::now();
    if (!app.pf.canvas.paintAhead(kPaintAheadMs)) {
        const double left = kPaintAheadMs - msSince(start);
        // foreseen again only in a frame with nothing left to compose; composed again only
        // where it differs
        if (left > 0 && !app.engine.composeAhead(left) && outside &&
            app.engine.frameCount() % kForeseeAgainFrames == 0)
            prepareGameBackdrop(app, gameStartFrom(app));
    }
}

}  // namespace zubrel
