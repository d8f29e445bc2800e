/*
 * Builds the strategy engine from a values file through a future and lets callers poll for it.
 * engine() and missing() both go through settle(), which takes the result over once and keeps it,
 * so a caller asks again each frame until one of them answers.
 */
#include "game/BestPlay.h"

#include <chrono>
#include <filesystem>
#include <system_error>

namespace zubrel {

// The table loads beside the game where threads exist; in the browser, which has none, at
// the first question.
#ifdef __EMSCRIPTEN__
constexpr auto kLoadPolicy = std::launch::deferred;
#else
constexpr auto kLoadPolicy = std::launch::async;
#endif

BestPlay::BestPlay(std::vector<std::string> paths) {
    loading_ = std::async(
        kLoadPolicy, [paths = std::move(paths)]() -> std::shared_ptr<const strategy::Strategy> {
            using namespace strategy;
            for (const std::string& path : paths) {
                ColumnValues optional = ColumnValues::load(path, RuleSet::game(), Order::Free);
                // A file that gives no table is passed over and the next path is tried; when none
                // is left the future yields nullptr, which missing() reports.
                if (!optional.loaded()) continue;
                return std::make_shared<const Strategy>(ColumnTables::make(std::move(optional)));
            }
            return nullptr;
        });
}

std::vector<std::string> BestPlay::defaultPaths() {
    std::vector<std::string> paths;
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        paths.push_back(
            (exe.parent_path() / ".." / "share" / "zubrel" / "optional.values").string());
    }
    paths.push_back(ZUBREL_INSTALLED_VALUES);
    paths.push_back(ZUBREL_BUILT_VALUES);
    return paths;
}

void BestPlay::settle() {
    if (settled_ || !loading_.valid()) return;
    // A deferred future answers deferred, not timeout, so it passes this test and get() runs the
    // whole load in the caller's frame.
    if (loading_.wait_for(std::chrono::seconds(0)) == std::future_status::timeout) return;
    // get() leaves the future without a state, so settled_ must keep it from being called twice.
    engine_ = loading_.get();
    settled_ = true;
}

const strategy::Strategy* BestPlay::engine() {
    settle();
    return engine_.get();
}

bool BestPlay::missing() {
    settle();
    return settled_ && !engine_;
}

BestPlay& game::loadBestPlay(App& app) {
    if (!app.bestPlay) app.bestPlay = std::make_shared<BestPlay>(BestPlay::defaultPaths());
    return *app.bestPlay;
}

strategy::Position strategyPosition(const App& app) {
    const GameState& g = app.game;
    strategy::Position p;
    p.gameType = g.GameType;
    p.table = g.MainTable;
    p.dice = g.DiceTable;
    p.free = g.DiceTableRollEnable;
    p.rolls = g.NumberRolls;
    return p;
}

}  // namespace zubrel
