#include "engine/Control.h"

#include <utility>

#include "engine/Engine.h"

namespace zubrel {

void Control::setTimer(int timer, int frames) {
    timers_.at(static_cast<std::size_t>(timer)) = engine_->frameCount() + frames;
}

void Control::clearTimer(int timer) {
    timers_.at(static_cast<std::size_t>(timer)) = -1;
}

int Control::timerLeft(int timer) const {
    const long long at = timers_.at(static_cast<std::size_t>(timer));
    return at < 0 ? -1 : static_cast<int>(at - engine_->frameCount());
}

void Control::setSprite(const std::string& name) {
    if (name == sprite) return;
    sprite = name;
    frame = 0;
}

void Control::onDraw(Canvas& canvas) {
    drawSelf(canvas);
}

void Control::drawSelf(Canvas& canvas) const {
    if (sprite.empty()) return;
    canvas.drawSprite(sprite, static_cast<int>(frame), x, y, xscale, yscale, alpha);
}

void Control::awaitAnswer(int id, int* latest, Answers::Handler handler) {
    engine().answers().await(id, latest, &asker_, std::move(handler));
}

}  // namespace zubrel
