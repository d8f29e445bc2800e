#pragma once
// The game screen on the fake platform, with moves by taps and dice set by hand.
#include <array>
#include <string>

#include "game/GameNames.h"
#include "support/TestApp.h"

namespace zubrel::test {

struct GameFixture : ::testing::Test {
    TestApp t;
    GameState& g = t.app.game;

    void SetUp() override { t.start("room_Game"); }
    // One roll, tapped and waited out (30 frames to settle, 15 more to calm).
    void roll() {
        t.tap("ButtonRoll");
        t.frames(45);
    }
    void setDice(std::array<int, 5> faces) { g.DiceTable = faces; }
    void rollWith(std::array<int, 5> faces) {
        roll();
        setDice(faces);
    }
    void tapCell(int column, int row) { t.tap(cellName(column, row)); }
    int cell(int column, int row) const { return g.MainTable[column][row]; }
    // The entry cells only: the codes left in sum rows carry no meaning.
    static std::array<std::array<int, 17>, 4> entries(std::array<std::array<int, 17>, 4> table) {
        for (auto& col : table) {
            for (int r : {6, 9, 15, 16}) col[static_cast<std::size_t>(r)] = 0;
        }
        return table;
    }
};

}  // namespace zubrel::test
