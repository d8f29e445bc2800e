#include "help/HelpRows.h"

#include "core/shell/Text.h"
#include "help/HelpWrap.h"

namespace zubrel {
namespace {

struct Row {
    const char* en;
    const char* sl;
    const char* explainEn;
    const char* explainSl;
    const char* example;
    float scale;
};

// Names as the score table calls them; the explanations state the scoring rules.
constexpr Row kRows[kHelpRows] = {
    {"Ones", "Enke", "Counts only the dice that show 1: 1 point for each of them.",
     "Šteje le kocke, ki kažejo 1: vsaka prinese 1 točko.", "4 x 1 = 4", 0.45f},
    {"Twos", "Dvojke", "Counts only the dice that show 2: 2 points for each of them.",
     "Šteje le kocke, ki kažejo 2: vsaka prinese 2 točki.", "2 x 2 = 4", 0.45f},
    {"Threes", "Trojke", "Counts only the dice that show 3: 3 points for each of them.",
     "Šteje le kocke, ki kažejo 3: vsaka prinese 3 točke.", "4 x 3 = 12", 0.45f},
    {"Fours", "Štirke", "Counts only the dice that show 4: 4 points for each of them.",
     "Šteje le kocke, ki kažejo 4: vsaka prinese 4 točke.", "3 x 4 = 12", 0.45f},
    {"Fives", "Petke", "Counts only the dice that show 5: 5 points for each of them.",
     "Šteje le kocke, ki kažejo 5: vsaka prinese 5 točk.", "3 x 5 = 15", 0.45f},
    {"Sixes", "Šestke", "Counts only the dice that show 6: 6 points for each of them.",
     "Šteje le kocke, ki kažejo 6: vsaka prinese 6 točk.", "4 x 6 = 24", 0.45f},
    {"First sum", "Prva vsota",
     "The sum of Ones to Sixes. When it reaches 60 or more, a bonus of 30 points is added.",
     "Vsota enk do šestk. Č"
     "e doseže 60 ali več, "
     "dobiš še 30 točk dodatka.",
     "3+6+9+12+15+18 = 63+30 = 93", 0.65f},
    {"Maximum", "Maksimum", "The sum of all five dice. Aim for a total as high as you can.",
     "Vsota vseh petih kock. Cilj je čim večji seštevek.", "5 + 6 + 6 + 4 + 5 = 26", 0.45f},
    {"Minimum", "Minimum", "The sum of all five dice. Aim for a total as low as you can.",
     "Vsota vseh petih kock. Cilj je čim manjši seštevek.", "1 + 2 + 2 + 1 + 1 = 7", 0.45f},
    {"Second sum", "Druga vsota",
     "Ones times the difference of Maximum and Minimum. It counts once all three are "
     "filled, and it is negative when Minimum is the larger.",
     "Enke, pomnožene z razliko maksimuma in minimuma. Šteje, ko so vpisane "
     "vse tri, in je negativna, če je minimum večji.",
     "3 * (26 - 9) = 3 * 17 = 51", 0.85f},
    {"Tris", "Tris",
     "Three dice with the same number: their sum plus a bonus of 10 points. Only three dice "
     "count, even with four or five alike. Without three alike the row scores 0.",
     "Tri kocke z enakim številom: njihova vsota in še 10 točk "
     "dodatka. Štejejo le tri kocke, tudi če so enake štiri ali "
     "pet. Brez treh enakih je vpis 0.",
     "3 x 5 = 15 + 10 = 25", 1.0f},
    {"Straight", "Straight",
     "Five dice in a row: 1 to 5 scores 15 + 20 = 35, 2 to 6 scores 20 + 20 = 40. Any "
     "other dice score 0.",
     "Pet zaporednih kock: 1 do 5 da 15 + 20 = 35, 2 do 6 da 20 + 20 = 40. Vse druge kocke "
     "dajo 0.",
     "1 + 2 + 3 + 4 + 5 = 15 + 20 = 35", 0.85f},
    {"Full", "Full",
     "Three dice of one number and two of another: their sum plus a bonus of 30 points. "
     "Five alike are not a Full and score 0.",
     "Tri kocke z enim in dve z drugim številom: njihova vsota in še 30 "
     "točk dodatka. Pet enakih kock ni full in da 0.",
     "5 + 5 + 5 + 2 + 2 = 19 + 30 = 49", 0.85f},
    {"Poker", "Poker",
     "Four dice with the same number: their sum plus a bonus of 40 points. Only four dice "
     "count, even with five alike. Without four alike the row scores 0.",
     "Štiri kocke z enakim številom: njihova vsota in še 40 "
     "točk dodatka. Štejejo le štiri kocke, tudi če je "
     "enakih pet. Brez štirih enakih je vpis 0.",
     "4 + 4 + 4 + 4 = 16 + 40 = 56", 1.0f},
    {"Zubrel", "Zubrel",
     "All five dice with the same number: their sum plus a bonus of 50 points. Any other "
     "dice score 0.",
     "Vseh pet kock z enakim številom: njihova vsota in še 50 točk "
     "dodatka. Vse druge kocke dajo 0.",
     "6 + 6 + 6 + 6 + 6 = 30 + 50 = 80", 0.85f},
    {"Third sum", "Tretja vsota", "The sum of Tris, Straight, Full, Poker and Zubrel.",
     "Vsota trisa, straighta, fulla, pokra in zubrela.", "19 + 40 + 52 + 64 + 80 = 255", 0.45f},
    {"Total sum", "Skupna vsota", "First sum + Second sum + Third sum of the column.",
     "Prva + druga + tretja vsota stolpca.", "98 + 48 + 247 = 393", 0.45f},
};

const Row* row(int n) {
    return n >= 1 && n <= kHelpRows ? &kRows[n - 1] : nullptr;
}

}  // namespace

std::string helpRowName(const App& app, int n) {
    const Row* r = row(n);
    return r ? tr(app, r->en, r->sl) : "";
}

std::string helpRowTitle(const App& app, int n) {
    if (!row(n)) return tr(app, "Help", "Pomoč");
    return tr(app, "Help - ", "Pomoč - ") + helpLower(helpRowName(app, n));
}

std::string helpRowExplanation(const App& app, int n) {
    const Row* r = row(n);
    return r ? tr(app, r->explainEn, r->explainSl) : "";
}

std::string helpRowExample(int n) {
    const Row* r = row(n);
    return r ? r->example : "";
}

float helpRowBoxScale(int n) {
    const Row* r = row(n);
    return r ? r->scale : 0.45f;
}

float helpRowExampleY(int n) {
    const float s = helpRowBoxScale(n);
    if (s >= 1.0f) return 396;
    if (s >= 0.85f) return 372;
    if (s >= 0.65f) return 336;
    return 300;
}

}  // namespace zubrel
