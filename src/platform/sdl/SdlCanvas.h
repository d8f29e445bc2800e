#pragma once
// The real canvas: an SDL2 window scaled to fit (letterboxed), or, headless, SDL's
// software renderer drawing into a surface that can be written as PNG.
//
// A frame's drawing is taken down and done at its end, into a kept picture of the screen,
// and only where it differs from the frame before: a frame that draws what the last one
// drew costs the copy of that picture to the screen and little more. The window and the
// headless canvas both take this path, so what the tests see of it is what the window does.
#include <array>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/Canvas.h"
#include "platform/Strips.h"
#include "platform/pango/PangoText.h"
#include "platform/sdl/SdlHandles.h"

namespace zubrel::sdl {
class X11Out;
}

namespace zubrel {

struct PointerEvent;

class SdlCanvas final : public Canvas {
  public:
    enum class Mode { Window, Headless };
    // Throws std::runtime_error with the reason when SDL, the window or the fonts fail.
    SdlCanvas(const Strips& strips, Mode mode, const std::string& title = "Zubrel");
    ~SdlCanvas() override;

    void beginFrame(Color clear) override;
    void endFrame() override;
    StripInfo strip(std::string_view name) const override;
    void drawSprite(std::string_view name, int frame, float x, float y, float xscale, float yscale,
                    float alpha) override;
    void drawText(std::string_view text, float x, float y, const TextStyle& style) override;
    TextBlock fitText(std::string_view text, const TextStyle& style) const override;
    void fillRect(float x, float y, float w, float h, Color color, float alpha) override;
    void drawPainted(std::string_view key, unsigned version, int w, int h, float x, float y,
                     const Painter& paint) override;
    float textWidth(std::string_view text, Font font) const override;
    float lineHeight(Font font) const override;
    bool savePng(const std::string& path, std::string* error) override;
    bool beginBackdrop(Color clear) override;
    void endBackdrop() override;
    bool drawBackdrop() override;
    bool beginAhead(Color clear, bool fresh) override;
    bool beginAheadFrame(Color clear) override;
    void drawAheadBackdrop() override;
    void endAheadFrame() override;
    bool takeAhead() override;
    void texturesLost() override;

    SDL_Renderer* renderer() const { return renderer_.get(); }
    SDL_Window* window() const { return window_.get(); }
    // The renderer dropped what its targets held: the backdrop is drawn again.
    void backdropLost() {
        backdropDrawn_ = false;
        screenDrawn_ = false;
        aheadIntact_ = false;
        aheadFrameReady_ = false;
    }
    // The next frame is composed whole, as if nothing were kept: what tests compare the
    // frames drawn only where they changed against.
    void composeWhole() { screenDrawn_ = false; }
    // Pixels the last frame drew anew into the kept picture of the screen: where it
    // differed from the frame before, or all of them.
    long long pixelsRedrawn() const { return redrawn_; }
    // Window pixels the last frame sent to the display.
    long long pixelsSent() const { return sent_; }
    // The picture drawn last, row by row, ARGB; empty where a renderer draws the window.
    std::vector<std::uint32_t> pixels() const;
    void prepare(std::string_view name, int frame, float xscale, float yscale,
                 float alpha) override;
    bool paintAhead(double budgetMs) override;
    void beginHeld() override;
    void endHeld() override { holding_ = false; }
    void roomChanged(bool composedAhead) override;
    // Bytes of the pictures painted and kept now, texts left out.
    long long keptPictureBytes() const;
    // Paints every strip now instead of on first use.
    void paintAll();
    // Pictures painted because a drawing needed them rather than ahead, since start.
    const std::vector<std::string>& paintedOnDemand() const { return paintedOnDemand_; }
    // Pictures painted since start, ahead or on demand.
    long long paintedCount() const { return paintedCount_; }

    // Where a window pixel samples the screen along one axis.
    struct Tap {
        int first = 0, second = 0;
        unsigned share = 0;  // of the second, in 256ths
    };

  private:
    // A text is laid out once for what changes its picture: words, font, colour, box and
    // alignment. Widths and blocks are kept apart, as layout asks for them without drawing.
    // Looked up by a view, so that a frame's texts cost no copies.
    struct TextKeyView {
        std::string_view text;
        int font = 0, maxWidth = 0, maxLines = 0, align = 0, maxHeight = 0, minSize = 0,
            maxSize = 0;
        std::uint32_t rgb = 0;
        auto tie() const {
            return std::tie(font, maxWidth, maxLines, align, maxHeight, minSize, maxSize, rgb,
                            text);
        }
    };
    struct TextKey {
        std::string text;
        TextKeyView rest;  // its text unused
        TextKeyView view() const {
            TextKeyView v = rest;
            v.text = text;
            return v;
        }
    };
    struct TextLess {
        using is_transparent = void;
        static TextKeyView v(const TextKey& k) { return k.view(); }
        static const TextKeyView& v(const TextKeyView& k) { return k; }
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            return v(a).tie() < v(b).tie();
        }
    };
    static TextKey own(const TextKeyView& v) { return {std::string(v.text), v}; }
    struct TextEntry {
        sdl::Texture texture;
        std::uint64_t id = 0;
        int w = 0, h = 0, dx = 0, dy = 0;
        TextBlock block;
        unsigned lastUsed = 0;
    };
    TextEntry* laidOut(std::string_view text, const TextStyle& style);

    // One drawing of a frame, as the renderer is to do it. A picture is known by the id it
    // was made with, never by its address, which a later picture may take over.
    struct Op {
        enum class Kind : std::uint8_t { Copy, Fill };
        Kind kind = Kind::Copy;
        bool blend = true;
        std::uint8_t alpha = 255;  // the copy's alpha modulation, or the fill's alpha
        std::uint8_t flip = 0;
        Color color;
        std::uint64_t id = 0;
        SDL_Texture* texture = nullptr;  // not compared: the id stands for it
        SDL_FRect dst{};
        bool operator==(const Op& o) const {
            return kind == o.kind && blend == o.blend && alpha == o.alpha && flip == o.flip &&
                   color == o.color && id == o.id && dst.x == o.dst.x && dst.y == o.dst.y &&
                   dst.w == o.dst.w && dst.h == o.dst.h;
        }
    };
    static Op clearOp(Color c);
    // A picture of the whole screen to draw into; null when the renderer makes none.
    SDL_Texture* screenTexture() const;
    // Done at once while the backdrop is drawn, else kept for the frame's end.
    void submit(const Op& op);
    void run(const Op& op);
    // Where the frame differs from the last one, in whole pixels, a few rectangles.
    std::vector<SDL_Rect> changedAreas() const;
    // False when the frame went straight to the screen, drawn whole (no render targets).
    bool compose();
    void present(bool fromScreen);
    // Scales what the frame changed of the screen into the window's surface and sends it.
    void show();
    void scaleInto(std::uint8_t* dst, int pitch, const SDL_Rect& view, const SDL_Rect& area);
    // Window pixels [x0, x1) of one row, into row, whose first pixel is the window's rowX.
    void scaleRow(std::uint32_t* row, const std::uint32_t* r0, const std::uint32_t* r1,
                  unsigned share, int x0, int x1, int left, int rowX = 0) const;
    // Scales a rectangle of the window and sends it to the X server, a band of rows at a
    // time, so that no picture of the whole window is held.
    void sendScaled(const SDL_Rect& rect, const SDL_Rect& view);
    // Scales the next rows of the frame composed ahead and sends them to the X server,
    // which keeps them, so that the frame that takes it shows it without sending it.
    void stageAhead(int ow, int oh);
    static int SDLCALL toScreen(void* self, SDL_Event* e);
    // A picture let go during a frame lives to its end: the frame may still draw it.
    void retire(sdl::Texture texture);

    const Strips& strips_;
    sdl::Library lib_;
    sdl::Window window_;
    sdl::Surface target_;  // headless only
    sdl::Renderer renderer_;
    PangoText pango_;
    struct Painted {
        sdl::Texture texture;
        bool opaque = false;  // every pixel fully covered: copied without blending
        bool done = false;
        bool held = false;  // whatever the room
        unsigned room = 0;  // the last room it was drawn in or painted ahead for
        std::uint64_t id = 0;
        int w = 0, h = 0;
    };
    // The room a picture drawn or painted now serves: one still to come while drawing goes
    // ahead of the screen.
    unsigned servedRoom(bool drawing) const {
        return drawing && !intoAhead_ && !intoAheadFrame_ ? roomNo_ : roomNo_ + 1;
    }
    void serve(Painted& p, bool drawing, bool held) const {
        p.room = std::max(p.room, servedRoom(drawing));
        p.held = p.held || held;
    }
    // Lets go of the pictures of the rooms left.
    void letGoOfRoomsLeft();
    // Each frame of a strip is painted on its own: a theme's background is one frame of six.
    const Painted& framePainted(std::string_view name, const StripDef& def, int frame,
                                bool drawing = false);
    std::map<std::string, std::vector<Painted>, std::less<>> painted_;
    // Strips drawn at another size are painted again at that size: crisper than
    // stretching, and far cheaper for the software renderer.
    struct SizedKey {
        std::string name;
        int frame, w, h, alpha;
        // By hand: the browser build's standard library has no <=> over strings.
        bool operator<(const SizedKey& o) const {
            return std::tie(name, frame, w, h, alpha) <
                   std::tie(o.name, o.frame, o.w, o.h, o.alpha);
        }
    };
    // alpha (0..255) is baked into the pixels, which the software renderer blends much
    // faster than a texture with an opacity of its own.
    const Painted* sized(std::string_view name, const StripDef& def, int frame, int w, int h,
                         int alpha, bool drawing);
    // The picture drawSprite copies for these scales and alpha; null when it draws nothing.
    const Painted* picture(std::string_view name, const StripDef& def, int frame, float xscale,
                           float yscale, float alpha, bool drawing);
    Painted paint(const StripDef& def, int frame, int w, int h, int alpha = 255);
    // A picture painted a band of rows at a time.
    struct Painting {
        const StripDef* def = nullptr;
        int frame = 0, w = 0, h = 0, alpha = 255;
        int row = 0;  // rows above it are painted, and in the texture
        // Where the software renderer draws (headless, the window), the texture's own pixels
        // are painted a band at a time and no picture is held twice; else a Cairo surface
        // of the whole picture, copied into the texture band by band.
        sdl::CairoSurface surface;
        sdl::Texture texture;
        bool opaque = true;  // so far
    };
    Painting startPainting(const StripDef& def, int frame, int w, int h, int alpha);
    // Paints the next rows and puts them in the texture, so that no band costs the whole
    // picture's conversion; true when the picture is whole.
    bool paintRows(Painting& job, int rows);
    // Paints rows [y0, y1) of the job's picture through cr, clipped to them.
    static void paintInto(const Painting& job, cairo_t* cr, int y0, int y1);
    // Paints the job's rows [y0, y1) into pixels that hold just them.
    static bool paintBand(Painting& job, int y0, int y1, std::uint8_t* pixels, int pitch);
    Painted finishPainting(Painting& job);
    // The picture drawSprite copies for a frame, scales and alpha; none when it draws nothing.
    struct PictureSize {
        int frame = 0, w = 0, h = 0, alpha = 255;
    };
    static std::optional<PictureSize> pictureSize(const StripDef& def, int frame, float xscale,
                                                  float yscale, float alpha);
    bool isPainted(const std::string& name, const StripDef& def, const PictureSize& size) const;
    // The painted picture for a size, if any.
    Painted* findPainted(const std::string& name, const StripDef& def, const PictureSize& size);
    std::map<SizedKey, Painted> sized_;
    std::map<TextKey, TextEntry, TextLess> textCache_;
    mutable std::map<TextKey, float, TextLess> widths_;      // the font alone
    mutable std::map<TextKey, TextBlock, TextLess> blocks_;  // no colour nor alignment
    struct Ahead {
        std::string name;
        int frame;
        float xscale, yscale, alpha;
        bool held;
    };
    std::deque<Ahead> ahead_;
    struct Banded {
        std::string name;
        PictureSize size;
        Painting job;
        bool held;
    };
    std::optional<Banded> banded_;              // the large picture being painted ahead
    std::vector<std::string> paintedOnDemand_;  // name#frame
    long long paintedCount_ = 0;
    struct PaintedByKey {
        unsigned version = 0;
        int w = 0, h = 0;
        Painted picture;
    };
    std::map<std::string, PaintedByKey, std::less<>> byKey_;
    sdl::Texture backdrop_;
    std::uint64_t backdropId_ = 0;
    bool backdropDrawn_ = false;
    bool inBackdrop_ = false;
    sdl::Texture aheadPicture_;  // the picture composed ahead
    bool aheadIntact_ = false;   // holds every piece drawn into it since it was begun
    bool intoAhead_ = false;     // it is the target now
    std::uint64_t aheadId_ = 0;  // the id it takes as the backdrop
    // the frame composed ahead over it, and its drawing
    sdl::Texture aheadScreen_;
    std::vector<Op> aheadOps_;
    bool intoAheadFrame_ = false;
    bool aheadFrameReady_ = false;
    // The screen as composed last; null where the renderer has no targets, and then every
    // frame is drawn whole straight to the screen.
    sdl::Texture screen_;
    bool screenDrawn_ = false;
    long long redrawn_ = 0;
    std::vector<Op> ops_, lastOps_;
    std::vector<SDL_Rect> areas_;  // what the last composing drew anew
    // The window shows the screen composed in memory (target_), through its own surface.
    bool onSurface_ = false;
    bool showWhole_ = true;
    const void* shownOn_ = nullptr;
    std::unique_ptr<sdl::X11Out> x11_;     // none off X11: SDL's window surface then
    std::vector<std::uint32_t> sendBand_;  // rows of the window on their way to x11_
    std::vector<SDL_Rect> shownRects_;
    std::vector<std::uint32_t> stagedPixels_;  // a band of the window as the frame ahead shows it
    std::vector<std::uint32_t> stageBand_;     // rows of that frame, read back
    int stagedRows_ = -1;                      // of stagedPixels_ sent; none to send: -1
    int stagedW_ = 0, stagedH_ = 0;
    Color stagedClear_;
    bool useStaged_ = false;  // the next frame shows what was staged
    long long sent_ = 0;
    int shownW_ = 0, shownH_ = 0;
    Color shownClear_;
    int viewW_ = 0, viewH_ = 0;
    std::vector<Tap> colTaps_, rowTaps_;
    std::vector<sdl::Texture> retired_;
    std::uint64_t nextId_ = 0;
    Color clear_;
    unsigned frameNo_ = 0;
    unsigned roomNo_ = 0;
    bool roomLeft_ = false;  // the pictures of the room left go after this frame
    bool holding_ = false;   // prepare() asks for held pictures
};

}  // namespace zubrel
