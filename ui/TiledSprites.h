#pragma once

#include <string>
#include <vector>

#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Sprite.h"
#include "engine/scene/Math.h"
#include "engine/scene/ObjectHandle.h"
#include "engine/scene/SceneObject.h"

// The parts that the stretched bar (TiledBar) and box (TiledBox) share: their sheets, their tile
// objects and the checks of a variation index. `kind` names the caller in log lines ("Bar", "Box").
class TiledSprites {
public:
    // One sprite list per variation name: the sheet at "GFX/" + name through the shared sprite cache,
    // so that many widgets of one look load it once. A sheet with fewer than minSprites is logged.
    static std::vector<std::vector<engine::SpritePtr>> LoadVariations(const std::vector<std::string>& names,
                                                                      size_t minSprites, const char* kind);
    // s names one of count variations; logs one line when it does not.
    static bool IsVariation(int s, int count, const char* kind);
    // A tile object from PrefabFactory::EMPTY_SPRITE_PREFAB, child of parent at its origin, scale 1:
    // its handle, renderer and the renderer's colour go to the three outputs. Nothing when the
    // template is missing.
    static void MakeTile(engine::SceneObject& parent, engine::ObjectHandle& tile,
                         engine::Ref<engine::SpriteRenderer>& renderer, engine::Color& color);
    // Moves and scales a tile that still exists.
    static void Place(engine::ObjectHandle tile, engine::Vec3 position, engine::Vec3 scale);
    // The own size in pixels of the renderer's sprite, so that a layout does not depend on where the
    // widget is placed; 0 x 0 without a sprite.
    static engine::Vec2 SpriteSize(const engine::Ref<engine::SpriteRenderer>& renderer);
    // The renderer's sprite: the sheet's sprite i, or none when i is outside the sheet.
    static void Show(const engine::Ref<engine::SpriteRenderer>& renderer,
                     const std::vector<engine::SpritePtr>& sheet, int i);
};
