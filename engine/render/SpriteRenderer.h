#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/render/RendererRegistry.h"
#include "engine/resources/Sprite.h"
#include "engine/scene/Math.h"
#include "engine/scene/Renderer.h"

namespace engine {

// Draws a sprite at its object: the sprite's pivot sits at the object's position, and at world
// scale 1 it covers sprite->size units. Negative world scales mirror it.
//
// Template settings:
//   "sprite"          resource path, resolved through spriteResolver
//   "color"           [r, g, b, a] (see ReadColorSetting)
//   "flipX", "flipY"  bool
//   "visible"         bool
//   "maskInteraction" "NONE" | "VISIBLE_INSIDE_MASK" | "VISIBLE_OUTSIDE_MASK"
class SpriteRenderer : public Renderer {
public:
    SpriteRenderer();
    ~SpriteRenderer() override;

    // The picture; null draws nothing.
    SpritePtr sprite;
    // Tint and opacity multiplied into the sprite. Channels above 1 brighten (up to 2x).
    Color color;
    // Mirror the sprite about its pivot, before the object's transform.
    bool flipX = false;
    bool flipY = false;

    // Turns a "sprite" setting into a sprite. Set by the app once its sprite loader is up; while
    // unset, the setting is ignored.
    static std::function<SpritePtr(const std::string&)> spriteResolver;

    void ApplySettings(const ComponentSettings& settings) override;

private:
    uint32_t registryIndex_ = 0;
};

} // namespace engine
