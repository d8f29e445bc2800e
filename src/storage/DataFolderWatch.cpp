/*
 * Follows failed writes through the whole run: one message when a streak begins, a new try at
 * intervals, and one message when everything is stored. DataFolderFault holds the path that opened
 * the streak and is empty outside one, which is how the control tells a new streak from a running
 * one. Quitting goes through mayQuit, which tries the writes once more and asks the player before
 * changes are lost.
 */
#include "storage/DataFolderWatch.h"

#include <memory>

#include "core/Rooms.h"
#include "core/shell/Text.h"
#include "storage/WriteFaultText.h"

namespace zubrel {
namespace {

bool slovenian(const App& app) {
    return app.settings.SettingsLanguage == "SL";
}

std::string faultNotice(const App& app) {
    const WriteFault& f = app.pf.files.lastFault();
    const bool sl = slovenian(app);
    const std::string why = writeFaultReason(f.error, sl);
    const std::string what = writeFaultRemedy(f.error, sl);
    if (sl)
        return "Igre ni bilo mogoče shraniti#v " + f.path + ":#" + why + ".#" + what +
               ":#Zubrel jo hrani in poskusi znova#vsakih 10 sekund.";
    return "The game could not be stored#in " + f.path + ":#" + why + ".#" + what +
           ":#Zubrel keeps it and tries again#every 10 seconds.";
}

// Reads DataFolderFault, so it must be called before the streak is cleared.
std::string storedNotice(const App& app) {
    const std::string dir = folderOf(app.shell.DataFolderFault);
    return slovenian(app) ? "Igra je zdaj shranjena#v " + dir + "."
                          : "The game is stored now#in " + dir + ".";
}

std::string quitQuestion(const App& app) {
    const WriteFault& f = app.pf.files.lastFault();
    const bool sl = slovenian(app);
    const std::string why = writeFaultReason(f.error, sl);
    if (sl)
        return "Nekatere spremembe niso shranjene#v " + f.path + ":#" + why +
               ".#Vseeno končaj in jih izgubi?";
    return "Some changes are not stored#in " + f.path + ":#" + why + ".#Quit anyway and lose them?";
}

// Lives for the whole run, so that the streak of failed writes is followed on every screen.
class DataFolderWatch final : public Control {
  public:
    explicit DataFolderWatch(App& app) : Control("DataFolderWatch"), app_(app) {
        persistent = true;
        visible = false;
    }

    void onStep() override {
        Files& files = app_.pf.files;
        ShellState& s = app_.shell;
        const long long now = app_.engine.frameCount();
        if (files.unwritten() && s.DataFolderFault.empty()) {
            // a new streak: told once, tried again from now on
            s.DataFolderFault = files.lastFault().path;
            // Counting starts at the first fault, so the first new try comes a full
            // kUnwrittenRetryFrames later.
            s.DataFolderRetryFrame = now;
            app_.pf.dialogs.showMessage(faultNotice(app_));
            return;
        }
        if (files.unwritten() && now - s.DataFolderRetryFrame >= kUnwrittenRetryFrames) {
            s.DataFolderRetryFrame = now;
            files.retryUnwritten();
        }
        // Tested after the retry and not as its else branch, so a retry that succeeds is reported
        // in the same step. Clearing the path also lets the next fault be told as a new streak.
        if (!files.unwritten() && !s.DataFolderFault.empty()) {
            app_.pf.dialogs.showMessage(storedNotice(app_));
            s.DataFolderFault.clear();
        }
    }

    void onDraw(Canvas&) override {}

  private:
    App& app_;
};

}  // namespace

void registerDataFolderWatch(App& app) {
    app.engine.extendRoom(rooms::intro, [&app](Engine& e) {
        // The control is persistent, so coming back to the intro room can find it still there; a
        // second one would retry and report alongside it.
        if (e.findFirst("DataFolderWatch")) return;
        e.add(std::make_unique<DataFolderWatch>(app));
    });
    app.engine.mayQuit = [&app] { return storage::mayQuit(app); };
}

bool storage::mayQuit(App& app) {
    Files& files = app.pf.files;
    ShellState& s = app.shell;
    if (!files.unwritten() || s.DataFolderQuitAnyway) return true;
    if (files.retryUnwritten()) return true;
    // An id of 0 or more means the question is still open. Another attempt to quit is refused
    // without asking twice.
    if (s.DataFolderQuitQuestion >= 0) return false;
    // Answered on whatever screen is shown by then.
    s.DataFolderQuitQuestion = app.pf.dialogs.question(quitQuestion(app));
    app.engine.answers().await(s.DataFolderQuitQuestion, &s.DataFolderQuitQuestion, nullptr,
                               [&app](const DialogAnswer& answer) {
                                   app.shell.DataFolderQuitQuestion = -1;
                                   // After a refusal the id is already back at -1, so a later
                                   // attempt to quit asks again.
                                   if (!answer.ok) return;
                                   app.shell.DataFolderQuitAnyway = 1;
                                   app.engine.quit();
                               });
    // Refused for now, as the answer comes later. If it is yes, the callback sets
    // DataFolderQuitAnyway before calling quit, so the next check passes at its first test.
    return false;
}

// The reason is asked for in English whatever language is set, to match the rest of the line.
std::string storage::unstoredLine(const App& app) {
    const WriteFault& f = app.pf.files.lastFault();
    return "ended with changes not stored in " + f.path + ": " + writeFaultReason(f.error, false);
}

}  // namespace zubrel
