#pragma once
// What the still controls at the back of a screen draw, taken down call by call. A frame
// whose calls are the same as those of the picture the canvas keeps shows that picture
// instead of drawing them again; any difference at all draws them anew.
#include <functional>
#include <string>
#include <vector>

#include "platform/Canvas.h"

namespace zubrel {

class Backdrop final : public Canvas {
  public:
    explicit Backdrop(Canvas& real) : real_(real) {}

    // Starts taking down a new frame's calls.
    void start() {
        calls_.clear();
        painters_.clear();
    }
    bool empty() const { return calls_.empty(); }
    // Whether the calls taken down are those of the kept picture.
    bool matchesKept() const { return kept_ && calls_ == keptCalls_; }
    void keep() {
        keptCalls_ = calls_;
        kept_ = true;
    }
    // Keeps the calls other took down, the same as these, and leaves it none: a kept
    // picture taken over costs no copy of its calls.
    void keepFrom(Backdrop& other) {
        keptCalls_.swap(other.calls_);
        other.calls_.clear();
        kept_ = true;
    }
    void forget() { kept_ = false; }
    // Whether both took down the same calls.
    bool sameCalls(const Backdrop& other) const { return calls_ == other.calls_; }
    std::size_t size() const { return calls_.size(); }
    // Takes the other's calls for its own, and gives it these.
    void swapCalls(Backdrop& other) {
        calls_.swap(other.calls_);
        painters_.swap(other.painters_);
    }
    // Draws the calls taken down on the real canvas.
    void replay(Canvas& to) const {
        replay(to, 0, [] { return true; });
    }
    // Draws them from call number from on while more() says so, one call at least; the
    // number of the first call left undrawn.
    std::size_t replay(Canvas& to, std::size_t from, const std::function<bool()>& more) const;

    void beginFrame(Color) override {}
    void endFrame() override {}
    StripInfo strip(std::string_view name) const override { return real_.strip(name); }
    void drawSprite(std::string_view name, int frame, float x, float y, float xscale, float yscale,
                    float alpha) override;
    void drawText(std::string_view text, float x, float y, const TextStyle& style) override;
    TextBlock fitText(std::string_view text, const TextStyle& style) const override {
        return real_.fitText(text, style);
    }
    void fillRect(float x, float y, float w, float h, Color color, float alpha) override;
    // Taken down by key, version and place; the painter is kept for the replay.
    void drawPainted(std::string_view key, unsigned version, int w, int h, float x, float y,
                     const Painter& paint) override;
    float textWidth(std::string_view text, Font font) const override {
        return real_.textWidth(text, font);
    }
    float lineHeight(Font font) const override { return real_.lineHeight(font); }
    bool savePng(const std::string&, std::string* error) override {
        if (error) *error = "a backdrop is not a screen";
        return false;
    }

  private:
    enum class Kind { Sprite, Text, Rect, Painted };
    struct Call {
        Kind kind = Kind::Sprite;
        std::string text;  // strip name or text
        int frame = 0;
        float x = 0, y = 0, a = 0, b = 0, alpha = 1;  // a, b: scales or size
        Color color;
        TextStyle style;
        friend bool operator==(const Call&, const Call&) = default;
    };

    Canvas& real_;
    std::vector<Call> calls_;
    std::vector<Painter> painters_;  // of the Painted calls, in their order
    std::vector<Call> keptCalls_;
    bool kept_ = false;
};

}  // namespace zubrel
