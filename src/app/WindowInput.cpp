#include "app/WindowInput.h"

#include "platform/Canvas.h"
#include "platform/Keys.h"

namespace zubrel {

bool WindowInput::onScreen(float x, float y) {
    return x >= 0 && x < kScreenW && y >= 0 && y < kScreenH;
}

bool WindowInput::repeats(int code) {
    return code == keys::Left || code == keys::Right || code == keys::Up || code == keys::Down ||
           code == keys::Backspace || code == keys::Delete;
}

int WindowInput::keyCode(const SDL_Keysym& key) {
    const SDL_Keycode k = key.sym;
    const bool ctrl = (key.mod & KMOD_CTRL) != 0;
    if (ctrl && k == SDLK_z) return keys::Undo;
    const bool shift = (key.mod & KMOD_SHIFT) != 0;
    if (k >= SDLK_a && k <= SDLK_z) return ('A' + (k - SDLK_a)) | (shift ? keys::Shift : 0);
    if (k >= SDLK_0 && k <= SDLK_9) return '0' + (k - SDLK_0);
    if (k >= SDLK_KP_1 && k <= SDLK_KP_9) return '1' + (k - SDLK_KP_1);
    switch (k) {
        case SDLK_KP_0:
            return '0';
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return keys::Enter;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:  // a phone's back key (Android), a keyboard's Back (XF86Back)
            return keys::Escape;
        case SDLK_BACKSPACE:
            return keys::Backspace;
        case SDLK_TAB:
            return keys::Tab;
        case SDLK_SPACE:
            return keys::Space;
        case SDLK_LEFT:
            return keys::Left;
        case SDLK_RIGHT:
            return keys::Right;
        case SDLK_UP:
            return keys::Up;
        case SDLK_DOWN:
            return keys::Down;
        case SDLK_DELETE:
            return keys::Delete;
        default:
            return -1;
    }
}

// A press in the letterbox bars is no tap: it is dropped with its release and its moves.
// A press on the screen is followed wherever the pointer goes, so a drag that ends in a
// bar still ends (off every control).
std::optional<InputEvent> WindowInput::pointer(InputEvent::Type type, float x, float y, bool finger,
                                               SDL_FingerID fingerId) {
    switch (type) {
        case InputEvent::Type::Press:
            if (down_) return std::nullopt;  // one pointer at a time: a second finger waits
            if (!onScreen(x, y)) return std::nullopt;
            down_ = true;
            fingerDown_ = finger;
            finger_ = fingerId;
            return InputEvent::press(x, y);
        case InputEvent::Type::Release:
        case InputEvent::Type::Move:
            if (!down_ || fingerDown_ != finger || (finger && finger_ != fingerId))
                return std::nullopt;
            if (type == InputEvent::Type::Move) return InputEvent::move(x, y);
            down_ = false;
            return InputEvent::release(x, y);
        default:
            return std::nullopt;
    }
}

WindowInput::Result WindowInput::translate(const SDL_Event& e) {
    Result r;
    switch (e.type) {
        case SDL_QUIT:
            r.quit = true;
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_RIGHT && e.type == SDL_MOUSEBUTTONDOWN &&
                e.button.which != SDL_TOUCH_MOUSEID) {
                const float x = static_cast<float>(e.button.x), y = static_cast<float>(e.button.y);
                // not while the left button holds a press of its own
                if (!down_ && onScreen(x, y)) r.input = InputEvent::altPress(x, y);
                break;
            }
            // touches arrive as fingers; their mouse copies would tap twice
            if (e.button.button != SDL_BUTTON_LEFT || e.button.which == SDL_TOUCH_MOUSEID) break;
            r.input = pointer(
                e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Type::Press : InputEvent::Type::Release,
                static_cast<float>(e.button.x), static_cast<float>(e.button.y), false, 0);
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            r.input = pointer(InputEvent::Type::Move, static_cast<float>(e.motion.x),
                              static_cast<float>(e.motion.y), false, 0);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            const float fx = e.tfinger.x, fy = e.tfinger.y;
            // SDL clamps a touch in a bar onto the screen's edge: 0 or 1 exactly
            const bool inside = fx > 0 && fx < 1 && fy > 0 && fy < 1;
            const InputEvent::Type type = e.type == SDL_FINGERDOWN ? InputEvent::Type::Press
                                          : e.type == SDL_FINGERUP ? InputEvent::Type::Release
                                                                   : InputEvent::Type::Move;
            if (type == InputEvent::Type::Press && !inside) break;
            r.input = pointer(type, fx * kScreenW, fy * kScreenH, true, e.tfinger.fingerId);
            break;
        }
        case SDL_KEYDOWN: {
            if (e.key.keysym.sym == SDLK_F11) {
                if (e.key.repeat == 0) r.toggleFullscreen = true;
                break;
            }
            const int code = keyCode(e.key.keysym);
            if (code < 0) break;
            // A held key repeats only where that means more of the same: walking the
            // frame, deleting typed text. A held 3 would lock and unlock its die on end.
            if (e.key.repeat != 0 && !repeats(code)) break;
            r.input = InputEvent::keyDown(code);
            break;
        }
        case SDL_TEXTINPUT:
            r.input = InputEvent::typed(e.text.text);
            break;
        default:
            break;
    }
    return r;
}

}  // namespace zubrel
