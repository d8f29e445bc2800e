// The save-game screen: the table, the player's sheet, the Save button and the rows.
#include "art/Art.h"
#include "art/ShellPaint.h"

namespace zubrel::art {

// Registers the save screen's pictures: a full-screen background with two sheets painted into it,
// a two-frame button, a dark see-through panel and the row that repeats in a list. The sheets
// belong to the background, so moving one means changing its numbers here as well as whatever is
// laid over it.
void addGameSave(Strips& strips) {
    strips.add("spr_GameSaveBackground", {1, 720, 1280, [](cairo_t* cr, int) {
                                              paintFelt(cr, 720, 1280);
                                              paintSheet(cr, 56, 224, 608, 78, 16);
                                              // the score card
                                              paintSheet(cr, 56, 318, 608, 132, 16);
                                          }});
    strips.add("spr_GameSaveButton", {2, 360, 110, [](cairo_t* cr, int f) {
                                          // Frame 1 is the live button and frame 0 the inactive
                                          // one.
                                          paintButton(cr, 360, 110, kGreenButton, f == 1);
                                      }});
    strips.add("spr_GameSavePanel", {1, 612, 444, [](cairo_t* cr, int) {
                                         roundedRect(cr, 0, 0, 612, 444, 16);
                                         setColor(cr, {0, 0, 0}, 0.28);
                                         cairo_fill(cr);
                                     }});
    strips.add("spr_GameSaveRow", {1, 600, 50, [](cairo_t* cr, int) {
                                       roundedRect(cr, 0, 0, 600, 50, 12);
                                       setColor(cr, kSheet);
                                       cairo_fill(cr);
                                       // A marker on the left edge, 26 high from y 12, which
                                       // centres it in the 50 high row.
                                       setColor(cr, kNavy, 0.5);
                                       cairo_rectangle(cr, 0, 12, 5, 26);
                                       cairo_fill(cr);
                                   }});
}

}  // namespace zubrel::art
