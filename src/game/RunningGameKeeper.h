#pragma once
#include <optional>

#include "game/GameControl.h"
#include "game/RunningGame.h"

namespace zubrel {

// Keeps the running game's file in step with the game screen: written in the frame an
// entry, announcement, hold, undo or settled roll changes the game, removed when nothing
// is left to continue. When the screen opens on a new game while the file holds one cut
// short, it restores that game behind the question whether to continue it, naming the
// player whose game it is.
class RunningGameKeeper final : public GameControl {
  public:
    explicit RunningGameKeeper(App& app);
    // Run before the new game would start; true when the kept game is on the table now
    // and the question is open.
    bool offer();
    void onStep() override;
    bool asking() const { return question_ != -1; }
    // Writes the game as it stands now, changed or not: what a write that failed left out.
    void keepNow();

  private:
    // Whose the kept game is, seen from the device: the current player's, another
    // player's kept on the device, or a player's who is not here any more.
    enum class Owner { Current, Other, Away };
    Owner owner(const RunningGame& game) const;
    void answered(const DialogAnswer& answer);
    void accepted(const RunningGame& kept);

    int question_ = -1;
    bool leaving_ = false;     // the question was closed unanswered: hands off the file
    bool duelForgot_ = false;  // the file went when the duel on the table began
    std::optional<RunningGame> kept_;
    std::optional<RunningGame> last_;
};

}  // namespace zubrel
