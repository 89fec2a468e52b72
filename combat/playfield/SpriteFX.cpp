/*
 * Creates, places and repaints one child sprite for a playfield behaviour, which keeps just the
 * handle from MakeChild and passes it to Show and SetSprite; both look the object up again on
 * every call and do nothing once the handle is empty.
 */
#include "combat/playfield/SpriteFX.h"

#include "core/PrefabFactory.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "ui/MenuSprites.h"

namespace spritefx {

engine::ObjectHandle MakeChild(engine::Behaviour& owner, const std::string& path, bool cached) {
    engine::SceneObject* sprite = PrefabFactory::Create(PrefabFactory::EMPTY_SPRITE_PREFAB);
    if (!sprite) return {};
    sprite->name = "FXSprite";
    sprite->SetParent(&owner.Object());
    sprite->transform.localPosition = {0, 0, 0};
    sprite->transform.localScale = {0, 0, 1};
    SetSprite(sprite->Handle(), cached ? MenuSprites::LoadCached(path) : MenuSprites::Load(path));
    return sprite->Handle();
}

void Show(engine::ObjectHandle sprite, engine::Vec3 p, float s, float a) {
    engine::SceneObject* object = sprite.Get();
    if (!object) return;
    object->transform.localPosition = p;
    object->transform.localScale = {s, s, 1};
    // Opacity needs a renderer, placement does not: an object without one is still moved and
    // scaled.
    if (auto* r = object->GetComponent<engine::SpriteRenderer>()) r->color = {1, 1, 1, a};
}

void SetSprite(engine::ObjectHandle sprite, engine::SpritePtr picture) {
    engine::SceneObject* object = sprite.Get();
    if (auto* r = object ? object->GetComponent<engine::SpriteRenderer>() : nullptr)
        r->sprite = std::move(picture);
}

}  // namespace spritefx
