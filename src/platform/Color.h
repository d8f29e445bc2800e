#pragma once
#include <cstdint>

namespace zubrel {

struct Color {
    std::uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(const Color&, const Color&) = default;
};

}  // namespace zubrel
