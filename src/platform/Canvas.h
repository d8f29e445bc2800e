#pragma once
// The drawing surface of the game: picture strips by name and frame, text by font role,
// and plain rectangles for shades and panels. Coordinates are logical 720x1280 pixels.
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/Color.h"

extern "C" {
typedef struct _cairo cairo_t;
}

namespace zubrel {

inline constexpr int kScreenW = 720;
inline constexpr int kScreenH = 1280;

enum class Font {
    Title,
    ToolbarLarge,
    ToolbarSmall,
    Table,
    Result,
    Place,
    Date,
    Help,
    Dialog,
    Small,
};
inline constexpr int kFontCount = 10;

enum class HAlign { Left, Center, Right };

// The box a text is drawn into: maxWidth wide (0: as wide as the text) and maxLines
// lines high ("#" breaks included; 0: one line for each of them), wrapped lines no
// higher together than maxHeight (0: the lines alone count). A text that does not
// fit takes a smaller size of its font, down to a legible floor, then wraps at its blanks
// when the box has room for more lines, and only then is cut with an ellipsis. Text is
// never condensed. minSize, when set, is the smallest size in pixels the text may take in
// place of its font's floor (never above the font's own size); maxSize, when set, the size
// it starts from in place of the font's own (never above it), so that texts of one kind can
// share a size.
struct TextStyle {
    Font font = Font::Table;
    Color color{0, 0, 0};
    HAlign align = HAlign::Left;
    bool vcenter = false;  // y is the middle of the text block rather than its top
    float maxWidth = 0;
    float alpha = 1;
    int maxLines = 0;
    float maxHeight = 0;
    float minSize = 0;
    float maxSize = 0;
    // How far the text's box keeps from anything drawn beside it (its icon, a rule, a
    // card's edge), as the layout that placed it promises; only reported, never drawn.
    float clearance = 0;
    friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

// How a text was made to fit its box, the last step taken: drawn at its font's size, at a
// smaller size on its own lines, wrapped onto more lines (perhaps smaller too), or cut
// with an ellipsis. There is no condensing.
enum class TextFit { AsIs, Smaller, Wrapped, Ellipsized };

struct TextBlock {
    float w = 0, h = 0;  // what the drawn lines take
    int lines = 0;
    float size = 0;  // the font's size in pixels as drawn
    TextFit fit = TextFit::AsIs;
    int shown = -1;  // the characters drawn before an ellipsis; -1 when not measured
};

// A line of text vertically centred on its y, as labels and list cells are drawn.
inline TextStyle lineStyle(Font font, Color color, HAlign align = HAlign::Left) {
    TextStyle s;
    s.font = font;
    s.color = color;
    s.align = align;
    s.vcenter = true;
    return s;
}

// One text as it landed on the screen, for whoever checks what the player can read.
struct TextRecord {
    std::string text;
    float x = 0, y = 0, w = 0, h = 0;  // the box it covers on the 720x1280 screen
    Color color;
    float alpha = 1;
    Font font = Font::Table;
    float sizePx = 0;
    TextFit fit = TextFit::AsIs;
    float clearance = 0;
    int shown = -1;  // characters drawn, the ellipsis not counted; -1 when not measured
};
using TextWatcher = std::function<void(const TextRecord&)>;

struct StripInfo {
    int frames = 0;
    int width = 0;
    int height = 0;
};

class Canvas {
  public:
    virtual ~Canvas() = default;

    virtual void beginFrame(Color clear) = 0;
    virtual void endFrame() = 0;

    // Size and frame count of a named strip; frames 0 when the name is unknown.
    virtual StripInfo strip(std::string_view name) const = 0;
    // Draws frame (taken modulo the strip's frame count) with its top-left corner at x, y.
    virtual void drawSprite(std::string_view name, int frame, float x, float y, float xscale = 1,
                            float yscale = 1, float alpha = 1) = 0;
    // "#" in the text starts a new line. x is the left edge, the middle or the right edge
    // of the box by the style's alignment.
    virtual void drawText(std::string_view text, float x, float y, const TextStyle& style) = 0;
    // How drawText lays the text out in the style's box.
    virtual TextBlock fitText(std::string_view text, const TextStyle& style) const = 0;
    virtual void fillRect(float x, float y, float w, float h, Color color, float alpha = 1) = 0;
    // Width of the widest line of text at its font's size.
    virtual float textWidth(std::string_view text, Font font) const = 0;
    virtual float lineHeight(Font font) const = 0;

    // A picture painted by code while the game runs, for what follows the state and no
    // strip holds (the progress chart). The picture of a key is kept and painted again only
    // when its version changes; paint draws into a w x h Cairo context.
    using Painter = std::function<void(cairo_t*)>;
    virtual void drawPainted(std::string_view key, unsigned version, int w, int h, float x, float y,
                             const Painter& paint) = 0;

    // A picture kept between frames for what lies at the back of a screen and seldom
    // changes. beginBackdrop makes it the target of drawing, cleared to the colour, until
    // endBackdrop; false when this canvas keeps none. drawBackdrop covers the whole screen
    // with it; false when there is none (a lost one is drawn again).
    virtual bool beginBackdrop(Color /*clear*/) { return false; }
    virtual void endBackdrop() {}
    virtual bool drawBackdrop() { return false; }
    // A second such picture, composed ahead for a screen soon to be shown, piece by piece:
    // beginAhead makes it the target of drawing until endBackdrop, cleared to the colour
    // when fresh, else going on from the last piece; false when this canvas keeps none, or
    // when it lost what the last pieces drew. Texts drawn into it are not reported.
    virtual bool beginAhead(Color /*clear*/, bool /*fresh*/) { return false; }
    // A whole frame composed ahead over that picture (drawAheadBackdrop draws it, as
    // drawBackdrop will) for a canvas that draws a frame only where it differs from the one
    // before: drawing between beginAheadFrame and endAheadFrame goes into it; false when
    // this canvas keeps none or the picture is not whole.
    virtual bool beginAheadFrame(Color /*clear*/) { return false; }
    virtual void drawAheadBackdrop() {}
    virtual void endAheadFrame() {}
    // The picture composed ahead becomes the kept one that drawBackdrop draws, and the
    // frame composed over it, if any, the one the next frame is drawn over; false when
    // there is no picture.
    virtual bool takeAhead() { return false; }

    // Pictures a screen soon to be shown will draw, painted ahead in the frames before it
    // (paintAhead, a budget of milliseconds per frame) rather than on first use. A frame of
    // -1 asks for all of the strip's frames.
    // A scale or alpha other than 1 asks for the picture drawSprite makes of them.
    virtual void prepare(std::string_view /*name*/, int /*frame*/, float /*xscale*/ = 1,
                         float /*yscale*/ = 1, float /*alpha*/ = 1) {}
    // True while pictures asked for are left to paint.
    virtual bool paintAhead(double /*budgetMs*/) { return false; }

    // A picture is let go when the room that drew it is left, after the next room's first
    // frame unless that frame draws it too; a room's pictures are painted again when it
    // comes back. Pictures painted ahead for the next room live on into it. Those asked for
    // between beginHeld and endHeld are held whatever the room, for the screen every other
    // one leads back to, until the next beginHeld names the set anew.
    virtual void beginHeld() {}
    virtual void endHeld() {}
    // Another room is on screen from the next frame on; called between frames.
    // composedAhead: its first frame was composed ahead, so that all it draws was painted
    // ahead, and the pictures of the room left can go at once.
    virtual void roomChanged(bool /*composedAhead*/) {}

    // Every texture is gone (a phone's GL context lost in the background, a renderer's
    // device reset): what was painted and kept is made anew where it is next needed.
    virtual void texturesLost() {}

    // Writes what was drawn last as a PNG; false with a reason when it cannot.
    virtual bool savePng(const std::string& path, std::string* error) = 0;

    // Told of every text drawn on the screen from now on (texts a kept backdrop holds only
    // when the backdrop is drawn anew); an empty watcher stops it.
    void watchTexts(TextWatcher watcher) { textWatcher_ = std::move(watcher); }
    // Texts are still reported but leave no mark: the frame as it lies behind them.
    void hideTexts(bool hidden) { textsHidden_ = hidden; }

  protected:
    bool textsHidden() const { return textsHidden_; }
    void reportText(const TextRecord& record) const {
        if (textWatcher_) textWatcher_(record);
    }

  private:
    TextWatcher textWatcher_;
    bool textsHidden_ = false;
};

}  // namespace zubrel
