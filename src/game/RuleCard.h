#pragma once
// A row's rule at hand: a long press (or a right click) on a row name shows how that row
// scores in a small card beside it. The card only informs: while it is open it takes every
// tap and key, so nothing is entered, rolled or held, and the tap or key that closes it does
// nothing else. A card a long press opened closes with its release.
#include "game/GameControl.h"

namespace zubrel {

// Frames a press on a row name is held before its card opens (the frame clock's 0.5 s).
inline constexpr int kRuleHoldFrames = 30;

// The tap area of one row's name (TableRowName, one per row; index is the row).
class TableRowName final : public GameControl {
  public:
    TableRowName(App& app, int row);
    bool onForesee() override;
    void onStep() override;
    void onDraw(Canvas&) override {}
    bool onPress(float px, float py) override;
    bool onRelease(float px, float py) override;
    bool onAltPress(float px, float py) override;
    void onPointerMove(float px, float py) override;
    void onTimer(int timer) override;

  private:
    bool mayOpen() const;
    void place();
    int row_;
    float pressX_ = 0, pressY_ = 0;
};

// The card itself (TableRuleCard), in front of everything on the game screen.
class TableRuleCard final : public GameControl {
  public:
    explicit TableRuleCard(App& app);
    bool onForesee() override;
    void onCreate() override;
    void onStep() override;
    void onDraw(Canvas& canvas) override;
    bool onPress(float px, float py) override;
    bool onRelease(float px, float py) override;
    bool onAltPress(float px, float py) override;
    bool onKey(int code) override;
    bool modal() const override { return app_.game.RuleCard >= 0; }
    void onRoomEnd() override { close(); }

  private:
    void close();
};

}  // namespace zubrel
