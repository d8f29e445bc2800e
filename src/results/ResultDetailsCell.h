#pragma once
// One cell of the stored game's table on the details screen (Button_RD_0_00 ...
// Button_RD_3_16), drawn from the record shown.
#include <string>

#include "core/App.h"

namespace zubrel {

// "Button_RD_2_07"
std::string resultDetailsCellName(int column, int row);
// What a cell shows: nothing for an empty cell (any code below -200), "X" for a crossed-out entry
// row, otherwise the number.
std::string resultDetailsCellText(int value, int row);
bool resultDetailsSumRow(int row);

class ResultDetailsCell final : public Control {
  public:
    ResultDetailsCell(App& app, int column, int row);
    void onDraw(Canvas& canvas) override;
    int column() const { return column_; }
    int row() const { return row_; }

  private:
    App& app_;
    int column_, row_;
};

namespace results {

// Draws one cell of the record shown at the cell control's place.
void drawDetailsCell(const App& app, Canvas& canvas, const Control& cell, int column, int row);

}  // namespace results

}  // namespace zubrel
