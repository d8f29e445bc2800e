#pragma once
// The details panel of one rank row: the player's place in each month of the window.
#include "core/App.h"

namespace zubrel {

namespace leaderboards {

// Opens the panel for the row; py is where the tap was, which picks above or below.
void showRankDetails(App& app, int row, float py);
// Lays the panel out at the open row, or moves it out of view when none is open.
void layOutRankDetails(App& app);
void closeRankDetails(App& app);

}  // namespace leaderboards

// The column from which months are not counted yet (1..12; 13 or more: none).
int rankBorder(const App& app);

// One piece of the panel: its background, a year label, a month label or a place cell.
class RankDetailsPart : public Control {
  public:
    enum class Kind { Back, Year, Month, Place };
    RankDetailsPart(App& app, Kind kind, int n);  // n: year 1..2, column 1..12
    void onDraw(Canvas& canvas) override;
    bool onRelease(float px, float py) override;

  private:
    App& app_;
    Kind kind_;
    int n_;
};

void addRankDetails(App& app, Engine& engine);

}  // namespace zubrel
