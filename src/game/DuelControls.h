#pragma once
// The duel's controls on the game screen: the computer's turn, the score panel, the
// choice of a duel and its closing panel.
#include <memory>
#include <optional>

#include "game/GameControl.h"
#include "strategy/Strategy.h"

namespace zubrel {

// Adds the duel's controls to the game screen.
void registerDuel(App& app);

// Plays the computer's turns step by step (roll, hold, roll, ..., entry), each step held
// on the screen, and hands the turn over after each entry. While the computer plays it
// stands over the whole screen: a tap, Space or Enter finishes the turn at once. Between
// turns it hears the key D, which opens the choice of a duel.
class DuelReferee final : public GameControl {
  public:
    explicit DuelReferee(App& app);
    void onCreate() override;
    void onStep() override;
    bool onRelease(float px, float py) override;
    bool onKey(int code) override;
    bool modal() const override;
    void onDraw(Canvas& canvas) override;

  private:
    // One step of the computer's turn; instant plays it without pauses or animation.
    void advance(bool instant);
    void skip();
    void settleRoll();
    void act(const strategy::Action& a);
    const strategy::Strategy* strategyNow();
    bool computerPlays() const;
    void answered(const DialogAnswer& answer);

    int wait_ = 0;
    bool handing_ = false;  // the player's entry is made; the computer begins after a pause
    int playerEnters_ = 0;
    int turnEnters_ = 0;  // the computer's entries when its turn began
    bool entryShown_ = false;
    bool thinking_ = false;  // waiting for the engine's tables
    bool skipping_ = false;  // the rest of the turn is played as soon as they are in
    std::optional<strategy::Action> pending_;
    int question_ = -1;
    std::unique_ptr<strategy::Strategy> greedy_;
};

// Both totals over the game's total, the side whose turn it is marked.
class DuelScore final : public GameControl {
  public:
    explicit DuelScore(App& app);
    void onStep() override;
    void onDraw(Canvas& canvas) override;
};

// The choice of a duel: the game type, the strength, Start and Cancel. Keys: 1 and 4,
// the arrows left and right, Enter, Escape.
class DuelChooser final : public GameControl {
  public:
    explicit DuelChooser(App& app);
    void onStep() override;
    bool onRelease(float px, float py) override;
    bool onKey(int code) override;
    bool modal() const override { return app_.duel.DuelChooser == 1; }
    void onDraw(Canvas& canvas) override;
};

// A button of the choice, one of a row.
class DuelChoice final : public GameControl {
  public:
    enum class Kind { Type, Strength, Start, Cancel };
    DuelChoice(App& app, Kind kind, int k);
    void onStep() override;
    bool onRelease(float px, float py) override;
    void onDraw(Canvas& canvas) override;

  private:
    bool chosen() const;
    Kind kind_;
    int k_;
};

// The end of a duel: both totals side by side and who won. A tap or a key closes it.
class DuelEnd final : public GameControl {
  public:
    explicit DuelEnd(App& app);
    void onStep() override;
    bool onRelease(float px, float py) override;
    bool onKey(int code) override;
    bool modal() const override { return app_.duel.DuelEndShown == 1; }
    void onDraw(Canvas& canvas) override;
};

}  // namespace zubrel
