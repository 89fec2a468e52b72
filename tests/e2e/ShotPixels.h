#pragma once

// Reading colours of the program's screenshots, with the origin at the lower-left corner as the
// game places things.

#include <cstddef>
#include <cstdlib>

#include "engine/resources/Sprite.h"

namespace shots {

struct Rgb {
    int r = 0, g = 0, b = 0;
    int Brightness() const { return (r + g + b) / 3; }
};

inline Rgb PixelAt(const engine::Image& image, int x, int y) {
    const size_t i = (static_cast<size_t>(image.height - 1 - y) * image.width + x) * 4;
    return {image.rgba[i], image.rgba[i + 1], image.rgba[i + 2]};
}

// Every channel within the tolerance of the wanted colour.
inline bool Near(Rgb c, Rgb want, int tolerance = 12) {
    return std::abs(c.r - want.r) <= tolerance && std::abs(c.g - want.g) <= tolerance &&
           std::abs(c.b - want.b) <= tolerance;
}

}  // namespace shots
