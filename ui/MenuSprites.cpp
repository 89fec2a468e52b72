/*
 * Supplies sprites by path and builds the plain scene objects that show them. LoadSheet and
 * LoadCached ask the shared cache first and fall back to the engine's loader, while MakeSprite
 * goes through the uncached Load. Both object makers return null when the factory yields no
 * object, so callers have to check the result.
 */
#include "ui/MenuSprites.h"

#include "core/GameManager.h"
#include "core/PrefabFactory.h"
#include "core/SpriteResourceManager.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/SpriteLoader.h"

namespace {

// Looked up on every call instead of being stored, so the choice between cache and loader follows
// the game manager's current state.
SpriteResourceManager* Cache() { return GameManager::instance ? GameManager::instance->GetSRM() : nullptr; }

}  // namespace

std::vector<engine::SpritePtr> MenuSprites::LoadSheet(const std::string& path) {
    if (SpriteResourceManager* srm = Cache()) return srm->LoadAll(path);
    return engine::SpriteLoader::Get().LoadSheet(path);
}

engine::SpritePtr MenuSprites::LoadCached(const std::string& path) {
    if (SpriteResourceManager* srm = Cache()) return srm->Load(path);
    return engine::SpriteLoader::Get().LoadSprite(path);
}

engine::SpritePtr MenuSprites::Load(const std::string& path) {
    return engine::SpriteLoader::Get().LoadSprite(path);
}

engine::SceneObject* MenuSprites::MakeSprite(const std::string& path, engine::SceneObject* parent,
                                             engine::Vec3 p, engine::Vec3 s, engine::Color c) {
    engine::SceneObject* object = PrefabFactory::Create(PrefabFactory::EMPTY_SPRITE_PREFAB);
    if (!object) return nullptr;
    object->SetParent(parent);
    object->transform.localPosition = p;
    object->transform.localScale = s;
    // An object without a renderer is still returned, only with no picture or tint; SizeOf then
    // reports 0 x 0 for it, as it does when the sprite failed to load.
    if (auto* renderer = object->GetComponent<engine::SpriteRenderer>()) {
        renderer->sprite = Load(path);
        renderer->color = c;
    }
    return object;
}

engine::Vec2 MenuSprites::SizeOf(const engine::SceneObject* object) {
    const auto* renderer = object ? object->GetComponent<engine::SpriteRenderer>() : nullptr;
    return renderer && renderer->sprite ? renderer->sprite->size : engine::Vec2{0, 0};
}

engine::SceneObject* MenuSprites::MakeEmpty(engine::SceneObject* parent, engine::Vec3 p) {
    engine::SceneObject* object = PrefabFactory::Create(PrefabFactory::EMPTY_PREFAB);
    if (!object) return nullptr;
    object->SetParent(parent);
    object->transform.localPosition = p;
    object->transform.localScale = {1, 1, 1};
    return object;
}
