#include "game/Planet.h"

#include <cmath>

#include "game/GameLayout.h"

namespace zubrel {

Planet::Planet(App& app, Random& random) : GameControl("Planet01", app) {
    sprite = "spr_Planet01";
    depth = layout::kDepthPlanet;
    still = true;
    width = height = 0;
    // small planets are the most visible
    const int size = static_cast<int>(std::lround(random.real(0, 1) * kPlanetSizes));
    x = static_cast<float>(random.real(0, kScreenW));
    y = static_cast<float>(random.real(0, kScreenH));
    xscale = yscale = planetScale(size);
    alpha = planetAlpha(size);
}

void Planet::onDraw(Canvas& canvas) {
    if (layout::planet(app_)) drawSelf(canvas);
}

}  // namespace zubrel
