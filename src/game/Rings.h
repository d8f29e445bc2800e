#pragma once

#include "platform/Canvas.h"

namespace zubrel::game {

// A frame t thick inside the box (x, y, w, h).
inline void drawRing(Canvas& canvas, float x, float y, float w, float h, float t, Color color) {
    canvas.fillRect(x, y, w, t, color, 1);
    canvas.fillRect(x, y + h - t, w, t, color, 1);
    canvas.fillRect(x, y + t, t, h - 2 * t, color, 1);
    canvas.fillRect(x + w - t, y + t, t, h - 2 * t, color, 1);
}

// The mark around a die or a cell: a band of its colour, edged dark so that it reads on
// any theme, just outside the box.
inline void drawMark(Canvas& canvas, float x, float y, float w, float h, Color edge, Color band) {
    drawRing(canvas, x - 9, y - 9, w + 18, h + 18, 2, edge);
    drawRing(canvas, x - 7, y - 7, w + 14, h + 14, 6, band);
}

}  // namespace zubrel::game
