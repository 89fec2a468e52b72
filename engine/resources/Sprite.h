#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Math.h"

namespace engine {

// A rectangle of whole pixels, origin at an image's top-left corner, y down.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    constexpr bool operator==(const PixelRect&) const = default;
};

// Pixels of a texture in memory: RGBA8, straight alpha, rows from the top.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
    // Unique per image of the run; renderers key their GPU copies by it.
    uint64_t id = 0;

    static uint64_t NextId();
};

// A picture: a rectangle of an image with a pivot. At scale 1 it covers size.x by size.y units.
struct Sprite {
    std::string name;
    // Pixel size, which is also its size in world units at scale 1.
    Vec2 size;
    // Pivot as a fraction of the size from the lower-left corner ((0.5, 0.5) is the centre).
    Vec2 pivot{0.5f, 0.5f};
    // The rectangle of `image` in pixels, origin at the image's top-left corner.
    Rect textureRect;
    std::shared_ptr<const Image> image;
    // True when the engine drew it because no image file exists.
    bool placeholder = false;
};

using SpritePtr = std::shared_ptr<const Sprite>;

} // namespace engine
