#pragma once
// One item of a list row (ResultTableResultOne, ResultTablePlace, ...): eight of them make
// the row of one record, each holding the record's position as its index.
#include "core/App.h"
#include "core/shell/ListRow.h"

namespace zubrel {

class ResultTableItem final : public ListRowItem {
  public:
    enum class Kind { Background, Place, Name, Level, LevelNumber, Result, Date, Details };
    static Cell cellOf(Kind kind);
    struct Instance {
        const char* name;
        Kind kind;
        float x;
        float dy;  // from the row's line: the backgrounds' top or the texts' middle
        float w, h;
    };
    static const Instance kInstances[8];

    ResultTableItem(App& app, const Instance& instance, int tableMode, int row);
    const Instance& instance() const { return inst_; }
    void onDraw(Canvas& canvas) override;
    bool onRelease(float px, float py) override;

  private:
    App& app_;
    Instance inst_;
    int tableMode_;
};

}  // namespace zubrel
