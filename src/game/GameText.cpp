#include "game/GameText.h"

#include <cstdio>

#include "rules/Rules.h"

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

struct RowWords {
    const char *nameEn, *nameSl, *ruleEn, *ruleSl;
};

// A rule's %d stand for its numbers, in order (kRuleNumbers).
constexpr RowWords kRowWords[17] = {
    {"Ones", "Enke", "The dice showing 1 count: 1 point each.",
     "Štejejo kocke, ki kažejo 1: vsaka prinese 1 točko."},
    {"Twos", "Dvojke", "The dice showing 2 count: 2 points each.",
     "Štejejo kocke, ki kažejo 2: vsaka prinese 2 točki."},
    {"Threes", "Trojke", "The dice showing 3 count: 3 points each.",
     "Štejejo kocke, ki kažejo 3: vsaka prinese 3 točke."},
    {"Fours", "Štirke", "The dice showing 4 count: 4 points each.",
     "Štejejo kocke, ki kažejo 4: vsaka prinese 4 točke."},
    {"Fives", "Petke", "The dice showing 5 count: 5 points each.",
     "Štejejo kocke, ki kažejo 5: vsaka prinese 5 točk."},
    {"Sixes", "Šestke", "The dice showing 6 count: 6 points each.",
     "Štejejo kocke, ki kažejo 6: vsaka prinese 6 točk."},
    {"First sum", "Prva vsota", "Ones to Sixes added up; at %d or more, %d points more.",
     "Seštevek enk do šestk; pri %d ali več še %d točk."},
    {"Maximum", "Maksimum", "The sum of all five dice: aim high.",
     "Vsota vseh petih kock: čim več."},
    {"Minimum", "Minimum", "The sum of all five dice: aim low.",
     "Vsota vseh petih kock: čim manj."},
    {"Second sum", "Druga vsota", "Ones × (Maximum − Minimum), once all three are entered.",
     "Enke × (maksimum − minimum), ko so vpisane vse tri."},
    {"Tris", "Tris", "Three of a kind: the face × 3 + %d; else 0.",
     "Tri enake kocke: število × 3 + %d; sicer 0."},
    {"Straight", "Straight", "1 to 5 scores %d, 2 to 6 scores %d; else 0.",
     "1 do 5 da %d, 2 do 6 da %d; sicer 0."},
    {"Full", "Full", "A pair and three of a kind: the pair × 2 + the three × 3 + %d; else 0.",
     "Par in tri enake: par × 2 + trojka × 3 + %d; sicer 0."},
    {"Poker", "Poker", "Four of a kind: the face × 4 + %d; else 0.",
     "Štiri enake kocke: število × 4 + %d; sicer 0."},
    {"Zubrel", "Zubrel", "Five of a kind: the face × 5 + %d; else 0.",
     "Pet enakih kock: število × 5 + %d; sicer 0."},
    {"Third sum", "Tretja vsota", "Tris + Straight + Full + Poker + Zubrel.",
     "Tris + straight + full + poker + zubrel."},
    {"Total sum", "Skupna vsota", "First + Second + Third sum of the column.",
     "Prva + druga + tretja vsota stolpca."},
};

struct RuleNumbers {
    int a = 0, b = 0;
};
constexpr RuleNumbers kRuleNumbers[17] = {
    {},
    {},
    {},
    {},
    {},
    {},
    {rules::kFirstSumThreshold, rules::kFirstSumBonus},
    {},
    {},
    {},
    {rules::kTrisBonus},
    {rules::kLowStraight, rules::kHighStraight},
    {rules::kFullBonus},
    {rules::kPokerBonus},
    {rules::kZubrelBonus},
    {},
    {},
};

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

std::string rowName(int row, bool sl) {
    if (row < 0 || row >= 17) return {};
    return sl ? kRowWords[row].nameSl : kRowWords[row].nameEn;
}

std::string rowRule(int row, bool sl) {
    if (row < 0 || row >= 17) return {};
    const char* format = sl ? kRowWords[row].ruleSl : kRowWords[row].ruleEn;
    char out[160];
    std::snprintf(out, sizeof out, format, kRuleNumbers[row].a, kRuleNumbers[row].b);
    return out;
}

std::string justForFunLabel(const App& app) {
    return slovenian(app) ? "Samo za zabavo" : "Just for fun";
}

}  // namespace zubrel
