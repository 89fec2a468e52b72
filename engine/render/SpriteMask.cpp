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
    return {-p.x * s.x, -p.y * s.y, s.x, s.y};
}

Rect SpriteMask::WorldRect(const Affine& world) const {
    const Rect r = LocalRect();
    const Vec2 corners[] = {world.Apply({r.x, r.y}), world.Apply({r.Right(), r.y}),
                            world.Apply({r.x, r.Top()}), world.Apply({r.Right(), r.Top()})};
    float x0 = corners[0].x, x1 = corners[0].x, y0 = corners[0].y, y1 = corners[0].y;
    for (const Vec2& c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Rect SpriteMask::WorldRect() const {
    const SceneObject* object = Handle().Get();
    return WorldRect(object ? object->WorldMatrix() : Affine{});
}

void SpriteMask::ApplySettings(const ComponentSettings& settings) {
    ReadSetting(settings, "enabled", enabled);
    ReadVec2Setting(settings, "size", size);
    ReadVec2Setting(settings, "pivot", pivot);
    auto it = settings.find("sprite");
    if (it != settings.end() && it->is_string() && SpriteRenderer::spriteResolver)
        sprite = SpriteRenderer::spriteResolver(it->get<std::string>());
}

} // namespace engine
