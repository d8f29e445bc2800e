#include "app/Loop.h"

namespace zubrel {

void runFrame(App& app, const std::vector<InputEvent>& input) {
    app.pf.dialogs.setLanguage(app.settings.SettingsLanguage);
    app.engine.frame(input);
}

}  // namespace zubrel
