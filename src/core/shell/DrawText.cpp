#include "core/shell/DrawText.h"

#include "core/shell/Text.h"

namespace zubrel {
namespace {

struct Label {
    const char* key;
    const char* en;
    const char* sl;
};

constexpr Label kLabels[] = {
    {"Not started yet", "Not started yet", "Se še ni začel"},
    {"Please join", "Please join", "Prosim vstopi"},
    {"Playing", "Playing", "Igra"},
    {"Joined", "Joined", "Vključen"},
    {"Left", "Left", "Zapustil"},
    {"Done", "Done", "Končal"},
    {"Your score", "Your score", "Tvoj rezultat"},
    {"You did not play", "You did not play", "Nisi igral"},
    {"Join", "Join", "Vstop"},
    {"No stars yet", "No stars yet for this type of game", "Ni še zvezdic za to vrsto igre"},
};

}  // namespace

std::string statusLabel(const App& app, const std::string& key) {
    for (const Label& l : kLabels) {
        if (key == l.key) return tr(app, l.en, l.sl);
    }
    return "";
}

void core::drawText(const App& app, Canvas& canvas, float x, float y, const std::string& key,
                    const TextStyle& style) {
    const std::string text = statusLabel(app, key);
    if (!text.empty()) canvas.drawText(text, x, y, style);
}

}  // namespace zubrel
