#include "core/shell/Text.h"

#include <algorithm>

namespace zubrel {

TextStyle placeStyle(int place, Color ink, float disc) {
    TextStyle s = lineStyle(place <= 99 ? Font::Place : Font::Small, ink, HAlign::Center);
    s.maxWidth = disc * 0.74f;  // inside the ring
    return s;
}

TextStyle levelStyle(Color ink, float ring) {
    TextStyle s = lineStyle(Font::Small, ink, HAlign::Center);
    s.maxWidth = ring * 0.72f;  // inside the ring
    return s;
}

std::string script_trim(const std::string& text) {
    const std::size_t last = text.find_last_not_of(' ');
    if (last == std::string::npos) return text;
    return text.substr(0, last + 1);
}

std::string script_Date(const App& app, int entry, int gameType) {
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
