#pragma once

#include <string>
#include <vector>

#include "engine/resources/Sprite.h"
#include "engine/scene/Math.h"
#include "engine/scene/SceneObject.h"

// Where the menu kit takes its sprites from, and the plain sprite objects its screens are drawn
// with. Sheets and the sprites that many widgets share come through the game's sprite cache
// (SpriteResourceManager), or straight from the engine's loader while no game manager is up
// (tests); the rest load directly by path, uncached.
class MenuSprites {
public:
    // All sprites of the sheet at the resource path ("GFX/HUD/box_blue_192"), in the sheet's order,
    // through the shared cache; empty when nothing is there.
    static std::vector<engine::SpritePtr> LoadSheet(const std::string& path);
    // The sprite at the path through the shared cache; null when nothing is there.
    static engine::SpritePtr LoadCached(const std::string& path);
    // The sprite at the path straight from the engine's loader; null when nothing is there.
    static engine::SpritePtr Load(const std::string& path);

    // A new object from PrefabFactory::EMPTY_SPRITE_PREFAB showing the sprite at the path (loaded
    // directly), child of parent (null: the scene root) at local position p and scale s, tinted c.
    // Null (logged by the factory) when the template is missing.
    static engine::SceneObject* MakeSprite(const std::string& path, engine::SceneObject* parent,
                                           engine::Vec3 p, engine::Vec3 s, engine::Color c = {});
    // The own size in pixels of the sprite an object's renderer shows; 0 x 0 without one.
    static engine::Vec2 SizeOf(const engine::SceneObject* object);
    // A new empty object from PrefabFactory::EMPTY_PREFAB, child of parent at p with scale 1.
    static engine::SceneObject* MakeEmpty(engine::SceneObject* parent, engine::Vec3 p);
};
