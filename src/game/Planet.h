#pragma once
#include "game/GameControl.h"

namespace zubrel {

// Planets come in whole-pixel sizes of their 120-pixel picture, so that each size can be
// painted ahead; the smaller, the more opaque.
inline constexpr int kPlanetSizes = 120;
inline float planetScale(int size) {
    return static_cast<float>(size) / kPlanetSizes;
}
inline float planetAlpha(int size) {
    return (1 - planetScale(size)) * 0.6f;
}

// One of the planets behind the table; seen only in the planet theme. Its size and place
// are drawn from the generator given.
class Planet final : public GameControl {
  public:
    Planet(App& app, Random& random);
    void onDraw(Canvas& canvas) override;
};

}  // namespace zubrel
