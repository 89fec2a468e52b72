#pragma once

// Reading colours of the program's screenshots, with the origin at the lower-left corner as the
// game places things.

#include <cstddef>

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

// Each channel within tolerance of the wanted colour.
inline bool SameColour(Rgb c, Rgb want, int tolerance) {
    const auto close = [tolerance](int a, int b) { return a - b <= tolerance && b - a <= tolerance; };
    return close(c.r, want.r) && close(c.g, want.g) && close(c.b, want.b);
}

}  // namespace shots
