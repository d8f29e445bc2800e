#include "platform/sdl/SdlCanvas.h"

#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <stdexcept>

namespace zubrel {
namespace sdl {

Library::Library(bool video) : video_(video) {
    const Uint32 flags = video ? SDL_INIT_VIDEO : 0;
    if (SDL_Init(flags) != 0) return;
    ok_ = true;
}

Library::~Library() {
    if (!ok_) return;
    SDL_Quit();
}

}  // namespace sdl

namespace {

// Cairo paints premultiplied alpha; SDL blends straight alpha. Tells whether every pixel
// is fully opaque.
bool unpremultiply(std::uint8_t* px, int w, int h, int stride) {
    bool opaque = true;
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(px + y * stride);
        for (int x = 0; x < w; ++x) {
            const std::uint32_t p = row[x];
            const std::uint32_t a = p >> 24;
            if (a == 255) continue;
            opaque = false;
            if (a == 0) continue;
            const auto un = [a](std::uint32_t c) {
                return std::min<std::uint32_t>(255, (c * 255 + a / 2) / a);
            };
            row[x] =
                (a << 24) | (un((p >> 16) & 255) << 16) | (un((p >> 8) & 255) << 8) | un(p & 255);
        }
    }
    return opaque;
}

}  // namespace

SdlCanvas::SdlCanvas(const Strips& strips, Mode mode, const std::string& title)
    : strips_(strips), lib_(mode == Mode::Window) {
    if (!lib_.ok()) throw std::runtime_error(std::string("SDL could not start: ") + SDL_GetError());
    if (mode == Mode::Window) {
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        // touches are read as fingers, not as the mouse SDL would make of them
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
        int h = 960;
        SDL_DisplayMode dm;
        if (SDL_GetDesktopDisplayMode(0, &dm) == 0 && dm.h > 200)
            h = std::min(1280, dm.h * 85 / 100);
        const int w = h * kScreenW / kScreenH;
        window_.reset(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED,
                                       SDL_WINDOWPOS_CENTERED, w, h,
                                       SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
        if (!window_) throw std::runtime_error(std::string("no window: ") + SDL_GetError());
        renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_PRESENTVSYNC));
        if (!renderer_)
            renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
    } else {
        target_.reset(
            SDL_CreateRGBSurfaceWithFormat(0, kScreenW, kScreenH, 32, SDL_PIXELFORMAT_ARGB8888));
        if (!target_) throw std::runtime_error(std::string("no surface: ") + SDL_GetError());
        renderer_.reset(SDL_CreateSoftwareRenderer(target_.get()));
    }
    if (!renderer_) throw std::runtime_error(std::string("no renderer: ") + SDL_GetError());
    SDL_RenderSetLogicalSize(renderer_.get(), kScreenW, kScreenH);
    SDL_SetRenderDrawBlendMode(renderer_.get(), SDL_BLENDMODE_BLEND);
}

SdlCanvas::~SdlCanvas() {
    // textures belong to the renderer: release them first
    textCache_.clear();
    byKey_.clear();
    painted_.clear();
    sized_.clear();
    backdrop_.reset();
    renderer_.reset();
    window_.reset();
}

void SdlCanvas::beginFrame(Color c) {
    ++frameNo_;
    clear_ = c;
    clearDue_ = true;
}

void SdlCanvas::clearIfDue() {
    if (!clearDue_) return;
    clearDue_ = false;
    SDL_SetRenderDrawColor(renderer_.get(), clear_.r, clear_.g, clear_.b, 255);
    SDL_RenderClear(renderer_.get());
}

bool SdlCanvas::beginBackdrop(Color clear) {
    if (!SDL_RenderTargetSupported(renderer_.get())) return false;
    if (!backdrop_) {
        backdrop_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888,
                                          SDL_TEXTUREACCESS_TARGET, kScreenW, kScreenH));
        if (!backdrop_) return false;
    }
    if (SDL_SetRenderTarget(renderer_.get(), backdrop_.get()) != 0) return false;
    backdropDrawn_ = false;
    SDL_SetRenderDrawColor(renderer_.get(), clear.r, clear.g, clear.b, 255);
    SDL_RenderClear(renderer_.get());
    return true;
}

void SdlCanvas::endBackdrop() {
    SDL_SetRenderTarget(renderer_.get(), nullptr);
    backdropDrawn_ = true;
}

bool SdlCanvas::drawBackdrop() {
    if (!backdrop_ || !backdropDrawn_) return false;
    // opaque over every pixel: the frame's clear is not needed
    if (clearDue_) clearDue_ = false;
    SDL_SetTextureBlendMode(backdrop_.get(), SDL_BLENDMODE_NONE);
    return SDL_RenderCopy(renderer_.get(), backdrop_.get(), nullptr, nullptr) == 0;
}

void SdlCanvas::endFrame() {
    clearIfDue();
    if (window_) SDL_RenderPresent(renderer_.get());
    // Texts not drawn for a while are let go, so changing numbers do not pile up.
    if (frameNo_ % 120 == 0) {
        std::erase_if(textCache_,
                      [&](const auto& kv) { return frameNo_ - kv.second.lastUsed > 120; });
        if (widths_.size() > 4096) widths_.clear();
        if (blocks_.size() > 4096) blocks_.clear();
    }
}

StripInfo SdlCanvas::strip(std::string_view name) const {
    const StripDef* d = strips_.find(name);
    return d ? StripInfo{d->frames, d->width, d->height} : StripInfo{};
}

SdlCanvas::Painted SdlCanvas::paint(const StripDef& def, int frame, int w, int h, int alpha) {
    Painted p;
    p.w = w;
    p.h = h;
    sdl::CairoSurface surf(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h));
    {
        sdl::CairoContext cr(cairo_create(surf.get()));
        if (alpha < 255) cairo_push_group(cr.get());
        cairo_save(cr.get());
        if (w != def.width || h != def.height) {
            cairo_scale(cr.get(), static_cast<double>(w) / def.width,
                        static_cast<double>(h) / def.height);
        }
        if (def.paint) def.paint(cr.get(), frame);
        cairo_restore(cr.get());
        if (alpha < 255) {
            cairo_pop_group_to_source(cr.get());
            cairo_paint_with_alpha(cr.get(), alpha / 255.0);
        }
    }
    cairo_surface_flush(surf.get());
    unsigned char* data = cairo_image_surface_get_data(surf.get());
    const int stride = cairo_image_surface_get_stride(surf.get());
    p.opaque = unpremultiply(data, w, h, stride);
    sdl::Surface s(
        SDL_CreateRGBSurfaceWithFormatFrom(data, w, h, 32, stride, SDL_PIXELFORMAT_ARGB8888));
    p.texture.reset(s ? SDL_CreateTextureFromSurface(renderer_.get(), s.get()) : nullptr);
    return p;
}

const SdlCanvas::Painted& SdlCanvas::framePainted(std::string_view name, const StripDef& def,
                                                  int frame, bool drawing) {
    auto it = painted_.find(name);
    if (it == painted_.end()) {
        it = painted_.emplace(std::string(name), std::vector<Painted>(def.frames)).first;
    }
    Painted& p = it->second[static_cast<std::size_t>(frame)];
    if (!p.done) {
        p = paint(def, frame, def.width, def.height);
        p.done = true;
        if (drawing) paintedOnDemand_.push_back(std::string(name) + '#' + std::to_string(frame));
    }
    return p;
}

const SdlCanvas::Painted* SdlCanvas::sized(std::string_view name, const StripDef& def, int frame,
                                           int w, int h, int alpha, bool drawing) {
    SizedKey key{std::string(name), frame, w, h, alpha};
    if (auto it = sized_.find(key); it != sized_.end()) return &it->second;
    if (sized_.size() > 4096) sized_.clear();  // sizes that come and go must not pile up
    if (drawing)
        paintedOnDemand_.push_back(std::string(name) + '#' + std::to_string(frame) + '@' +
                                   std::to_string(w) + 'x' + std::to_string(h));
    return &sized_.emplace(std::move(key), paint(def, frame, w, h, alpha)).first->second;
}

void SdlCanvas::paintAll() {
    for (const auto& [name, def] : strips_.all()) {
        for (int f = 0; f < def.frames; ++f) framePainted(name, def, f);
    }
}

void SdlCanvas::prepare(std::string_view name, int frame, float xscale, float yscale, float alpha) {
    const StripDef* def = strips_.find(name);
    if (!def || frame >= def->frames) return;
    for (int f = frame < 0 ? 0 : frame; f < (frame < 0 ? def->frames : frame + 1); ++f) {
        ahead_.push_back({std::string(name), f, xscale, yscale, alpha});
    }
}

void SdlCanvas::paintAhead(double budgetMs) {
    const auto start = std::chrono::steady_clock::now();
    while (!ahead_.empty() &&
           std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                   .count() < budgetMs) {
        const Ahead a = std::move(ahead_.front());
        ahead_.pop_front();
        if (const StripDef* def = strips_.find(a.name)) {
            picture(a.name, *def, a.frame, a.xscale, a.yscale, a.alpha, false);
        }
    }
}

const SdlCanvas::Painted* SdlCanvas::picture(std::string_view name, const StripDef& def, int frame,
                                             float xscale, float yscale, float alpha,
                                             bool drawing) {
    if (def.frames <= 0 || alpha <= 0) return nullptr;
    const int f = ((frame % def.frames) + def.frames) % def.frames;
    const int w = static_cast<int>(std::lround(def.width * std::abs(xscale)));
    const int h = static_cast<int>(std::lround(def.height * std::abs(yscale)));
    if (w <= 0 || h <= 0) return nullptr;
    const int a8 = static_cast<int>(std::lround(std::clamp(alpha, 0.0f, 1.0f) * 255));
    if (a8 == 0) return nullptr;
    if (w == def.width && h == def.height && a8 == 255) return &framePainted(name, def, f, drawing);
    return sized(name, def, f, w, h, a8, drawing);
}

void SdlCanvas::drawSprite(std::string_view name, int frame, float x, float y, float xscale,
                           float yscale, float alpha) {
    const StripDef* def = strips_.find(name);
    if (!def) return;
    const Painted* p = picture(name, *def, frame, xscale, yscale, alpha, true);
    if (!p) return;
    const auto w = static_cast<float>(p->w), h = static_cast<float>(p->h);
    SDL_Texture* t = p->texture.get();
    if (!t) return;
    clearIfDue();
    // Blending costs the software renderer dearly; a fully covered picture is a plain copy.
    SDL_SetTextureBlendMode(t, p->opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    // A negative scale mirrors the picture about its anchor.
    const SDL_FRect dst{xscale < 0 ? x - w : x, yscale < 0 ? y - h : y, w, h};
    const int flip = (xscale < 0 ? SDL_FLIP_HORIZONTAL : 0) | (yscale < 0 ? SDL_FLIP_VERTICAL : 0);
    if (flip == 0) {
        SDL_RenderCopyF(renderer_.get(), t, nullptr, &dst);
    } else {
        SDL_RenderCopyExF(renderer_.get(), t, nullptr, &dst, 0, nullptr,
                          static_cast<SDL_RendererFlip>(flip));
    }
}

void SdlCanvas::drawPainted(std::string_view key, unsigned version, int w, int h, float x, float y,
                            const Painter& paint) {
    if (w <= 0 || h <= 0 || !paint) return;
    auto it = byKey_.find(key);
    if (it == byKey_.end() || it->second.version != version || it->second.w != w ||
        it->second.h != h) {
        const StripDef def{1, w, h, [&paint](cairo_t* cr, int) { paint(cr); }};
        PaintedByKey entry{version, w, h, this->paint(def, 0, w, h)};
        if (it == byKey_.end()) {
            it = byKey_.emplace(std::string(key), std::move(entry)).first;
        } else {
            it->second = std::move(entry);
        }
    }
    SDL_Texture* t = it->second.picture.texture.get();
    if (!t) return;
    clearIfDue();
    SDL_SetTextureBlendMode(t,
                            it->second.picture.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    const SDL_FRect dst{x, y, static_cast<float>(w), static_cast<float>(h)};
    SDL_RenderCopyF(renderer_.get(), t, nullptr, &dst);
}

namespace {

int boxWidth(const TextStyle& s) {
    return static_cast<int>(std::floor(std::max(0.0f, s.maxWidth)));
}
int boxHeight(const TextStyle& s) {
    return static_cast<int>(std::floor(std::max(0.0f, s.maxHeight)));
}

}  // namespace

SdlCanvas::TextEntry* SdlCanvas::laidOut(std::string_view text, const TextStyle& style) {
    const Color c = style.color;
    const TextKeyView key{.text = text,
                          .font = static_cast<int>(style.font),
                          .maxWidth = boxWidth(style),
                          .maxLines = std::max(0, style.maxLines),
                          .align = static_cast<int>(style.align),
                          .maxHeight = boxHeight(style),
                          .rgb = static_cast<std::uint32_t>((c.r << 16) | (c.g << 8) | c.b)};
    auto it = textCache_.find(key);
    if (it == textCache_.end()) {
        // a bound for texts that keep changing faster than they are let go
        if (textCache_.size() > 2048) textCache_.clear();
        const PangoText::Laid laid = pango_.fit(text, style);
        PangoText::Painted p = pango_.paint(laid, c);
        TextEntry e;
        e.block = laid.block;
        e.w = p.w;
        e.h = p.h;
        e.dx = p.dx;
        e.dy = p.dy;
        if (p.surface) {
            unsigned char* data = cairo_image_surface_get_data(p.surface.get());
            const int stride = cairo_image_surface_get_stride(p.surface.get());
            unpremultiply(data, p.w, p.h, stride);
            sdl::Surface s(SDL_CreateRGBSurfaceWithFormatFrom(data, p.w, p.h, 32, stride,
                                                              SDL_PIXELFORMAT_ARGB8888));
            e.texture.reset(s ? SDL_CreateTextureFromSurface(renderer_.get(), s.get()) : nullptr);
            if (e.texture) SDL_SetTextureBlendMode(e.texture.get(), SDL_BLENDMODE_BLEND);
        }
        it = textCache_.emplace(own(key), std::move(e)).first;
    }
    it->second.lastUsed = frameNo_;
    return &it->second;
}

void SdlCanvas::drawText(std::string_view text, float x, float y, const TextStyle& style) {
    if (text.empty() || style.alpha <= 0) return;
    TextEntry* e = laidOut(text, style);
    if (!e->texture) return;
    clearIfDue();
    const float w = e->block.w;
    float left = x;
    if (style.align == HAlign::Center) left = x - w / 2;
    if (style.align == HAlign::Right) left = x - w;
    const float top = style.vcenter ? y - e->block.h / 2 : y;
    reportText({std::string(text), std::round(left), std::round(top), e->block.w, e->block.h,
                style.color, style.alpha, style.font, e->block.size, e->block.fit});
    if (textsHidden()) return;
    SDL_SetTextureAlphaMod(
        e->texture.get(),
        static_cast<Uint8>(std::lround(std::clamp(style.alpha, 0.0f, 1.0f) * 255)));
    // whole pixels, so that the glyphs stay as crisp as they were painted
    const SDL_FRect dst{std::round(left) + static_cast<float>(e->dx),
                        std::round(top) + static_cast<float>(e->dy), static_cast<float>(e->w),
                        static_cast<float>(e->h)};
    SDL_RenderCopyF(renderer_.get(), e->texture.get(), nullptr, &dst);
}

TextBlock SdlCanvas::fitText(std::string_view text, const TextStyle& style) const {
    if (text.empty()) return {};
    const TextKeyView key{.text = text,
                          .font = static_cast<int>(style.font),
                          .maxWidth = boxWidth(style),
                          .maxLines = std::max(0, style.maxLines),
                          .maxHeight = boxHeight(style)};
    if (auto it = blocks_.find(key); it != blocks_.end()) return it->second;
    const TextBlock b = pango_.fit(text, style).block;
    blocks_.emplace(own(key), b);
    return b;
}

void SdlCanvas::fillRect(float x, float y, float w, float h, Color c, float alpha) {
    clearIfDue();
    SDL_SetRenderDrawColor(renderer_.get(), c.r, c.g, c.b,
                           static_cast<Uint8>(std::lround(std::clamp(alpha, 0.0f, 1.0f) * 255)));
    const SDL_FRect r{x, y, w, h};
    SDL_RenderFillRectF(renderer_.get(), &r);
}

float SdlCanvas::textWidth(std::string_view text, Font font) const {
    const TextKeyView key{.text = text, .font = static_cast<int>(font)};
    if (auto it = widths_.find(key); it != widths_.end()) return it->second;
    const float w = pango_.naturalWidth(text, font);
    widths_.emplace(own(key), w);
    return w;
}

float SdlCanvas::lineHeight(Font font) const {
    return pango_.lineHeight(font);
}

std::vector<std::uint32_t> SdlCanvas::pixels() const {
    std::vector<std::uint32_t> out;
    if (!target_) return out;
    out.reserve(static_cast<std::size_t>(kScreenW) * kScreenH);
    for (int y = 0; y < target_->h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(target_->pixels) + y * target_->pitch);
        out.insert(out.end(), row, row + target_->w);
    }
    return out;
}

bool SdlCanvas::savePng(const std::string& path, std::string* error) {
    sdl::Surface shot(
        SDL_CreateRGBSurfaceWithFormat(0, kScreenW, kScreenH, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!shot) {
        if (error) *error = SDL_GetError();
        return false;
    }
    if (target_) {
        // draw calls still queued in the renderer reach the surface first
        SDL_RenderFlush(renderer_.get());
        SDL_BlitSurface(target_.get(), nullptr, shot.get(), nullptr);
    } else {
        // The window may be scaled; read it back at its own size, then fit it.
        int ow = 0, oh = 0;
        SDL_GetRendererOutputSize(renderer_.get(), &ow, &oh);
        sdl::Surface raw(SDL_CreateRGBSurfaceWithFormat(0, ow, oh, 32, SDL_PIXELFORMAT_ARGB8888));
        SDL_RenderSetLogicalSize(renderer_.get(), 0, 0);
        const int rc = raw ? SDL_RenderReadPixels(renderer_.get(), nullptr,
                                                  SDL_PIXELFORMAT_ARGB8888, raw->pixels, raw->pitch)
                           : -1;
        SDL_RenderSetLogicalSize(renderer_.get(), kScreenW, kScreenH);
        if (rc != 0) {
            if (error) *error = SDL_GetError();
            return false;
        }
        SDL_BlitScaled(raw.get(), nullptr, shot.get(), nullptr);
    }
    // Screenshots are opaque like the screen.
    SDL_SetSurfaceBlendMode(shot.get(), SDL_BLENDMODE_NONE);
    if (IMG_SavePNG(shot.get(), path.c_str()) != 0) {
        if (error) *error = IMG_GetError();
        return false;
    }
    return true;
}

}  // namespace zubrel
