/*
 * Places and draws the cells that the lists share. The constructor sets a cell's box and sprite,
 * and the draw helpers then work from its x and y.
 */
#include "core/shell/ListRow.h"

#include <algorithm>
#include <string>

#include "core/shell/Text.h"

namespace zubrel {

TextStyle wholeNameStyle(const Canvas& canvas, std::string_view name, Color ink, float width,
                         float height) {
    TextStyle s = lineStyle(Font::Table, ink, HAlign::Left);
    s.maxWidth = width;
    s.maxLines = 2;
    s.maxHeight = height;
    // the font's own size, wrapped, before any smaller one
    s.minSize = 1000;
    if (canvas.fitText(name, s).fit != TextFit::Ellipsized) return s;
    s.minSize = 16;
    return s;
}

ListRowItem::ListRowItem(const char* name, Cell cell, float cx, float w, float h, int row)
    : Control(name), cell_(cell) {
    index = row;
    x = cx;
    width = w;
    height = h;
    depth = 60;
    // The band ignores the caller's box and takes the fixed one.
    if (cell == Cell::Band) {
        sprite = "spr_ResultRow";
        x = listrow::kBandX;
        width = listrow::kBandW;
        height = listrow::kBandH;
    }
    if (cell == Cell::Details) sprite = "spr_ResultDetails";
}

void ListRowItem::drawPlace(Canvas& canvas, int place, Color ink, std::string_view strip) const {
    const float half = listrow::kPlaceSize / 2;
    // Places 1 to 3 give frames 0 to 2 and later ones frame 3: place 7 becomes 4 - 1. Only those
    // get a number.
    canvas.drawSprite(strip, std::min(place, 4) - 1, x - half, y - half);
    if (place > 3) {
        canvas.drawText(std::to_string(place), x, y, placeStyle(place, ink, listrow::kPlaceSize));
    }
}

void ListRowItem::drawName(Canvas& canvas, std::string_view name, Color ink) const {
    canvas.drawText(name, x, y, wholeNameStyle(canvas, name, ink, listrow::kNameW));
}

void ListRowItem::drawLevel(Canvas& canvas, int group) const {
    // A negative group shows the first badge.
    canvas.drawSprite("spr_ResultLevel", std::max(group, 0), x, y - listrow::kLevelSize / 2);
}

void ListRowItem::drawLevelNumber(Canvas& canvas, int level, Color ink) const {
    if (level <= 0) return;
    canvas.drawText(std::to_string(level), x, y, levelStyle(ink, listrow::kLevelSize));
}

}  // namespace zubrel
