#pragma once

#include <string>

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "ui/MenuSprites.h"

namespace worldmapsprites {

// A sprite object showing the picture at path through the sprite cache (an empty path shows
// nothing), child of parent at p with scale s, tinted c; null when the template is missing.
inline engine::SceneObject* MakeCachedSprite(const std::string& path, engine::SceneObject* parent,
                                             engine::Vec3 p, engine::Vec3 s, engine::Color c = {}) {
    engine::SceneObject* object = MenuSprites::MakeSprite("", parent, p, s, c);
    if (object && !path.empty())
        if (auto* renderer = object->GetComponent<engine::SpriteRenderer>())
            renderer->sprite = MenuSprites::LoadCached(path);
    return object;
}

}  // namespace worldmapsprites
