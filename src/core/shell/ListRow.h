#pragma once
// What the rows of the lists (results, rank, stars) have in common: the band, the place in
// its disc or medal, the player's name, the level badge and its number, at the same places
// on every list. A list's item derives from ListRowItem and draws its own cells beside.
#include <string_view>

#include "core/App.h"

namespace zubrel {

namespace listrow {
inline constexpr float kBandX = 16, kBandW = 688, kBandH = 57;
inline constexpr float kPlaceX = 50, kPlaceSize = 46;
inline constexpr float kNameX = 92;
inline constexpr float kLevelX = 310, kLevelNumberX = 328, kLevelSize = 36;
// the name's box ends this far before the level badge
inline constexpr float kNameGap = 10;
inline constexpr float kNameW = kLevelX - kNameGap - kNameX;
}  // namespace listrow

// A player's name in a box of a list row or a card: whole on up to two lines at the font's
// size, else at the largest smaller size down to 16 px that keeps it whole; no higher than
// height when that is set.
TextStyle wholeNameStyle(const Canvas& canvas, std::string_view name, Color ink, float width,
                         float height = 0);

class ListRowItem : public Control {
  public:
    // The cells every list has; a list's own cells are Own, told apart by the list.
    enum class Cell { Band, Place, Name, Level, LevelNumber, Details, Own };

  protected:
    // x, w and h as the list places the cell; the band and the details icon take theirs.
    ListRowItem(const char* name, Cell cell, float cx, float w, float h, int row);
    Cell cell() const { return cell_; }

    void drawPlace(Canvas& canvas, int place, Color ink,
                   std::string_view strip = "spr_ResultPlace") const;
    void drawName(Canvas& canvas, std::string_view name, Color ink) const;
    void drawLevel(Canvas& canvas, int group) const;
    void drawLevelNumber(Canvas& canvas, int level, Color ink) const;

  private:
    Cell cell_;
};

}  // namespace zubrel
