#pragma once

// Where the game drew a sprite in a headless run: its box on the screen and the colour of its
// placeholder picture, read from the scene, to be looked for in the screenshot of that frame.

#include <algorithm>
#include <optional>

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "tests/e2e/ShotPixels.h"

namespace shots {

// A picture the game drew: its box on the screen (origin lower left) and the colour of its
// placeholder picture, tinted as the renderer tints it.
struct Drawn {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    Rgb colour;
    // The renderer's opacity: a fading picture blends with what lies behind it.
    float alpha = 1;
};

inline std::optional<Drawn> DrawnAt(engine::ObjectHandle h) {
    const engine::SceneObject* o = h.Get();
    const engine::SpriteRenderer* r = o ? o->GetComponent<engine::SpriteRenderer>() : nullptr;
    if (!r || !r->visible || !r->sprite || !r->sprite->image || !o->ActiveInHierarchy()) return std::nullopt;
    const engine::Sprite& s = *r->sprite;
    const engine::Affine m = o->WorldMatrix();
    const engine::Vec2 a = m.Apply({-s.pivot.x * s.size.x, -s.pivot.y * s.size.y});
    const engine::Vec2 b = m.Apply({(1 - s.pivot.x) * s.size.x, (1 - s.pivot.y) * s.size.y});
    Drawn d{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y), {}, r->color.a};
    // A pixel inside the panel's border and away from its label.
    const engine::Image& image = *s.image;
    const int px = static_cast<int>(s.textureRect.x) + 10, py = static_cast<int>(s.textureRect.y) + 10;
    if (px >= image.width || py >= image.height) return std::nullopt;
    const size_t i = (static_cast<size_t>(py) * image.width + px) * 4;
    d.colour = {static_cast<int>(image.rgba[i] * std::min(r->color.r, 1.0f)),
                static_cast<int>(image.rgba[i + 1] * std::min(r->color.g, 1.0f)),
                static_cast<int>(image.rgba[i + 2] * std::min(r->color.b, 1.0f))};
    return d;
}

inline bool OnScreen(const Drawn& d) { return d.x0 > 0 && d.x1 < 1920 && d.y0 > 0 && d.y1 < 1080; }

inline bool Overlap(const Drawn& a, const Drawn& b) {
    return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}
// The share of a box's pixels (every second one, `inset` pixels in from its edges) near a colour.
inline double Share(const engine::Image& shot, const Drawn& box, Rgb colour, int inset) {
    int n = 0, in = 0;
    for (int y = static_cast<int>(box.y0) + inset; y < static_cast<int>(box.y1) - inset; y += 2)
        for (int x = static_cast<int>(box.x0) + inset; x < static_cast<int>(box.x1) - inset; x += 2) {
            ++n;
            in += Near(PixelAt(shot, x, y), colour, 14) ? 1 : 0;
        }
    return n ? static_cast<double>(in) / n : 0;
}

}  // namespace shots
