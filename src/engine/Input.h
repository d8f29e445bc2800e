#pragma once
#include <string>

namespace zubrel {

struct InputEvent {
    // AltPress: the other button of a mouse (its right one), which has no release of its own.
    enum class Type { Press, Release, Move, Key, Text, AltPress };
    Type type = Type::Press;
    float x = 0, y = 0;  // logical pixels, for Press, Release and Move
    int key = 0;         // for Key
    std::string text;    // UTF-8, for Text

    static InputEvent press(float x, float y) { return make(Type::Press, x, y, 0, {}); }
    static InputEvent release(float x, float y) { return make(Type::Release, x, y, 0, {}); }
    static InputEvent altPress(float x, float y) { return make(Type::AltPress, x, y, 0, {}); }
    static InputEvent move(float x, float y) { return make(Type::Move, x, y, 0, {}); }
    static InputEvent keyDown(int code) { return make(Type::Key, 0, 0, code, {}); }
    static InputEvent typed(std::string utf8) { return make(Type::Text, 0, 0, 0, std::move(utf8)); }

  private:
    static InputEvent make(Type t, float x, float y, int k, std::string s) {
        InputEvent e;
        e.type = t;
        e.x = x;
        e.y = y;
        e.key = k;
        e.text = std::move(s);
        return e;
    }
};

}  // namespace zubrel
