#pragma once
// The nine cells of one row of the rank list; one instance per cell and row.
#include "core/App.h"
#include "core/shell/ListRow.h"

namespace zubrel {

class RankTableItem : public ListRowItem {
  public:
    enum class Kind {
        Background,
        Place,
        Name,
        Level,
        LevelNumber,
        Result,
        Details,
        LastMonthPlace,
        LastMonthResult
    };
    struct Instance {
        const char* name;
        Kind kind;
        float x, dy, w, h;  // dy: from the band top (band) or the text line (cells)
    };
    static const Instance kInstances[9];

    RankTableItem(App& app, const Instance& instance, int row);
    void onDraw(Canvas& canvas) override;
    bool onRelease(float px, float py) override;

  private:
    App& app_;
    const Instance& inst_;
};

}  // namespace zubrel
