#pragma once
// The strategy engine for the game: its tables loaded off the frame loop, and the game's
// position as the engine sees it.
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "core/App.h"
#include "strategy/Strategy.h"

namespace zubrel {

class BestPlay {
  public:
    // Starts loading the Optional table from the first of these files that holds one.
    explicit BestPlay(std::vector<std::string> paths);
    // The files the game looks in: beside an installed game, where it is installed, and
    // in the build tree.
    static std::vector<std::string> defaultPaths();

    // The engine once loaded; nullptr while it loads or when no file held a table.
    const strategy::Strategy* engine();
    // Loading ended without a table.
    bool missing();

  private:
    void settle();
    std::future<std::shared_ptr<const strategy::Strategy>> loading_;
    std::shared_ptr<const strategy::Strategy> engine_;
    bool settled_ = false;
};

namespace game {

// Starts loading once per run.
BestPlay& loadBestPlay(App& app);

}  // namespace game

strategy::Position strategyPosition(const App& app);

}  // namespace zubrel
