#pragma once
// The legend on the rank toolbar: the places 1 to 10, the rank points each earns, and the
// line on how the points fade.
#include "core/App.h"

namespace zubrel {

class RankLegendCell : public Control {
  public:
    enum class Kind { PlaceLabel, RankLabel, Place, Rank, Long };
    RankLegendCell(App& app, Kind kind, int k);  // k: place 1..10
    void onDraw(Canvas& canvas) override;

    static constexpr int kPoints[10] = {200, 150, 110, 80, 60, 50, 40, 30, 20, 10};

  private:
    App& app_;
    Kind kind_;
    int k_;
};

void addRankLegend(App& app, Engine& engine);

}  // namespace zubrel
