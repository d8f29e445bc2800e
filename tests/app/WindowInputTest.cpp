#include "app/WindowInput.h"

#include <gtest/gtest.h>

#include "platform/Keys.h"

namespace zubrel {
namespace {

SDL_Event finger(Uint32 type, float x, float y, SDL_FingerID id = 1) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.x = x;
    e.tfinger.y = y;
    e.tfinger.fingerId = id;
    return e;
}

SDL_Event button(Uint32 type, int x, int y, Uint32 which = 0, Uint8 pressed = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    e.button.button = pressed;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    return e;
}

SDL_Event keyDown(SDL_Keycode sym, Uint16 mod = 0) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    return e;
}

// Fingers come as 0..1 of the screen (SDL clamps bar touches onto the edge); the mouse
// in screen pixels already. Each point is mapped once.
TEST(WindowInput, FingerAndMouseLandOnTheScreenPointOnce) {
    WindowInput in;
    auto down = in.translate(finger(SDL_FINGERDOWN, 0.5f, 0.25f));
    ASSERT_TRUE(down.input);
    EXPECT_EQ(down.input->type, InputEvent::Type::Press);
    EXPECT_FLOAT_EQ(down.input->x, 360);
    EXPECT_FLOAT_EQ(down.input->y, 320);
    auto up = in.translate(finger(SDL_FINGERUP, 0.1f, 0.9f));
    ASSERT_TRUE(up.input);
    EXPECT_EQ(up.input->type, InputEvent::Type::Release);
    EXPECT_FLOAT_EQ(up.input->x, 72);
    EXPECT_FLOAT_EQ(up.input->y, 1152);

    auto press = in.translate(button(SDL_MOUSEBUTTONDOWN, 100, 1200));
    ASSERT_TRUE(press.input);
    EXPECT_FLOAT_EQ(press.input->x, 100);
    EXPECT_FLOAT_EQ(press.input->y, 1200);
}

// The right button is a press of its own kind, at once and without a release; never while
// the left one holds a press, nor in the bars, nor as a touch's mouse copy.
TEST(WindowInput, RightButtonIsAnAltPressOnItsOwn) {
    WindowInput in;
    auto alt = in.translate(button(SDL_MOUSEBUTTONDOWN, 90, 900, 0, SDL_BUTTON_RIGHT));
    ASSERT_TRUE(alt.input);
    EXPECT_EQ(alt.input->type, InputEvent::Type::AltPress);
    EXPECT_FLOAT_EQ(alt.input->x, 90);
    EXPECT_FLOAT_EQ(alt.input->y, 900);
    EXPECT_FALSE(in.translate(button(SDL_MOUSEBUTTONUP, 90, 900, 0, SDL_BUTTON_RIGHT)).input);
    EXPECT_FALSE(in.translate(button(SDL_MOUSEBUTTONDOWN, -5, 900, 0, SDL_BUTTON_RIGHT)).input);
    EXPECT_FALSE(
        in.translate(button(SDL_MOUSEBUTTONDOWN, 90, 900, SDL_TOUCH_MOUSEID, SDL_BUTTON_RIGHT))
            .input);
    ASSERT_TRUE(in.translate(button(SDL_MOUSEBUTTONDOWN, 90, 900)).input);
    EXPECT_FALSE(in.translate(button(SDL_MOUSEBUTTONDOWN, 90, 900, 0, SDL_BUTTON_RIGHT)).input);
    auto up = in.translate(button(SDL_MOUSEBUTTONUP, 90, 900));
    ASSERT_TRUE(up.input);
    EXPECT_EQ(up.input->type, InputEvent::Type::Release);
}

TEST(WindowInput, PressesInTheBarsAreDroppedWithTheirRelease) {
    struct Case {
        const char* what;
        SDL_Event down, up;
    } cases[] = {
        {"finger clamped to the left edge", finger(SDL_FINGERDOWN, 0.0f, 0.5f),
         finger(SDL_FINGERUP, 0.0f, 0.5f)},
        {"finger clamped to the bottom edge", finger(SDL_FINGERDOWN, 0.5f, 1.0f),
         finger(SDL_FINGERUP, 0.5f, 1.0f)},
        {"mouse left of the screen", button(SDL_MOUSEBUTTONDOWN, -40, 300),
         button(SDL_MOUSEBUTTONUP, 20, 300)},
        {"mouse below the screen", button(SDL_MOUSEBUTTONDOWN, 300, 1280),
         button(SDL_MOUSEBUTTONUP, 300, 1000)},
        {"mouse that a touch made", button(SDL_MOUSEBUTTONDOWN, 300, 300, SDL_TOUCH_MOUSEID),
         button(SDL_MOUSEBUTTONUP, 300, 300, SDL_TOUCH_MOUSEID)},
    };
    for (const Case& c : cases) {
        WindowInput in;
        EXPECT_FALSE(in.translate(c.down).input) << c.what;
        EXPECT_FALSE(in.translate(c.up).input) << c.what;
    }
}

TEST(WindowInput, APressOnTheScreenEndsWhereverItIsReleased) {
    WindowInput in;
    ASSERT_TRUE(in.translate(button(SDL_MOUSEBUTTONDOWN, 700, 600)).input);
    auto up = in.translate(button(SDL_MOUSEBUTTONUP, 760, 600));
    ASSERT_TRUE(up.input);
    EXPECT_EQ(up.input->type, InputEvent::Type::Release);
    EXPECT_FLOAT_EQ(up.input->x, 760);  // off every control
}

TEST(WindowInput, OneFingerAtATime) {
    WindowInput in;
    ASSERT_TRUE(in.translate(finger(SDL_FINGERDOWN, 0.5f, 0.5f, 1)).input);
    EXPECT_FALSE(in.translate(finger(SDL_FINGERDOWN, 0.2f, 0.2f, 2)).input);
    EXPECT_FALSE(in.translate(finger(SDL_FINGERMOTION, 0.3f, 0.2f, 2)).input);
    EXPECT_FALSE(in.translate(finger(SDL_FINGERUP, 0.2f, 0.2f, 2)).input);
    auto move = in.translate(finger(SDL_FINGERMOTION, 0.5f, 0.6f, 1));
    ASSERT_TRUE(move.input);
    EXPECT_EQ(move.input->type, InputEvent::Type::Move);
    ASSERT_TRUE(in.translate(finger(SDL_FINGERUP, 0.5f, 0.6f, 1)).input);
    // a move without a press is no drag
    EXPECT_FALSE(in.translate(finger(SDL_FINGERMOTION, 0.5f, 0.6f, 1)).input);
}

TEST(WindowInput, Keys) {
    struct Case {
        SDL_Keycode sym;
        Uint16 mod;
        int code;
    } cases[] = {
        {SDLK_SPACE, 0, keys::Space},
        {SDLK_RETURN, 0, keys::Enter},
        {SDLK_KP_ENTER, 0, keys::Enter},
        {SDLK_1, 0, '1'},
        {SDLK_KP_5, 0, '5'},
        {SDLK_BACKSPACE, 0, keys::Backspace},
        {SDLK_z, KMOD_LCTRL, keys::Undo},
        {SDLK_z, 0, 'Z'},
        {SDLK_n, KMOD_RSHIFT, 'N' | keys::Shift},
        {SDLK_RETURN, KMOD_LSHIFT, keys::Enter},  // Shift marks letters only
        {SDLK_ESCAPE, 0, keys::Escape},
        {SDLK_AC_BACK, 0, keys::Escape},
        {SDLK_LEFT, 0, keys::Left},
        {SDLK_DOWN, 0, keys::Down},
        {SDLK_F5, 0, -1},
    };
    for (const Case& c : cases) {
        WindowInput in;
        auto r = in.translate(keyDown(c.sym, c.mod));
        if (c.code < 0) {
            EXPECT_FALSE(r.input) << c.sym;
            continue;
        }
        ASSERT_TRUE(r.input) << c.sym;
        EXPECT_EQ(r.input->key, c.code) << c.sym;
    }
    WindowInput in;
    SDL_Event held = keyDown(SDLK_3);
    held.key.repeat = 1;
    EXPECT_FALSE(in.translate(held).input) << "a held die key toggles once";
    held = keyDown(SDLK_DOWN);
    held.key.repeat = 1;
    EXPECT_TRUE(in.translate(held).input) << "a held arrow walks on";
    auto f11 = in.translate(keyDown(SDLK_F11));
    EXPECT_TRUE(f11.toggleFullscreen);
    EXPECT_FALSE(f11.input);
}

}  // namespace
}  // namespace zubrel
