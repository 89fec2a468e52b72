/*
 * Keeps a mask listed in the renderer registry for its lifetime and works out its rectangle, first
 * in local units and then as a world bounding box.
 */
#include "engine/render/SpriteMask.h"

#include <algorithm>

#include "engine/render/RenderSettings.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"

namespace engine {

SpriteMask::SpriteMask() { RendererRegistry::Get().AddMask(this, &registryIndex_); }

SpriteMask::~SpriteMask() { RendererRegistry::Get().RemoveMask(registryIndex_); }

Rect SpriteMask::LocalRect() const {
    const Vec2 s = sprite ? sprite->size : size;
    const Vec2 p = sprite ? sprite->pivot : pivot;
    // Puts the pivot at the local origin: size 100 x 100 with pivot 0.5, 0.5 gives the corner -50,
    // -50.
    return {-p.x * s.x, -p.y * s.y, s.x, s.y};
}

Rect SpriteMask::WorldRect(const Affine& world) const { return world.ApplyBounds(LocalRect()); }

Rect SpriteMask::WorldRect() const {
    const SceneObject* object = Handle().Get();
    return WorldRect(object ? object->WorldMatrix() : Affine{});
}

void SpriteMask::ApplySettings(const ComponentSettings& settings) {
    ReadSetting(settings, "enabled", enabled);
    ReadVec2Setting(settings, "size", size);
    ReadVec2Setting(settings, "pivot", pivot);
    auto it = settings.find("sprite");
    // The result is stored even when null, and size and pivot then apply again.
    if (it != settings.end() && it->is_string() && SpriteRenderer::spriteResolver)
        sprite = SpriteRenderer::spriteResolver(it->get<std::string>());
}

} // namespace engine
