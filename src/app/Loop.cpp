#include "app/Loop.h"

#include "game/GameAhead.h"
#include "net/ResultsSync.h"
#include "storage/SettingsFile.h"

namespace zubrel {
namespace {

// What painting ahead may take of a frame: half of one at 60 Hz.
constexpr double kPaintAheadMs = 8;

std::string paintedAheadKey(const App& app) {
    const SettingsState& s = app.settings;
    std::string key =
        std::to_string(s.SettingsLayoutTheme) + ':' + std::to_string(s.DiceColorSystem);
    for (int c : s.DiceColor) key += ',' + std::to_string(c);
    return key;
}

}  // namespace

void takeKeyringAnswers(App& app) {
    for (const CredentialOutcome& o : app.pf.credentials.poll()) script_GameTakeCredential(app, o);
    script_ResultsSyncAfterKeyring(app);
}

void runFrame(App& app, const std::vector<InputEvent>& input) {
    app.pf.dialogs.setLanguage(app.settings.SettingsLanguage);
    // The keyring answers between frames, like the service.
    takeKeyringAnswers(app);
    app.engine.frame(input);
    // The game screen's pictures are painted in the frames before it is first shown, and
    // again after other screens changed the theme or the dice colours.
    if (app.engine.room() != "room_Game") {
        std::string key = paintedAheadKey(app);
        if (key != app.shell.PaintedAheadFor) {
            app.shell.PaintedAheadFor = std::move(key);
            prepareGameScreen(app);
        }
    }
    app.pf.canvas.paintAhead(kPaintAheadMs);
}

}  // namespace zubrel
