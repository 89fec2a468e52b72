/*
 * Lists each sprite renderer as a SPRITE drawable for its lifetime and fills its fields from
 * template settings.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/render/RenderSettings.h"

namespace engine {

std::function<SpritePtr(const std::string&)> SpriteRenderer::spriteResolver;

SpriteRenderer::SpriteRenderer() {
    // The registry keeps this address and rewrites the index when a removal moves the entry, so
    // the destructor removes the right one.
    RendererRegistry::Get().AddDrawable(this, DrawKind::SPRITE, &registryIndex_);
}

SpriteRenderer::~SpriteRenderer() { RendererRegistry::Get().RemoveDrawable(registryIndex_); }

void SpriteRenderer::ApplySettings(const ComponentSettings& settings) {
    ReadRendererSettings(settings, *this);
    auto it = settings.find("sprite");
    if (it != settings.end() && it->is_string() && spriteResolver)
        sprite = spriteResolver(it->get<std::string>());
    ReadColorSetting(settings, "color", color);
    ReadSetting(settings, "flipX", flipX);
    ReadSetting(settings, "flipY", flipY);
}

} // namespace engine
