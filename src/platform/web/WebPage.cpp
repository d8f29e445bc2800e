#include "platform/web/WebPage.h"

#include <emscripten.h>

namespace zubrel::web {

void saveDataFolder() {
    EM_ASM({
        if (Module.zubrelSave) Module.zubrelSave();
    });
}

void setTextEntry(bool open) {
    EM_ASM(
        {
            if (Module.zubrelTextEntry) Module.zubrelTextEntry($0 != 0);
        },
        open ? 1 : 0);
}

void noteFrame(double ms) {
    EM_ASM(
        {
            if (Module.zubrelFrame) Module.zubrelFrame($0);
        },
        ms);
}

void gameEnded() {
    EM_ASM({
        if (Module.zubrelEnded) Module.zubrelEnded();
    });
}

}  // namespace zubrel::web
