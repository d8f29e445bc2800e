#pragma once
#include "game/GameControl.h"

namespace zubrel {

// The game screen by keyboard. Each key taps the control a player would tap (Space or
// Enter the roll button, 1-5 the dice, Backspace or Ctrl+Z undo, N and Shift+N the
// new-game controls of this game's type and of the other), so a key does what that tap
// does and nothing where the tap would do nothing. The arrow keys walk a focus frame over
// the table's cells; Enter then enters the framed cell instead of rolling.
//
// The frame belongs to the turn: an entry ends it, an undo of that entry brings it back
// where it stood, and a new game starts without one. It is drawn over the table, under the
// dice, the dialogs and the menu.
class GameKeys final : public GameControl {
  public:
    explicit GameKeys(App& app);
    void onCreate() override;
    void onStep() override;
    bool onKey(int code) override;

    bool focused() const { return column_ >= 0; }
    int focusColumn() const { return column_; }
    int focusRow() const { return row_; }

  private:
    class FocusFrame final : public GameControl {
      public:
        FocusFrame(App& app, const GameKeys& keys);
        void onDraw(Canvas& canvas) override;

      private:
        const GameKeys& keys_;
    };
    Control* frame_ = nullptr;
    bool cellShown(int column, int row) const;
    void move(int dColumn, int dRow);
    void followTheTurn();
    void newGame(bool otherType);
    int column_ = -1, row_ = -1;
    // where the frame stood when the last entry ended it
    int endedColumn_ = -1, endedRow_ = -1;
    bool seen_ = false;
    int enters_ = 0;  // NumberEnters when last seen
    int game_ = 0;    // GamesSetUp when last seen
};

}  // namespace zubrel
