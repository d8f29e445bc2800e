#pragma once
// A canvas that only remembers what it was asked to draw, with fixed-width text metrics.
#include <string>
#include <vector>

#include "platform/Canvas.h"
#include "platform/Strips.h"

namespace zubrel {

class FakeCanvas final : public Canvas {
  public:
    struct Call {
        enum Kind { Sprite, Text, Rect, Painted } kind;
        std::string name;  // strip name or text
        int frame = 0;
        float x = 0, y = 0, xscale = 1, yscale = 1, alpha = 1;
        TextStyle style{};
        float w = 0, h = 0;
        Color color{};
    };

    explicit FakeCanvas(const Strips* strips = nullptr) : strips_(strips) {}

    void beginFrame(Color) override { calls_.clear(); }
    void endFrame() override {}
    StripInfo strip(std::string_view name) const override;
    void drawSprite(std::string_view name, int frame, float x, float y, float xscale, float yscale,
                    float alpha) override;
    void drawText(std::string_view text, float x, float y, const TextStyle& style) override;
    // Fixed-width metrics: a text wider than its box wraps at its blanks where the box has
    // lines for it, else is cut; there are no smaller sizes here.
    TextBlock fitText(std::string_view text, const TextStyle& style) const override;
    void fillRect(float x, float y, float w, float h, Color color, float alpha) override;
    // Records the key and version; paints nothing.
    void drawPainted(std::string_view key, unsigned version, int w, int h, float x, float y,
                     const Painter& paint) override;
    float textWidth(std::string_view text, Font font) const override;
    float lineHeight(Font font) const override;
    bool savePng(const std::string&, std::string* error) override {
        if (error) *error = "the fake canvas keeps no pixels";
        return false;
    }

    const std::vector<Call>& calls() const { return calls_; }
    // The draw calls of one strip or one text, in drawing order.
    std::vector<Call> sprites(std::string_view name) const;
    std::vector<Call> texts(std::string_view text) const;
    // Each character is this wide times the font's size factor.
    static float charWidth(Font font);

  private:
    const Strips* strips_;
    std::vector<Call> calls_;
};

}  // namespace zubrel
