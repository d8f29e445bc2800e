#include "engine/Backdrop.h"

namespace zubrel {

void Backdrop::drawSprite(std::string_view name, int frame, float x, float y, float xscale,
                          float yscale, float alpha) {
    Call c;
    c.kind = Kind::Sprite;
    c.text = name;
    c.frame = frame;
    c.x = x;
    c.y = y;
    c.a = xscale;
    c.b = yscale;
    c.alpha = alpha;
    calls_.push_back(std::move(c));
}

void Backdrop::drawText(std::string_view text, float x, float y, const TextStyle& style) {
    Call c;
    c.kind = Kind::Text;
    c.text = text;
    c.x = x;
    c.y = y;
    c.style = style;
    calls_.push_back(std::move(c));
}

void Backdrop::fillRect(float x, float y, float w, float h, Color color, float alpha) {
    Call c;
    c.kind = Kind::Rect;
    c.x = x;
    c.y = y;
    c.a = w;
    c.b = h;
    c.color = color;
    c.alpha = alpha;
    calls_.push_back(std::move(c));
}

void Backdrop::drawPainted(std::string_view key, unsigned version, int w, int h, float x, float y,
                           const Painter& paint) {
    Call c;
    c.kind = Kind::Painted;
    c.text = std::string(key);
    c.frame = static_cast<int>(version);
    c.x = x;
    c.y = y;
    c.a = static_cast<float>(w);
    c.b = static_cast<float>(h);
    calls_.push_back(std::move(c));
    painters_.push_back(paint);
}

std::size_t Backdrop::replay(Canvas& to, std::size_t from,
                             const std::function<bool()>& more) const {
    std::size_t painter = 0;
    for (std::size_t i = 0; i < from && i < calls_.size(); ++i) {
        painter += calls_[i].kind == Kind::Painted;
    }
    std::size_t i = from;
    for (; i < calls_.size() && (i == from || more()); ++i) {
        const Call& c = calls_[i];
        switch (c.kind) {
            case Kind::Sprite:
                to.drawSprite(c.text, c.frame, c.x, c.y, c.a, c.b, c.alpha);
                break;
            case Kind::Text:
                to.drawText(c.text, c.x, c.y, c.style);
                break;
            case Kind::Rect:
                to.fillRect(c.x, c.y, c.a, c.b, c.color, c.alpha);
                break;
            case Kind::Painted:
                to.drawPainted(c.text, static_cast<unsigned>(c.frame), static_cast<int>(c.a),
                               static_cast<int>(c.b), c.x, c.y, painters_[painter++]);
                break;
        }
    }
    return i;
}

}  // namespace zubrel
