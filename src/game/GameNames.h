#pragma once
// Names of the game screen's controls that come in rows.
#include <cstdio>
#include <string>

namespace zubrel {

// "Button_2_14": the column as one digit, the row as two.
inline std::string cellName(int column, int row) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "Button_%d_%02d", column, row);
    return buf;
}
inline std::string diceName(int die) {
    return "ButtonDice_" + std::to_string(die);
}
inline std::string diceBackName(int die) {
    return "ButtonDice_back_" + std::to_string(die);
}

}  // namespace zubrel
