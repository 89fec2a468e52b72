/*
 * Builds small in-memory images, sprites and scene objects for rendering tests, and reads pixels
 * back from an SDL surface. Images are tightly packed RGBA bytes with the top row first, and
 * sprites share ownership of theirs. Objects and components are created through the Scene
 * singleton and returned as raw pointers that the caller does not delete.
 */
#pragma once

#include <SDL2/SDL.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace engine::test {

using Rgba = std::array<uint8_t, 4>;

// An image whose pixel (x, y) (y from the top) comes from fill.
inline std::shared_ptr<Image> MakeImage(int w, int h, const std::function<Rgba(int, int)>& fill) {
    auto image = std::make_shared<Image>();
    image->width = w;
    image->height = h;
    image->id = Image::NextId();
    image->rgba.resize(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Rgba c = fill(x, y);
            // Four bytes per pixel: in an image 4 wide, pixel (1, 2) starts at byte (2 * 4 + 1) *
            // 4 = 36.
            std::copy(c.begin(), c.end(), image->rgba.begin() + (static_cast<size_t>(y) * w + x) * 4);
        }
    return image;
}

inline std::shared_ptr<Image> SolidImage(int w, int h, Rgba c) {
    return MakeImage(w, h, [c](int, int) { return c; });
}

// A sprite covering the whole image, size in world units.
inline SpritePtr MakeSprite(std::shared_ptr<const Image> image, Vec2 size, Vec2 pivot = {0.5f, 0.5f}) {
    auto s = std::make_shared<Sprite>();
    s->size = size;
    s->pivot = pivot;
    // Must read the image's size before the next statement moves the pointer away.
    s->textureRect = {0, 0, static_cast<float>(image->width), static_cast<float>(image->height)};
    s->image = std::move(image);
    return s;
}

inline SceneObject* MakeObject(const char* name, Vec3 position, SceneObject* parent = nullptr) {
    SceneObject* o = Scene::Get().CreateObject(name, parent);
    o->transform.localPosition = position;
    return o;
}

inline SpriteRenderer* AddSprite(SceneObject* o, SpritePtr sprite, Color color = {}) {
    auto* r = o->AddComponent<SpriteRenderer>();
    r->sprite = std::move(sprite);
    r->color = color;
    return r;
}

// Pixel of a 32-bit surface, (x, y) from the top-left.
inline Rgba PixelAt(const SDL_Surface* s, int x, int y) {
    // The pitch counts bytes and may include padding, so the row is found on a byte pointer before
    // indexing 32-bit pixels.
    const auto* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
    const uint32_t value = reinterpret_cast<const uint32_t*>(row)[x];
    Rgba c{};
    SDL_GetRGBA(value, s->format, &c[0], &c[1], &c[2], &c[3]);
    return c;
}

} // namespace engine::test
