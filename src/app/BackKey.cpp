#include "app/BackKey.h"

#include <memory>

#include "core/Rooms.h"
#include "platform/Keys.h"

namespace zubrel {
namespace {

struct BackTap {
    const char* control;
    float fx, fy;  // where on it: a shade closes only when tapped off its panel
};

constexpr BackTap kBackTaps[] = {
    {"DialogMessage2ButtonContinue", 0.5f, 0.5f},
    {"DialogMessageNewForFun", 0.5f, 0.5f},
    {"SettingsFullScreenBack", 0.98f, 0.98f},
    {"BackgroundToolbarExt", 0.98f, 0.98f},
    {"RankDetailsBack", 0.5f, 0.5f},
    {"ToolbarResultCancel", 0.5f, 0.5f},
    {"ToolbarBestDetailsCancel", 0.5f, 0.5f},
    {"ToolbarRankCancel", 0.5f, 0.5f},
    {"ToolbarStarsCancel", 0.5f, 0.5f},
    {"ToolbarProgressCancel", 0.5f, 0.5f},
    {"ToolbarTournamentCancel", 0.5f, 0.5f},
    {"MessagesBack", 0.5f, 0.5f},
    {"ToolbarSettingsCancel", 0.5f, 0.5f},
    {"ToolbarHelpMainCancel", 0.5f, 0.5f},
    {"ToolbarHelpRDBack", 0.5f, 0.5f},
    {"ToolbarHelpSTBack", 0.5f, 0.5f},
    {"ToolbarHelpTCBack", 0.5f, 0.5f},
    {"ToolbarHelpTRBack", 0.5f, 0.5f},
    {"ToolbarHelpTRDBack", 0.5f, 0.5f},
    {"ToolbarHelpBPBack", 0.5f, 0.5f},
    {"ToolbarPlayerCancel", 0.5f, 0.5f},
    {"InfoXPCancel", 0.5f, 0.5f},
};

class BackKey final : public Control {
  public:
    explicit BackKey(App& app) : Control("BackKey"), app_(app) {
        persistent = true;
        width = height = 0;
        depth = kDepthApp;  // over every shade, which it closes
    }
    bool onKey(int code) override {
        if (code != keys::Escape) return false;
        for (const BackTap& t : kBackTaps) {
            if (app_.engine.tapFromKey(t.control, 0, t.fx, t.fy)) return true;
        }
        return false;
    }

  private:
    App& app_;
};

}  // namespace

void registerBackKey(App& app) {
    app.engine.extendRoom(rooms::intro, [&app](Engine& e) {
        if (!e.findFirst("BackKey")) e.add(std::make_unique<BackKey>(app));
    });
}

}  // namespace zubrel
