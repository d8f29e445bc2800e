#include "core/shell/Text.h"

#include <algorithm>
#include <cmath>

namespace zubrel {

TextStyle placeStyle(int /*place*/, Color ink, float disc) {
    TextStyle s = lineStyle(Font::Place, ink, HAlign::Center);
    s.maxWidth = disc * 0.74f;  // inside the ring
    // One size for every place from 1 to 999: the size at which three digits fill the
    // ring (a digit of the bold face is 0.7 em wide), and never below the legible floor.
    constexpr float kDigitEm = 0.7f;
    s.maxSize = s.minSize = std::max(16.0f, std::floor(s.maxWidth / (3 * kDigitEm)));
    return s;
}

float sharedSize(const Canvas& canvas, TextStyle style, std::initializer_list<const char*> texts) {
    style.maxSize = 0;
    float size = 0;
    for (const char* t : texts) {
        const float s = canvas.fitText(t, style).size;
        if (s > 0 && (size == 0 || s < size)) size = s;
    }
    return size;
}

TextStyle levelStyle(Color ink, float ring) {
    TextStyle s = lineStyle(Font::Small, ink, HAlign::Center);
    s.maxWidth = ring * 0.72f;  // inside the ring
    return s;
}

std::string core::trim(const std::string& text) {
    const std::size_t last = text.find_last_not_of(' ');
    if (last == std::string::npos) return text;
    return text.substr(0, last + 1);
}

std::string core::entryDate(const App& app, int entry, int gameType) {
    if (gameType != 1 && gameType != 4) return "";
    if (entry < 0 || entry >= kResultListMax) return "";
    const ResultsState& rs = app.results;
    const ResultList& list = rs.ResultOnline == 1 ? (gameType == 1 ? rs.DBSaved1 : rs.DBSaved4)
                                                  : (gameType == 1 ? rs.Saved1 : rs.Saved4);
    const ResultRecord& r = list[static_cast<std::size_t>(entry)];
    return std::to_string(r.SavedDay) + "/" + std::to_string(r.SavedMonth) + "/" +
           std::to_string(r.SavedYear);
}

}  // namespace zubrel
