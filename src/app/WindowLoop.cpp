#include "app/WindowLoop.h"

#include <SDL.h>

#include "app/Loop.h"
#include "platform/Keys.h"

namespace zubrel {
namespace {

int keyFromSdl(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z) return 'A' + (k - SDLK_a);
    if (k >= SDLK_0 && k <= SDLK_9) return '0' + (k - SDLK_0);
    switch (k) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return keys::Enter;
        case SDLK_ESCAPE:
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

}  // namespace

void runWindow(App& app, SdlCanvas& canvas) {
    SDL_StartTextInput();
    const Uint64 freq = SDL_GetPerformanceFrequency();
    const Uint64 step = freq / 60;
    Uint64 next = SDL_GetPerformanceCounter();
    bool running = true;
    while (running && !app.engine.quitting()) {
        std::vector<InputEvent> input;
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            switch (e.type) {
                case SDL_QUIT:
                    running = false;
                    break;
                case SDL_MOUSEBUTTONDOWN:
                case SDL_MOUSEBUTTONUP: {
                    if (e.button.button != SDL_BUTTON_LEFT) break;
                    float x, y;
                    canvas.toLogical(e.button.x, e.button.y, x, y);
                    input.push_back(e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::press(x, y)
                                                                  : InputEvent::release(x, y));
                    break;
                }
                case SDL_MOUSEMOTION: {
                    if (!(e.motion.state & SDL_BUTTON_LMASK)) break;
                    float x, y;
                    canvas.toLogical(e.motion.x, e.motion.y, x, y);
                    input.push_back(InputEvent::move(x, y));
                    break;
                }
                case SDL_KEYDOWN: {
                    const int code = keyFromSdl(e.key.keysym.sym);
                    if (code >= 0) input.push_back(InputEvent::keyDown(code));
                    break;
                }
                case SDL_TEXTINPUT: {
                    input.push_back(InputEvent::typed(e.text.text));
                    break;
                }
                default:
                    break;
            }
        }
        runFrame(app, input);
        // Fixed rate: sleep to the next tick, and skip ahead rather than race after a stall.
        next += step;
        const Uint64 now = SDL_GetPerformanceCounter();
        if (now < next) {
            SDL_Delay(static_cast<Uint32>((next - now) * 1000 / freq));
        } else if (now - next > step * 10) {
            next = now;
        }
    }
    SDL_StopTextInput();
}

}  // namespace zubrel
