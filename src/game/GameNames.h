#pragma once
// Names of the game screen's controls that come in rows.
#include <cstdio>
#include <string>

namespace zubrel {

// "Button_2_14": the column as one digit, the row as two.
inline std::string cellName(int column, int row) {
    char two[4];
    std::snprintf(two, sizeof two, "%02d", row % 100);
    return "Button_" + std::to_string(column) + "_" + two;
}
inline std::string diceName(int die) {
    return "ButtonDice_" + std::to_string(die);
}
inline std::string diceBackName(int die) {
    return "ButtonDice_back_" + std::to_string(die);
}

}  // namespace zubrel
