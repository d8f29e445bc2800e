#include "game/GameText.h"

namespace zubrel {
namespace {

constexpr const char* kRowsEN[17] = {"Ones", "Twos",  "Threes", "Fours", "Fives", "Sixes",
                                     "Sum",  "Max",   "Min",    "Sum",   "Tris",  "Straight",
                                     "Full", "Poker", "Zubrel", "Sum",   "Total"};
constexpr const char* kRowsSL[17] = {"Enke",
                                     "Dvojke",
                                     "Trojke",
                                     "\xC5\xA0tirke",
                                     "Petke",
                                     "\xC5\xA0"
                                     "estke",
                                     "Vsota",
                                     "Maks",
                                     "Min",
                                     "Vsota",
                                     "Tris",
                                     "Straight",
                                     "Full",
                                     "Poker",
                                     "Zubrel",
                                     "Vsota",
                                     "Skupaj"};

bool slovenian(const App& app) {
    return app.settings.SettingsLanguage == "SL";
}

}  // namespace

std::string rowShortName(int row, bool sl) {
    if (row < 0 || row >= 17) return {};
    return sl ? kRowsSL[row] : kRowsEN[row];
}

std::string rowShortName(const App& app, int row) {
    return rowShortName(row, slovenian(app));
}

std::string justForFunLabel(const App& app) {
    return slovenian(app) ? "Samo za zabavo" : "Just for fun";
}

}  // namespace zubrel
