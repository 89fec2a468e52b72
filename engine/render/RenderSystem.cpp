/*
 * Draws the frame's draw list through an SDL renderer, either a caller's or an offscreen one whose
 * surface can be saved as a PNG. Build refreshes the list from the scene; Draw then turns each
 * item into a Quad, sets the clip its mask asks for, and DrawQuad maps it from the y-up world to
 * the y-down screen. Textures come from a cache kept per renderer, which must be released before
 * that renderer is destroyed. The list holds plain pointers to the drawables, so they must still
 * exist when Draw runs.
 */
#include "engine/render/RenderSystem.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/platform/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {

// NaN and both infinities give 0. An input of 0.5 gives 127.5, which rounds to 128.
uint8_t Channel(float v) {
    return static_cast<uint8_t>(std::nearbyint((std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f) * 255));
}

// Pixel rectangle of a world rectangle; edges go to the nearest pixel boundary.
SDL_Rect ScreenRect(const Rect& r, int height) {
    const auto snap = [](float v) {
        return static_cast<int>(std::floor(std::clamp(v, -1.0e7f, 1.0e7f) + 0.5f));
    };
    const int x0 = snap(r.x), x1 = snap(r.Right());
    // World y grows upwards, so the top edge becomes the smaller screen y: on a 1080 high screen a
    // rectangle at y 100 and 50 high spans 930 to 980. Sizes are differences of snapped edges, so
    // rectangles that touch stay touching.
    const int y0 = snap(height - r.Top()), y1 = snap(height - r.y);
    return {x0, y0, x1 - x0, y1 - y0};
}

// What one item puts on screen.
struct Quad {
    SDL_Texture* texture = nullptr;
    bool opaque = false;
    SDL_Rect source{};
    Rect local;  // in the object's local units, lower-left corner and size
    Color tint;
    bool flipX = false, flipY = false;
};

bool SpriteQuad(SpriteRenderer& r, TextureCache& cache, Quad& q) {
    const Sprite* sprite = r.sprite.get();
    if (!sprite || !sprite->image) return false;
    const TextureCache::Texture texture = cache.Get(sprite->image);
    if (!texture.texture) return false;
    q.texture = texture.texture;
    q.opaque = texture.opaque;
    const Image& image = *sprite->image;
    const Rect& t = sprite->textureRect;
    if (t.w > 0 && t.h > 0) {
        // Keep the source inside the image whatever the sprite claims.
        const int x0 = std::clamp(static_cast<int>(std::nearbyint(t.x)), 0, image.width);
        const int y0 = std::clamp(static_cast<int>(std::nearbyint(t.y)), 0, image.height);
        // Clamping from x0 keeps the width from going negative. On a 64 wide image, x 48 and w 32
        // give 48 to 64, so 16 pixels, still stretched over the sprite's full size.
        const int x1 = std::clamp(static_cast<int>(std::nearbyint(t.x + t.w)), x0, image.width);
        const int y1 = std::clamp(static_cast<int>(std::nearbyint(t.y + t.h)), y0, image.height);
        q.source = {x0, y0, x1 - x0, y1 - y0};
    } else {
        q.source = {0, 0, image.width, image.height};
    }
    if (q.source.w <= 0 || q.source.h <= 0) return false;
    // The pivot is a fraction of the size and ends up at the local origin: pivot 0.5, 0.5 on 100 x
    // 40 puts the corner at -50, -20.
    q.local = {-sprite->pivot.x * sprite->size.x, -sprite->pivot.y * sprite->size.y, sprite->size.x,
               sprite->size.y};
    q.tint = r.color;
    q.flipX = r.flipX;
    q.flipY = r.flipY;
    return true;
}

bool TextQuad(TextMesh& text, const Affine& world, TextureCache& cache, Quad& q) {
    const TextMesh::Picture* picture = text.Prepare(std::fabs(world.ScaleY()));
    if (!picture) return false;
    const TextureCache::Texture texture = cache.Get(picture->image);
    if (!texture.texture) return false;
    q.texture = texture.texture;
    q.opaque = texture.opaque;
    q.source = {0, 0, picture->image->width, picture->image->height};
    q.local = picture->localRect;
    q.tint = Color(1, 1, 1, picture->alpha);
    return true;
}

void DrawQuad(SDL_Renderer* renderer, const Quad& q, const Affine& m, int height) {
    // The world matrix as rotation * scale; a mirror shows as a negative y scale.
    float sx = m.ScaleX(), sy = m.ScaleY();
    bool flipX = q.flipX, flipY = q.flipY;
    if (sy < 0) {
        sy = -sy;
        flipY = !flipY;
    }
    // Flips mirror about the local origin (the pivot), like a negative scale would.
    Rect local = q.local;
    // A rectangle from -10 to 20 becomes one from -20 to 10.
    if (flipX) local.x = -(local.x + local.w);
    if (flipY) local.y = -(local.y + local.h);
    const float x0 = local.x * sx, y0 = local.y * sy, w = local.w * sx, h = local.h * sy;
    const float px = m.tx, py = height - m.ty;
    const SDL_FRect dst{px + x0, py - (y0 + h), w, h};
    if (!(w > 0 && h > 0) || !std::isfinite(dst.x) || !std::isfinite(dst.y) || !std::isfinite(w) ||
        !std::isfinite(h))
        return;
    // The pivot relative to dst's top left corner, so the picture turns about the object's
    // position.
    const SDL_FPoint center{-x0, y0 + h};
    // Counter-clockwise in a y-up world is clockwise-negative on a y-down screen.
    double angle = -m.RotationDegrees();
    if (std::fabs(angle) < 1e-4) angle = 0;
    const int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    SDL_FRect target = dst;
    if (angle == 0) {
        // Edges go to the nearest pixel boundary, so pictures that meet in the world (the tiles
        // of a zoomed map) meet on screen without a seam between them.
        const float left = std::nearbyint(dst.x), right = std::nearbyint(dst.x + dst.w);
        const float top = std::nearbyint(dst.y), bottom = std::nearbyint(dst.y + dst.h);
        // A picture too thin to survive the rounding keeps its unrounded rectangle: edges at 10.1
        // and 10.4 would both land on 10.
        if (right > left && bottom > top) target = {left, top, right - left, bottom - top};
    }

    const uint8_t alpha = Channel(q.tint.a);
    if (alpha == 0) return;
    // The mods stay on the cached texture, which other items may share, so each draw sets them
    // anew.
    SDL_SetTextureColorMod(q.texture, Channel(q.tint.r), Channel(q.tint.g), Channel(q.tint.b));
    SDL_SetTextureAlphaMod(q.texture, alpha);
    // An opaque, unturned picture at full alpha needs no blending: a plain copy is much cheaper
    // for the software renderer. (Turned copies keep blending for their transparent corners.)
    const bool copy = q.opaque && alpha == 255 && angle == 0;
    if (copy) SDL_SetTextureBlendMode(q.texture, SDL_BLENDMODE_NONE);
    SDL_RenderCopyExF(renderer, q.texture, &q.source, &target, angle, &center,
                      static_cast<SDL_RendererFlip>(flip));
    // The ordinary path does not set a blend mode, so both special cases must put BLEND back for
    // the next draw.
    if (copy) SDL_SetTextureBlendMode(q.texture, SDL_BLENDMODE_BLEND);
    if (q.tint.r > 1 || q.tint.g > 1 || q.tint.b > 1) {
        // Channels above 1: add the excess on top.
        SDL_SetTextureBlendMode(q.texture, SDL_BLENDMODE_ADD);
        // A red of 1.5 draws at 255, then adds the picture at 128. The excess is capped at 1, so a
        // finite channel above 2 looks like 2.
        SDL_SetTextureColorMod(q.texture, Channel(q.tint.r - 1), Channel(q.tint.g - 1),
                               Channel(q.tint.b - 1));
        SDL_RenderCopyExF(renderer, q.texture, &q.source, &target, angle, &center,
                          static_cast<SDL_RendererFlip>(flip));
        SDL_SetTextureBlendMode(q.texture, SDL_BLENDMODE_BLEND);
    }
}

}  // namespace

RenderSystem::RenderSystem() = default;

RenderSystem::~RenderSystem() {
    ReleaseOffscreen();
    caches_.clear();
}

void RenderSystem::Build() { list_.Build(Scene::Get()); }

// SDL textures belong to the renderer that made them, so each renderer gets its own cache, made on
// first use.
TextureCache& RenderSystem::CacheFor(SDL_Renderer* renderer) {
    auto& cache = caches_[renderer];
    if (!cache) cache = std::make_unique<TextureCache>(renderer);
    return *cache;
}

void RenderSystem::ReleaseRenderer(SDL_Renderer* renderer) { caches_.erase(renderer); }

void RenderSystem::Draw(SDL_Renderer* renderer, int width, int height) {
    if (!renderer) return;
    TextureCache& cache = CacheFor(renderer);
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, Channel(clearColor.r), Channel(clearColor.g), Channel(clearColor.b),
                           Channel(clearColor.a));
    // Only the game's area: in a scaled window the bars around it are the display's.
    const SDL_Rect whole{0, 0, width, height};
    SDL_RenderFillRect(renderer, &whole);

    // These two mirror the renderer's clip state, so successive items under the same mask skip the
    // SDL call. Each branch below must keep them in step.
    bool clipOn = false;
    SDL_Rect clip{};
    for (size_t i = 0; i < list_.Size(); ++i) {
        const DrawItem& item = list_[i];
        Quad quad;
        bool ok = false;
        switch (item.kind) {
            case DrawKind::SPRITE:
                ok = SpriteQuad(static_cast<SpriteRenderer&>(*item.renderer), cache, quad);
                break;
            case DrawKind::TEXT:
                ok = TextQuad(static_cast<TextMesh&>(*item.renderer), item.world, cache, quad);
                break;
        }
        if (!ok) continue;
        if (item.clipped && item.clipOutside) {
            // Everything but the mask's rectangle: the bands above, below, left and right of it.
            const SDL_Rect c = ScreenRect(item.clip, height);
            if (clipOn) SDL_RenderSetClipRect(renderer, nullptr);
            clipOn = false;
            if (c.w <= 0 || c.h <= 0) {
                DrawQuad(renderer, quad, item.world, height);
                continue;
            }
            // The bands do not overlap, so a translucent picture is not blended twice. For a mask
            // at 100, 200 of 300 x 400 on 1920 x 1080 they are 1920 x 200 above, 1920 x 480 below,
            // 100 x 400 left and 1520 x 400 right. A mask reaching past a screen edge gives a zero
            // or negative size there, and that band is skipped.
            const SDL_Rect bands[] = {{0, 0, width, c.y},
                                      {0, c.y + c.h, width, height - (c.y + c.h)},
                                      {0, c.y, c.x, c.h},
                                      {c.x + c.w, c.y, width - (c.x + c.w), c.h}};
            for (const SDL_Rect& band : bands) {
                if (band.w <= 0 || band.h <= 0) continue;
                SDL_RenderSetClipRect(renderer, &band);
                DrawQuad(renderer, quad, item.world, height);
            }
            SDL_RenderSetClipRect(renderer, nullptr);
            continue;
        }
        if (item.clipped) {
            const SDL_Rect c = ScreenRect(item.clip, height);
            if (c.w <= 0 || c.h <= 0) continue;
            if (!clipOn || c.x != clip.x || c.y != clip.y || c.w != clip.w || c.h != clip.h) {
                SDL_RenderSetClipRect(renderer, &c);
                clip = c;
                clipOn = true;
            }
        } else if (clipOn) {
            SDL_RenderSetClipRect(renderer, nullptr);
            clipOn = false;
        }
        DrawQuad(renderer, quad, item.world, height);
    }
    if (clipOn) SDL_RenderSetClipRect(renderer, nullptr);
    cache.EvictDead();
}

// Tears down in order of dependence: the cached textures belong to the renderer, and the renderer
// draws into the surface. The pointers are nulled, so a second call does nothing.
void RenderSystem::ReleaseOffscreen() {
    if (offscreenRenderer_) {
        ReleaseRenderer(offscreenRenderer_);
        SDL_DestroyRenderer(offscreenRenderer_);
        offscreenRenderer_ = nullptr;
    }
    if (offscreen_) {
        SDL_FreeSurface(offscreen_);
        offscreen_ = nullptr;
    }
}

// Draws the last built list into a surface that is reused while the size stays the same. It stays
// owned here: callers must not free it, and a later call with another size does.
SDL_Surface* RenderSystem::RenderOffscreen(int width, int height) {
    if (width <= 0 || height <= 0 || width > TextureCache::kMaxSide || height > TextureCache::kMaxSide) {
        Log::Error("Offscreen size refused : " + std::to_string(width) + "x" + std::to_string(height));
        return nullptr;
    }
    if (!offscreen_ || offscreen_->w != width || offscreen_->h != height) {
        ReleaseOffscreen();
        offscreen_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (offscreen_) offscreenRenderer_ = SDL_CreateSoftwareRenderer(offscreen_);
        // Covers both failures, since ReleaseOffscreen left the renderer null if the surface could
        // not be made.
        if (!offscreenRenderer_) {
            Log::Error(std::string("Offscreen renderer failed : ") + SDL_GetError());
            ReleaseOffscreen();
            return nullptr;
        }
    }
    Draw(offscreenRenderer_, width, height);
    // SDL may queue render commands; the flush gets them into the surface's pixels before the
    // caller reads it.
    SDL_RenderFlush(offscreenRenderer_);
    return offscreen_;
}

bool RenderSystem::SaveOffscreen(const std::string& file, int width, int height) {
    SDL_Surface* surface = RenderOffscreen(width, height);
    // A failed render has already logged its line, so SavePng is skipped and adds no second one.
    return surface && SavePng(surface, file);
}

bool RenderSystem::SavePng(SDL_Surface* surface, const std::string& file) {
    if (!surface || IMG_SavePNG(surface, file.c_str()) != 0) {
        Log::Error("Screenshot write failed : " + file);
        return false;
    }
    return true;
}

}  // namespace engine
